#include "shell/ScreenSwitch.h"

#include "shell/SettingsFiles.h"

namespace zf {

void ScreenSwitchKey(Platform& platform, Shell& shell) {
    // Full screen ended from outside (a browser's own Escape): SCREEN becomes, and is saved
    // as, the window the player now has.
    if (platform.FullScreenLeft() && shell.MainScreen.SDepth != 0) {
        shell.MainScreen.SDepth = 0;
        SaveSettings(shell);
    }
    // Each press switches: two in one frame leave the display as it was.
    if (platform.KeyHit(Key::F11) % 2 == 0) {
        return;
    }
    shell.MainScreen.ToggleWindowed(platform, shell.RendererFlag);
    SetDrawingState(platform, shell.DrawAlpha);
    SaveSettings(shell);
}

}  // namespace zf
