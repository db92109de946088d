#pragma once
// How long before a vertical blank a frame must wake to be shown in it: learnt from the
// frames' own work (from the wake, through reading input, the rules and drawing, to the
// picture ready to present), as the longest of the last two seconds plus half a
// millisecond. A slow machine, a busy one, a large picture or a heavy moment so moves the
// wake earlier by itself, and one frame a little slower than those before it still makes
// its blank; a quiet machine reads its input within a few milliseconds of the blank.

#include <array>
#include <cstdint>

namespace zf {

inline constexpr int kReserveFrames = 120;
inline constexpr std::int64_t kReserveMarginNanos = 500'000;

struct FrameReserve {
    std::array<std::int64_t, kReserveFrames> work{};  // ns, the latest at `next - 1`
    int next = 0;
    int count = 0;
};

void NoteFrameWork(FrameReserve& reserve, std::int64_t nanos);
// Before any frame has been timed, half a frame; never more than a whole one (a frame that
// needs that long wakes at the blank, as if it were not reserved at all).
std::int64_t ReserveNanos(const FrameReserve& reserve);

}  // namespace zf
