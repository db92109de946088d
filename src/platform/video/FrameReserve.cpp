/*
 * Turns a ring of recent frame work times, and a margin that close misses raise and calm frames
 * lower, into the lead a frame needs before its blank.
 */
#include "platform/video/FrameReserve.h"

#include <algorithm>

#include "platform/video/Pacer.h"

namespace zf {

void NoteFrameWork(FrameReserve& reserve, std::int64_t nanos) {
    reserve.work[static_cast<std::size_t>(reserve.next)] = std::max<std::int64_t>(0, nanos);
    reserve.next = (reserve.next + 1) % kReserveFrames;
    reserve.count = std::min(reserve.count + 1, kReserveFrames);
    reserve.sinceMiss = std::min(reserve.sinceMiss + 1, kLoneMissFrames);
    if (++reserve.calm >= kCalmFrames && reserve.margin > kReserveMarginNanos) {
        // Halving stops at the floor: 750,000 becomes 500,000, not 375,000.
        reserve.margin = std::max(kReserveMarginNanos, reserve.margin / 2);
        reserve.calm = 0;
    }
}

void NoteMissedBlank(FrameReserve& reserve) {
    // With next at 0 this is slot 119; the late frame's work must already be noted, or an older
    // frame is judged.
    const std::size_t latest =
        static_cast<std::size_t>((reserve.next + kReserveFrames - 1) % kReserveFrames);
    if (reserve.count < kReserveFrames / 4 || reserve.work[latest] >= kFrameNanos) {
        return;
    }
    // sinceMiss starts at its cap, so the first miss counted is lone and leaves the margin alone.
    const bool lone = reserve.sinceMiss >= kLoneMissFrames;
    reserve.sinceMiss = 0;
    reserve.calm = 0;
    if (!lone) {
        reserve.margin = std::min(kFrameNanos, reserve.margin + reserve.margin / 2);
    }
}

std::int64_t ReserveNanos(const FrameReserve& reserve) {
    if (reserve.count == 0) {
        return kFrameNanos / 2;
    }
    // Slots fill from the front, so the first count entries are the timed ones.
    const auto timed = reserve.work.begin() + reserve.count;
    const std::int64_t longest = *std::max_element(reserve.work.begin(), timed);
    return std::min(longest + reserve.margin, kFrameNanos);
}

}  // namespace zf
