#pragma once
// Paces the window's frames to 60 per second: sleeps to an absolute deadline on the
// monotonic clock, the deadline advancing by exactly 1000/60 ms (16 666 666 ns plus a
// carried 2/3 ns), so the pace never drifts and no core spins.

#include <cstdint>

namespace zf {

inline constexpr std::int64_t kFrameNanos = 16'666'666;  // plus 2/3 ns, carried in thirds
inline constexpr int kFrameThirdsRemainder = 2;
// More than this many frames late (a stall, a dragged window): start afresh from now
// instead of racing through the missed frames.
inline constexpr int kResyncFrames = 4;

struct PaceState {
    bool started = false;
    std::int64_t deadline = 0;  // ns on the monotonic clock
    int thirds = 0;             // carried fraction of a nanosecond, in thirds
};

// Advances the deadline one frame from the current time `now` and returns when to wake.
std::int64_t NextDeadline(PaceState& state, std::int64_t now);

std::int64_t MonotonicNanos();
void SleepUntil(std::int64_t deadline);

class Pacer {
  public:
    void Wait() { SleepUntil(NextDeadline(state_, MonotonicNanos())); }
    void Restart() { state_ = {}; }

  private:
    PaceState state_;
};

}  // namespace zf
