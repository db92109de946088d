/*
 * Computes successive frame deadlines and sleeps until them on the monotonic clock.
 */
#include "platform/Pacer.h"

#include <cerrno>
#include <ctime>

namespace zf {

std::int64_t NextDeadline(PaceState& state, std::int64_t now) {
    if (!state.started) {
        state.started = true;
        state.deadline = now;
        state.thirds = 0;
    }
    state.deadline += kFrameNanos;
    // Over three frames thirds goes 2, 1, 0 and adds two extra nanoseconds: 3 * 16666666 + 2 =
    // 50000000.
    state.thirds += kFrameThirdsRemainder;
    if (state.thirds >= 3) {
        state.thirds -= 3;
        state.deadline += 1;
    }
    if (now - state.deadline > kResyncFrames * kFrameNanos) {
        state.deadline = now;
        state.thirds = 0;
    }
    return state.deadline;
}

std::int64_t MonotonicNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void SleepUntil(std::int64_t deadline) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(deadline / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(deadline % 1'000'000'000);
    // The deadline is absolute, so sleeping again after a signal does not lengthen the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

}  // namespace zf
