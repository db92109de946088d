#include "app/Watching.h"

#include <algorithm>
#include <chrono>

#include "app/HallLink.h"
#include "app/Overlay.h"
#include "app/VolumeKeys.h"
#include "frontend/WatchControls.h"
#include "frontend/WatchedReplay.h"
#include "shell/ScreenSwitch.h"

namespace zf {

namespace {

// At the fastest speed, play runs unseen for this long before each picture.
constexpr std::chrono::milliseconds kFastestBudget{12};

// Between two pictures: the window, the screen and volume keys, which are not saved while
// watching, the hall of fame's outbox, which goes on sending, and the overlay.
void BetweenWatchFrames(Platform& platform, World& world) {
    platform.WindowLeft();
    if (platform.WindowHidden()) {
        platform.WaitWhileHidden();
    }
    SwitchScreenOnKey(platform, world.shell);
    VolumeKeysUnsaved(platform, world.volume);
    HallStep(world);
    ShowOverlay(platform, world);
    AgeReplayProblem(world);
}

// Plays the frames of one picture, the last one shown, or presents the held picture again
// when none is to be played. A game that ends unseen is played again to its end, seen.
void PlayPicture(Platform& platform, WatchedReplay& watched, int frames) {
    if (frames == 0 || watched.Step() != ReplayStep::Playing) {
        platform.FlipFrame();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1;; ++n) {
        const bool last =
            frames > 0 ? n >= frames : std::chrono::steady_clock::now() - start >= kFastestBudget;
        const ReplayStep step = watched.PlayFrame(last);
        if (last) {
            return;
        }
        if (step != ReplayStep::Playing) {
            watched.MoveBefore(watched.Frame());
            watched.PlayFrame(true);
            return;
        }
    }
}

// What the overlay says over the next picture, which shows the game `frames` on.
void ShowStatus(WatchStatus& status, const WatchedReplay& watched, const WatchControls& controls,
                int frames) {
    const bool playing = watched.Step() == ReplayStep::Playing;
    const long ahead = playing ? std::max(0, frames) : 0;
    status.frame = std::min<long>(watched.Frame() + ahead, watched.Length());
    status.speed = SpeedText(controls.speed);
    status.paused = controls.paused;
    status.over = !playing;
    status.differs = watched.Step() == ReplayStep::Differs;
    if (status.hintFrames > 0) {
        --status.hintFrames;
    }
}

}  // namespace

void WatchReplay(Platform& platform, World& world, const Replay& replay, bool demo) {
    const ActiveScreen openedFrom = world.shell.screen;
    const RandomState random = platform.GetRandomState();
    world.shell.screen = ActiveScreen::Watching;
    world.watch = WatchStatus{demo,
                              0,
                              static_cast<long>(replay.header.frames),
                              "",
                              false,
                              false,
                              false,
                              kWatchHintFrames};
    platform.FlushKeys();
    WatchedReplay watched(replay, platform, world.shell);
    WatchControls controls;
    // A jump, or a frame step, shows its frame at once, paused or not.
    bool frameDue = false;
    for (;;) {
        const int frames = frameDue ? 1 : FramesForPicture(controls);
        frameDue = false;
        ShowStatus(world.watch, watched, controls, frames);
        BetweenWatchFrames(platform, world);
        PlayPicture(platform, watched, frames);
        if (demo) {
            if (platform.AnyHit() > 0 || watched.Step() != ReplayStep::Playing) {
                break;
            }
            continue;
        }
        const WatchRequest request = ReadWatchKeys(platform, controls);
        if (request.leave) {
            break;
        }
        if (request.seek != 0) {
            const long target = static_cast<long>(watched.Frame()) + request.seek;
            watched.MoveBefore(static_cast<std::uint32_t>(std::max(1L, target)));
            frameDue = true;
        }
        frameDue = frameDue || request.step;
    }
    platform.StopAllSounds();
    platform.FlushKeys();
    platform.SetRandomState(random);
    SetDrawingState(platform, world.shell.DrawAlpha);
    world.watch = WatchStatus{};
    world.shell.screen = openedFrom;
}

}  // namespace zf
