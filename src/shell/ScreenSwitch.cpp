#include "shell/ScreenSwitch.h"

#include "shell/SettingsFiles.h"

namespace zf {

bool SwitchScreenOnKey(Platform& platform, Shell& shell) {
    // Full screen ended from outside (a browser's own Escape): SCREEN becomes the window the
    // player now has.
    bool changed = false;
    if (platform.FullScreenLeft() && shell.MainScreen.SDepth != 0) {
        shell.MainScreen.SDepth = 0;
        changed = true;
    }
    // Each press switches: two in one frame leave the display as it was.
    if (platform.KeyHit(Key::F11) % 2 == 0) {
        return changed;
    }
    shell.MainScreen.ToggleWindowed(platform, shell.RendererFlag);
    SetDrawingState(platform, shell.DrawAlpha);
    return true;
}

void ScreenSwitchKey(Platform& platform, Shell& shell) {
    if (SwitchScreenOnKey(platform, shell)) {
        SaveSettings(shell);
    }
}

}  // namespace zf
