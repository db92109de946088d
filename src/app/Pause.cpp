#include "app/Pause.h"

#include "app/BetweenFrames.h"
#include "app/Overlay.h"
#include "play/Lives.h"
#include "play/PlayContext.h"
#include "play/Saucer.h"
#include "shell/Screenshot.h"

namespace zf {

namespace {

// One paused frame; true when it ends the pause.
bool PausedFrame(Platform& platform, World& world) {
    if (platform.WindowHidden()) {
        platform.WaitWhileHidden();
    }
    platform.WindowLeft();
    BetweenFrames(platform, world);
    platform.FlipFrame();
    ScreenshotKey(platform, world.shell.DataDirectory);
    if (platform.KeyHit(Key::F1) > 0) {
        RunControls(platform, world);
    }
    if (platform.KeyHit(Key::Escape) > 0) {
        AbandonGame(world.game);
        return true;
    }
    return PauseKeyHit(platform);
}

}  // namespace

bool PauseAsked(Platform& platform) {
    const bool left = platform.WindowLeft() > 0;
    return PauseKeyHit(platform) || left;
}

void RunPause(Platform& platform, World& world, bool openControls) {
    world.shell.screen = ActiveScreen::Paused;
    platform.StopAllSounds();
    if (openControls) {
        RunControls(platform, world);
    }
    while (!PausedFrame(platform, world)) {
    }
    // What was pressed while paused, fire above all, is not for play.
    platform.FlushKeys();
    world.shell.screen = ActiveScreen::Game;
    ShowOverlay(platform, world);
    PlayContext play{platform, world.shell, world.game};
    SaucerLoopResumes(play);
}

}  // namespace zf
