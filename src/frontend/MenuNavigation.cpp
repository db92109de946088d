#include "frontend/MenuNavigation.h"

#include "play/Player.h"

namespace zf {

void NavigateMenu(Platform& platform, const MenuCycle& cycle, int& menuCursor, int& lastJoyY) {
    const int j = static_cast<int>(platform.JoyY());
    const bool freshPush = j != lastJoyY || j == 0;
    // Both arrows are asked every frame so that presses never pile up.
    const bool down = platform.KeyHit(Key::Down) > 0 || j > 0;
    if (down && freshPush) {
        menuCursor = cycle.down(menuCursor);
    }
    const bool up = platform.KeyHit(Key::Up) > 0 || j < 0;
    if (up && freshPush) {
        menuCursor = cycle.up(menuCursor);
    }
    lastJoyY = j;
}

bool SelectionPressed(Platform& platform) {
    return FirePressed(platform) || platform.KeyHit(Key::Enter) > 0;
}

}  // namespace zf
