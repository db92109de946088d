// The frame wait on the desktop: a sleep to an absolute deadline on the monotonic clock,
// so a wake-up that comes late never shifts the frames after it.

#include <cerrno>
#include <ctime>

#include "platform/video/Pacer.h"

namespace zf {

void SleepUntil(std::int64_t deadline) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(deadline / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(deadline % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

}  // namespace zf
