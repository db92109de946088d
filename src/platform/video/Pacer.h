#pragma once
// Paces the window's frames to 60 per second. On a display that runs at 60 Hz every frame
// is presented with vsync and waits for the vertical blank, which keeps the picture free of
// tearing; elsewhere the clock alone paces. Either way a frame never comes before its place
// in a 60 Hz schedule on the monotonic clock: a present that returns without waiting (no
// vertical blank to wait for, a hidden window, a driver that ignores vsync) is followed by a
// sleep to an absolute deadline, advancing by exactly 1000/60 ms (16 666 666 ns plus a
// carried 2/3 ns), so the pace never drifts and no core spins.

#include <cstdint>

namespace zf {

inline constexpr std::int64_t kFrameNanos = 16'666'666;  // plus 2/3 ns, carried in thirds
inline constexpr int kFrameThirdsRemainder = 2;
// Paced by the clock, more than this many frames late (a stall, a dragged window): start
// afresh from now instead of racing through the missed frames.
inline constexpr int kResyncFrames = 4;
// Paced by the vertical blank, a present that returns up to this much before the frame's
// place in the schedule has waited for its blank (the two clocks are never quite in step)
// and is not held back.
inline constexpr std::int64_t kVsyncSlackNanos = kFrameNanos / 4;

// Whether a display refreshing at refreshHz (SDL's figure for the mode, 0 when unknown)
// paces the frames by its vertical blank: 59 to 61 Hz count as 60.
bool PacesByVerticalBlank(int refreshHz);

struct PaceState {
    bool vsync = false;  // presents wait for the vertical blank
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
    // A new display: a fresh schedule, paced by its vertical blank or by the clock alone.
    void Restart(bool vsync) { state_ = PaceState{vsync}; }
    void Wait() { SleepUntil(NextDeadline(state_, MonotonicNanos())); }

  private:
    PaceState state_;
};

}  // namespace zf
