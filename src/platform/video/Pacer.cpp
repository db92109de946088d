#include "platform/video/Pacer.h"

#include <ctime>

namespace zf {

namespace {

// One frame on from the deadline, the third of a nanosecond carried.
void AdvanceOneFrame(PaceState& state) {
    state.deadline += kFrameNanos;
    state.thirds += kFrameThirdsRemainder;
    if (state.thirds >= 3) {
        state.thirds -= 3;
        state.deadline += 1;
    }
}

void StartFrom(PaceState& state, std::int64_t now) {
    state.deadline = now;
    state.thirds = 0;
}

// The display's frame follows the intervals between presents coming back, an eighth of the
// way each time; an interval off by more than this is a missed blank or a pause, not the
// display's. Presents that do not wait come back on the 60 Hz schedule and teach 60 Hz.
constexpr std::int64_t kBlankPeriodSpread = 1'000'000;

void LearnBlankPeriod(PaceState& state, std::int64_t now) {
    const std::int64_t interval = now - state.returned;
    if (interval > kFrameNanos - kBlankPeriodSpread &&
        interval < kFrameNanos + kBlankPeriodSpread) {
        state.blankPeriod += (interval - state.blankPeriod) / 8;
    }
    state.returned = now;
}

// With vsync the deadline is the blank the last present came back at, and the next blank
// one display frame on. A present close to that blank has waited for it, but its thread
// may have woken late, and the two clocks are never quite in step: the schedule follows it
// half way. Half a frame late, it missed a blank: start afresh. Well before the blank, it
// did not wait: the clock holds the pace.
std::int64_t NextVsyncWake(PaceState& state, std::int64_t now) {
    LearnBlankPeriod(state, now);
    const std::int64_t late = now - (state.deadline + state.blankPeriod);
    if (late > kFrameNanos / 2) {
        NoteMissedBlank(state.reserve);
        StartFrom(state, now);
    } else if (late >= -kVsyncEarlyNanos) {
        state.deadline = now - late / 2;
    } else {
        AdvanceOneFrame(state);
    }
    return state.deadline + state.blankPeriod - ReserveNanos(state.reserve);
}

}  // namespace

bool PacesByVerticalBlank(int refreshHz) {
    return refreshHz >= 59 && refreshHz <= 61;
}

std::int64_t NextDeadline(PaceState& state, std::int64_t now) {
    if (!state.started) {
        state.started = true;
        StartFrom(state, now);
        // With vsync the first present has waited for its blank: the schedule starts there.
        if (state.vsync) {
            state.returned = now;
            return now + state.blankPeriod - ReserveNanos(state.reserve);
        }
    }
    if (state.vsync) {
        return NextVsyncWake(state, now);
    }
    AdvanceOneFrame(state);
    // The clock makes up a short stall.
    if (now - state.deadline > kResyncFrames * kFrameNanos) {
        StartFrom(state, now);
    }
    return state.deadline;
}

std::int64_t MonotonicNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace zf
