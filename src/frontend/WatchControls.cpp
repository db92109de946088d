/*
 * Turns key and button presses into the state and requests of a replay being watched, and the
 * speed into frames to play per picture. ReadWatchKeys changes pause and speed in WatchControls at
 * once and returns jumps, steps and leaving; FramesForPicture reads that state and advances its
 * picture count.
 */
#include "frontend/WatchControls.h"

#include <algorithm>
#include <cstdio>

namespace zf {

namespace {

constexpr int kFramesPerSecond = 60;

// Relies on WatchSpeed running from slowest to fastest; a step past Fastest stays there.
WatchSpeed Faster(WatchSpeed speed) {
    return static_cast<WatchSpeed>(
        std::min(static_cast<int>(speed) + 1, static_cast<int>(WatchSpeed::Fastest)));
}

WatchSpeed Slower(WatchSpeed speed) {
    return static_cast<WatchSpeed>(std::max(static_cast<int>(speed) - 1, 0));
}

bool PausePressed(Platform& platform) {
    // An even number of presses since the last call cancels out.
    return platform.KeyHit(Key::Pause) % 2 == 1;
}

bool StepPressed(Platform& platform) {
    // Adds up the keys and buttons instead of stopping at the first one pressed, so that all of
    // them are asked.
    int presses = platform.KeyHit(Key::Space) + platform.KeyHit(Key::Enter);
    for (int button = 0; button < 3; ++button) {
        presses += platform.JoyHit(button);
    }
    return presses > 0;
}

}  // namespace

WatchRequest ReadWatchKeys(Platform& platform, WatchControls& controls) {
    WatchRequest request;
    if (PausePressed(platform)) {
        controls.paused = !controls.paused;
    }
    for (int n = platform.KeyHit(Key::Up); n > 0; --n) {
        controls.speed = Faster(controls.speed);
    }
    for (int n = platform.KeyHit(Key::Down); n > 0; --n) {
        controls.speed = Slower(controls.speed);
    }
    const int back = platform.KeyHit(Key::Left);
    const int forward = platform.KeyHit(Key::Right);
    // Two presses right and one left give 600 frames forward.
    request.seek = (forward - back) * kSeekFrames;
    // Asked whether paused or not, so a press made while playing steps nothing later.
    const bool stepAsked = StepPressed(platform);
    request.step = controls.paused && stepAsked;
    request.leave = platform.KeyHit(Key::Escape) > 0;
    return request;
}

int FramesForPicture(WatchControls& controls) {
    if (controls.paused) {
        return 0;
    }
    ++controls.presented;
    switch (controls.speed) {
        case WatchSpeed::Half:
            // Counts of 1, 2, 3 give 1, 0, 1 frames.
            return static_cast<int>(controls.presented % 2);
        case WatchSpeed::Normal:
            return 1;
        case WatchSpeed::Double:
            return 2;
        case WatchSpeed::Four:
            return 4;
        case WatchSpeed::Eight:
            return 8;
        case WatchSpeed::Fastest:
            break;
    }
    return -1;
}

std::string SpeedText(WatchSpeed speed) {
    switch (speed) {
        case WatchSpeed::Half:
            return "1/2X";
        case WatchSpeed::Normal:
            return "1X";
        case WatchSpeed::Double:
            return "2X";
        case WatchSpeed::Four:
            return "4X";
        case WatchSpeed::Eight:
            return "8X";
        case WatchSpeed::Fastest:
            break;
    }
    return "MAX";
}

std::string ClockText(long frames) {
    // Part seconds are dropped and a negative count shows 0:00; 18750 frames are 312 seconds,
    // 5:12. Minutes run on past 59: an hour is 60:00.
    const long seconds = std::max(0L, frames) / kFramesPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

}  // namespace zf
