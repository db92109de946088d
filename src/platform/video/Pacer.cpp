#include "platform/video/Pacer.h"

#include <ctime>

namespace zf {

bool PacesByVerticalBlank(int refreshHz) {
    return refreshHz >= 59 && refreshHz <= 61;
}

std::int64_t NextDeadline(PaceState& state, std::int64_t now) {
    if (!state.started) {
        state.started = true;
        state.deadline = now;
        state.thirds = 0;
        // With vsync the first present has waited for its blank: the schedule starts there.
        if (state.vsync) {
            return now;
        }
    }
    state.deadline += kFrameNanos;
    state.thirds += kFrameThirdsRemainder;
    if (state.thirds >= 3) {
        state.thirds -= 3;
        state.deadline += 1;
    }
    // The clock makes up a short stall; with vsync the display sets the pace, and a frame
    // that is late at all is never made up, or frames would follow each other at once
    // whenever presents stop waiting.
    const std::int64_t allowed = state.vsync ? 0 : kResyncFrames * kFrameNanos;
    if (now - state.deadline > allowed) {
        state.deadline = now;
        state.thirds = 0;
    }
    return state.vsync ? state.deadline - kVsyncSlackNanos : state.deadline;
}

std::int64_t MonotonicNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace zf
