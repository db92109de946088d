#pragma once
// Menu input shared by the title and options screens: cursor movement with the arrows or
// the joystick's vertical axis, and the select buttons.

#include "platform/Platform.h"

namespace zf {

// How a menu's cursor moves: the cursor after one Down and after one Up.
struct MenuCycle {
    int (*down)(int cursor);
    int (*up)(int cursor);
};

// Down, then Up, each on the cursor the previous one left. The joystick counts only at full
// deflection and only once per push: lastJoyY holds the previous frame's reading, and an
// arrow pressed while the stick stays at the same full deflection is ignored too.
void NavigateMenu(Platform& platform, const MenuCycle& cycle, int& menuCursor, int& lastJoyY);

// Space, joystick buttons 0 to 2, Enter, asked in that order and only until one reports a
// press, so presses of the others stay pending.
bool SelectionPressed(Platform& platform);

}  // namespace zf
