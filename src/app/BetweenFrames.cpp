/*
 * Does the work shared by the screens around one frame, and runs the controls screen on top of it.
 * A menu frame first drops pause presses and window changes, then takes the same steps as a game
 * frame.
 */
#include "app/BetweenFrames.h"

#include "app/HallLink.h"
#include "app/Overlay.h"
#include "app/VolumeKeys.h"
#include "shell/ScreenSwitch.h"

namespace zf {

void BetweenFrames(Platform& platform, World& world) {
    ScreenSwitchKey(platform, world.shell);
    VolumeKeysStep(platform, world.shell.DataDirectory, world.volume);
    HallStep(world);
    ShowOverlay(platform, world);
    AgeReplayProblem(world);
}

void BetweenMenuFrames(Platform& platform, World& world) {
    // The result is ignored because asking already spends the press.
    PauseKeyHit(platform);
    platform.WindowLeft();
    if (platform.WindowHidden()) {
        platform.WaitWhileHidden();
    }
    BetweenFrames(platform, world);
}

bool PauseKeyHit(Platform& platform) {
    return platform.KeyHit(Key::Pause) > 0;
}

void RunControls(Platform& platform, World& world) {
    // What was on the screen comes back with it: a paused game has no other way to its picture.
    platform.KeepPicture();
    // Runs before the screen is overwritten, since the value passed here is the one to return to.
    EnterControls(platform, world.controls, world.shell.screen);
    world.shell.screen = ActiveScreen::Controls;
    do {
        BetweenMenuFrames(platform, world);
    } while (ControlsPass(platform, world.shell, world.controls) == ControlsResult::Stay);
    platform.FlushKeys();
    platform.RestorePicture();
    world.shell.screen = world.controls.openedFrom;
}

}  // namespace zf
