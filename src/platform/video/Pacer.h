#pragma once
// Paces the window's frames to 60 per second. On a display that runs at 60 Hz every frame
// is presented with vsync and waits for the vertical blank, which keeps the picture free of
// tearing; elsewhere the clock alone paces, to an absolute deadline advancing by exactly
// 1000/60 ms (16 666 666 ns plus a carried 2/3 ns), so the pace never drifts and no core
// spins.
//
// Input is read as late as the frame allows. On the clock a frame wakes at its deadline,
// reads input, draws and presents at once. With vsync a frame wakes a reserve before the
// next blank (FrameReserve.h), not at the blank the last present waited for: its picture
// is then shown at that next blank, instead of waiting almost a whole frame for it. The
// schedule follows the blanks that the presents come back at; a present that comes back
// without having waited (no vertical blank to wait for, a driver that ignores vsync) is
// followed by a sleep on the 60 Hz schedule instead, so frames never come faster.

#include <algorithm>
#include <cstdint>

#include "platform/video/FrameReserve.h"

namespace zf {

inline constexpr std::int64_t kFrameNanos = 16'666'666;  // plus 2/3 ns, carried in thirds
inline constexpr int kFrameThirdsRemainder = 2;
// Paced by the clock, more than this many frames late (a stall, a dragged window): start
// afresh from now instead of racing through the missed frames.
inline constexpr int kResyncFrames = 4;
// Paced by the vertical blank, a present that returns up to this much before the blank the
// schedule expects has waited for its blank (the clocks are never quite in step); one that
// returns earlier has not waited at all. Less than the reserve's margin, which a present
// that does not wait comes back at least that early by.
inline constexpr std::int64_t kVsyncEarlyNanos = 250'000;

// Whether a display refreshing at refreshHz (SDL's figure for the mode, 0 when unknown)
// paces the frames by its vertical blank: 59 to 61 Hz count as 60.
bool PacesByVerticalBlank(int refreshHz);

struct PaceState {
    bool vsync = false;  // presents wait for the vertical blank
    bool started = false;
    std::int64_t deadline = 0;  // ns on the monotonic clock: the last frame's time
    int thirds = 0;             // carried fraction of a nanosecond, in thirds
    // With vsync: the display's own frame, learnt from the blanks (59 to 61 Hz), and the
    // time the last present came back at.
    std::int64_t blankPeriod = kFrameNanos;
    std::int64_t returned = 0;
    FrameReserve reserve;
};

// Advances the schedule one frame from the time `now` a frame's present returned, and
// returns when the next frame is to wake.
std::int64_t NextDeadline(PaceState& state, std::int64_t now);

std::int64_t MonotonicNanos();
void SleepUntil(std::int64_t deadline);

class Pacer {
  public:
    // A new display: a fresh schedule, paced by its vertical blank or by the clock alone.
    void Restart(bool vsync) {
        state_ = PaceState{};
        state_.vsync = vsync;
        woke_ = 0;
    }
    // The frame's picture is ready to present: its work since the wake is timed.
    void Ready() {
        if (woke_ != 0) {
            NoteFrameWork(state_.reserve, MonotonicNanos() - woke_);
        }
    }
    // A frame's work counts from when it was to wake, so that a wake-up the system makes
    // late is reserved for too.
    void Wait() {
        const std::int64_t now = MonotonicNanos();
        const std::int64_t wake = NextDeadline(state_, now);
        SleepUntil(wake);
        woke_ = std::max(wake, now);
    }
    bool Vsync() const { return state_.vsync; }

  private:
    PaceState state_;
    std::int64_t woke_ = 0;
};

}  // namespace zf
