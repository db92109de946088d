#pragma once
// How long before a vertical blank a frame must wake to be shown in it: learnt from the
// frames' own work (from the time it was to wake, through reading input, the rules and
// drawing, to the picture ready to present), as the longest of the last two seconds plus a
// margin. A slow machine, a large picture or a heavy moment so moves the wake earlier by
// itself, and one frame a little slower than those before it still makes its blank; a
// quiet machine reads its input within a few milliseconds of the blank.
//
// The margin starts at half a millisecond. A busy machine makes some frames far slower than
// any before them, and each blank such a frame misses shows the last picture twice: after a
// miss that follows another within ten seconds the margin grows by half (0.75, 1.1, 1.7 ms
// and on, up to a whole frame, where input is read at the blank before), and it halves
// again after each ten seconds without one. A lone miss (the scheduler's hiccup on a quiet
// machine) leaves the margin be: the slow frame already widens the reserve for the next two
// seconds. A quiet machine misses a blank or two in half a minute, now and then close
// together: a step of a quarter of a millisecond, for ten seconds, costs its presses little,
// where a step to 1.5 ms held for half a minute read every one of them a millisecond early.

#include <array>
#include <cstdint>

namespace zf {

inline constexpr int kReserveFrames = 120;
inline constexpr std::int64_t kReserveMarginNanos = 500'000;
inline constexpr int kCalmFrames = 600;
inline constexpr int kLoneMissFrames = 600;

struct FrameReserve {
    std::array<std::int64_t, kReserveFrames> work{};  // ns, the latest at `next - 1`
    int next = 0;
    int count = 0;
    std::int64_t margin = kReserveMarginNanos;
    int calm = 0;  // frames timed since the last missed blank or change of margin
    int sinceMiss = kLoneMissFrames;  // frames timed since the last missed blank
};

void NoteFrameWork(FrameReserve& reserve, std::int64_t nanos);
// A frame's picture came a blank late. The first frames of a display, which build what it
// draws with, do not count, nor a frame that worked longer than a frame (a file saved, a
// new screen set up), which no margin would have saved.
void NoteMissedBlank(FrameReserve& reserve);
// Before any frame has been timed, half a frame; never more than a whole one (a frame that
// needs that long wakes at the blank, as if it were not reserved at all).
std::int64_t ReserveNanos(const FrameReserve& reserve);

}  // namespace zf
