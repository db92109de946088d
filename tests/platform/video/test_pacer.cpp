#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/video/Pacer.h"

namespace zf::test {
namespace {

TEST(Pacer, SixtyFramesTakeExactlyOneSecond) {
    PaceState state;
    const std::int64_t start = 5'000'000'000;
    std::int64_t deadline = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        // The caller wakes on time and works a little before the next flip.
        deadline = NextDeadline(state, frame == 1 ? start : deadline + 1000);
        if (frame % 60 == 0) {
            EXPECT_EQ(deadline - start, frame / 60 * std::int64_t{1'000'000'000});
        }
    }
    EXPECT_EQ(NextDeadline(state, deadline) - deadline, kFrameNanos) << "next frame";
}

TEST(Pacer, ResynchronisesAfterALongStall) {
    PaceState state;
    std::int64_t deadline = NextDeadline(state, 0);
    deadline = NextDeadline(state, deadline);
    // A stall of two frames is caught up...
    const std::int64_t late = deadline + 2 * kFrameNanos;
    EXPECT_LE(std::llabs(NextDeadline(state, late) - (deadline + kFrameNanos)), 1);
    // ...a stall of a second is not raced through.
    const std::int64_t stalled = deadline + 1'000'000'000;
    EXPECT_EQ(NextDeadline(state, stalled), stalled);
    EXPECT_LE(std::llabs(NextDeadline(state, stalled) - (stalled + kFrameNanos)), 1);
}

TEST(Pacer, WaitsForTheVerticalBlankOnlyAtSixtyHertz) {
    const struct {
        int refreshHz;
        bool vsync;
    } cases[] = {{60, true},  {59, true},  {61, true},   {58, false},
                 {62, false}, {75, false}, {144, false}, {0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(PacesByVerticalBlank(c.refreshHz), c.vsync) << c.refreshHz << " Hz";
    }
}

// Presenting with vsync, a frame's present returns at `returned`; the pacer may hold it
// back, and the frame is shown when the pacer lets it go. Gives when that is.
std::int64_t ShownAt(PaceState& state, std::int64_t returned) {
    return std::max(returned, NextDeadline(state, returned));
}

TEST(Pacer, HoldsPresentsThatDoNotWaitToSixtyFrames) {
    PaceState state{true};
    std::int64_t shown = ShownAt(state, 0);
    shown = ShownAt(state, shown + 1'000'000);
    const std::int64_t first = shown;
    for (int frame = 1; frame <= 600; ++frame) {
        // The present came back at once, 1 ms of work after the previous frame.
        const std::int64_t next = ShownAt(state, shown + 1'000'000);
        EXPECT_GE(next - shown, kFrameNanos) << "frame " << frame;
        shown = next;
    }
    EXPECT_LE(std::llabs(shown - first - 10'000'000'000), 1) << "600 frames take 10 s";
}

TEST(Pacer, NeverHoldsBackAFrameThatWaitedForItsBlank) {
    // Displays a little faster and slower than 60 Hz, whose blanks drift against the
    // clock, with a jitter of a few tenths of a millisecond: every blank is a frame until
    // the drift reaches the slack (a faster display then repeats a frame now and then,
    // which keeps the game at 60).
    for (const std::int64_t blank : {kFrameNanos - 20'000, kFrameNanos + 20'000}) {
        PaceState state{true};
        int held = 0;
        for (int frame = 1; frame <= 150; ++frame) {
            const std::int64_t returned = frame * blank + (frame % 3) * 200'000;
            held += ShownAt(state, returned) > returned ? 1 : 0;
        }
        EXPECT_EQ(held, 0) << "blank every " << blank << " ns";
    }
}

TEST(Pacer, NoBurstWhenPresentsStopWaiting) {
    // A 59 Hz display leaves the schedule behind; then the window is hidden and presents
    // return at once: the next frames still come no faster than 60 per second.
    PaceState state{true};
    const std::int64_t blank = 1'000'000'000 / 59;
    std::int64_t shown = 0;
    for (int frame = 0; frame <= 100; ++frame) {
        shown = ShownAt(state, frame * blank);
    }
    for (int frame = 1; frame <= 10; ++frame) {
        const std::int64_t next = ShownAt(state, shown + 500'000);
        EXPECT_GE(next - shown, kFrameNanos - kVsyncSlackNanos) << "frame " << frame;
        shown = next;
    }
}

}  // namespace
}  // namespace zf::test
