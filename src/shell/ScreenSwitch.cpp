#include "shell/ScreenSwitch.h"

#include "shell/SettingsFiles.h"

namespace zf {

void ScreenSwitchKey(Platform& platform, Shell& shell) {
    // Each press switches: two in one frame leave the display as it was.
    if (platform.KeyHit(Key::F11) % 2 == 0) {
        return;
    }
    shell.MainScreen.ToggleWindowed(platform, shell.RendererFlag);
    SetDrawingState(platform, shell.DrawAlpha);
    SaveSettings(shell);
}

}  // namespace zf
