#include "app/BetweenFrames.h"

#include "app/Overlay.h"
#include "app/VolumeKeys.h"
#include "shell/ScreenSwitch.h"

namespace zf {

void BetweenFrames(Platform& platform, World& world) {
    ScreenSwitchKey(platform, world.shell);
    VolumeKeysStep(platform, world.shell.DataDirectory, world.volume);
    ShowOverlay(platform, world);
    AgeReplayProblem(world);
}

void BetweenMenuFrames(Platform& platform, World& world) {
    PauseKeyHit(platform);
    platform.WindowLeft();
    if (platform.WindowHidden()) {
        platform.WaitWhileHidden();
    }
    BetweenFrames(platform, world);
}

// Both keys are asked, so that neither keeps a press for later.
bool PauseKeyHit(Platform& platform) {
    const int p = platform.KeyHit(Key::P);
    const int pause = platform.KeyHit(Key::Pause);
    return p + pause > 0;
}

}  // namespace zf
