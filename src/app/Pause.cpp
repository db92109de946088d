/*
 * Holds a game still in a loop of its own: RunPause repeats PausedFrame until it returns Resume or
 * Abandon, and GamePass is not called meanwhile. Each paused frame still goes through
 * BetweenFrames, so the volume and screen keys keep working.
 */
#include "app/Pause.h"

#include "app/BetweenFrames.h"
#include "app/Overlay.h"
#include "play/Lives.h"
#include "play/PlayContext.h"
#include "play/Saucer.h"
#include "shell/Screenshot.h"

namespace zf {

namespace {

enum class PauseEnd { Stay, Resume, Abandon };

// One paused frame, and whether it ends the pause.
PauseEnd PausedFrame(Platform& platform, World& world) {
    if (platform.WindowHidden()) {
        platform.WaitWhileHidden();
    }
    // The result is dropped: the game is paused already, and a leave still pending would pause it
    // again after the resume.
    platform.WindowLeft();
    BetweenFrames(platform, world);
    platform.FlipFrame();
    ScreenshotKey(platform, world.shell.DataDirectory);
    if (platform.KeyHit(Key::Escape) > 0) {
        AbandonGame(world.game);
        return PauseEnd::Abandon;
    }
    return PauseKeyHit(platform) ? PauseEnd::Resume : PauseEnd::Stay;
}

}  // namespace

bool PauseAsked(Platform& platform) {
    // Asked before the || below, which would skip it after a key press and leave it pending.
    const bool left = platform.WindowLeft() > 0;
    return PauseKeyHit(platform) || left;
}

bool RunPause(Platform& platform, World& world) {
    world.shell.screen = ActiveScreen::Paused;
    platform.StopAllSounds();
    PauseEnd end = PauseEnd::Stay;
    while (end == PauseEnd::Stay) {
        end = PausedFrame(platform, world);
    }
    // What was pressed while paused, fire above all, is not for play.
    platform.FlushKeys();
    // Must come before ShowOverlay, which adds PAUSED according to this field.
    world.shell.screen = ActiveScreen::Game;
    ShowOverlay(platform, world);
    PlayContext play{platform, world.shell, world.game};
    SaucerLoopResumes(play);
    return end == PauseEnd::Abandon;
}

}  // namespace zf
