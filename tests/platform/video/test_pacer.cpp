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

// A display's vertical blanks, `period` apart; a present returns at the first blank at or
// after its picture is ready, its thread waking up to `jitter` late.
struct Blanks {
    std::int64_t period;
    std::int64_t jitter;
    std::int64_t AtOrAfter(std::int64_t at) const { return (at + period - 1) / period * period; }
};

struct VsyncRun {
    int missed = 0;             // frames shown a blank later than the one after their wake
    std::int64_t earliest = 0;  // the longest from a wake to the blank it was shown at
    std::int64_t fastest = 0;   // the shortest from one wake to the next
};

// `frames` frames on `blanks`, the frame numbered n taking work(n) from its wake to its
// picture ready; the first two seconds, in which the reserve is learnt, are not counted.
template <class Work>
VsyncRun RunOnBlanks(const Blanks& blanks, int frames, Work work) {
    PaceState state;
    state.vsync = true;
    VsyncRun run;
    run.fastest = kFrameNanos * 2;
    std::int64_t returned = blanks.period * 10;
    std::int64_t wake = std::max(returned, NextDeadline(state, returned));
    for (int frame = 1; frame <= frames; ++frame) {
        NoteFrameWork(state.reserve, work(frame));
        const std::int64_t target = blanks.AtOrAfter(wake);
        const std::int64_t shown = blanks.AtOrAfter(wake + work(frame));
        returned = shown + (frame % 4) * blanks.jitter / 3;
        const std::int64_t next = std::max(returned, NextDeadline(state, returned));
        if (frame > 120) {
            run.missed += shown != target;
            run.earliest = std::max(run.earliest, shown - wake);
            run.fastest = std::min(run.fastest, next - wake);
        }
        wake = next;
    }
    return run;
}

TEST(Pacer, WithVsyncEachFrameWakesItsReserveBeforeTheBlankItIsShownAt) {
    // Displays at 60 Hz and a little faster and slower, whose presents come back up to
    // 0.3 ms late; frames of little work and of much (a slow machine, a large picture).
    const struct {
        std::int64_t period;
        std::int64_t work;
    } cases[] = {{kFrameNanos, 500'000},
                 {kFrameNanos, 2'000'000},
                 {kFrameNanos, 9'000'000},
                 {kFrameNanos - 40'000, 2'000'000},
                 {kFrameNanos + 40'000, 2'000'000},
                 {1'000'000'000 / 59, 2'000'000},
                 {1'000'000'000 / 61, 2'000'000}};
    for (const auto& c : cases) {
        const VsyncRun run =
            RunOnBlanks(Blanks{c.period, 300'000}, 1200, [&](int) { return c.work; });
        EXPECT_EQ(run.missed, 0) << c.period << " ns, work " << c.work;
        // Read no earlier than the work, the margin and the jitter followed half way ask.
        EXPECT_LE(run.earliest, c.work + kReserveMarginNanos + 1'000'000)
            << c.period << " ns, work " << c.work;
    }
}

TEST(Pacer, AFrameSlowerThanTheLastTwoSecondsStillMakesItsBlank) {
    // Frames of 1.5 ms, and now and then one of 2.3 ms; then the frames grow to 4 ms (a
    // larger picture): after the first of those the reserve has grown with them.
    const VsyncRun spikes = RunOnBlanks(Blanks{kFrameNanos, 0}, 1200, [](int frame) {
        return frame % 97 == 0 ? 2'300'000 : 1'500'000;
    });
    EXPECT_EQ(spikes.missed, 0);
    const VsyncRun grown = RunOnBlanks(Blanks{kFrameNanos, 0}, 1200, [](int frame) {
        return frame < 600 ? 1'500'000 : 4'000'000;
    });
    EXPECT_EQ(grown.missed, 1) << "only the first of the longer frames";
}

TEST(Pacer, HoldsPresentsThatDoNotWaitToSixtyFrames) {
    // No blank to wait for: every present comes back 1 ms after its frame woke.
    const VsyncRun run = RunOnBlanks(Blanks{1, 0}, 720, [](int) { return 1'000'000; });
    EXPECT_GE(run.fastest, kFrameNanos - 1);
    PaceState state;
    state.vsync = true;
    std::int64_t wake = NextDeadline(state, 0);
    const std::int64_t first = wake;
    for (int frame = 1; frame <= 600; ++frame) {
        wake = std::max(wake + 1'000'000, NextDeadline(state, wake + 1'000'000));
    }
    EXPECT_LE(std::llabs(wake - first - 10'000'000'000), 1) << "600 frames take 10 s";
}

TEST(Pacer, NoBurstWhenPresentsStopWaiting) {
    // A 59 Hz display leaves the schedule behind; then the window is hidden and presents
    // return at once: the next frames still come no faster than 60 per second.
    PaceState state;
    state.vsync = true;
    const std::int64_t blank = 1'000'000'000 / 59;
    std::int64_t wake = 0;
    for (int frame = 0; frame <= 100; ++frame) {
        wake = NextDeadline(state, frame * blank);
    }
    for (int frame = 1; frame <= 10; ++frame) {
        const std::int64_t next = std::max(wake + 500'000, NextDeadline(state, wake + 500'000));
        EXPECT_GE(next - wake, kFrameNanos - kVsyncEarlyNanos) << "frame " << frame;
        wake = next;
    }
}

TEST(FrameReserve, TheLongestRecentWorkAndAMargin) {
    FrameReserve reserve;
    EXPECT_EQ(ReserveNanos(reserve), kFrameNanos / 2) << "nothing timed yet";
    NoteFrameWork(reserve, 3'000'000);
    for (int frame = 0; frame < kReserveFrames - 1; ++frame) {
        NoteFrameWork(reserve, 1'000'000);
    }
    EXPECT_EQ(ReserveNanos(reserve), 3'000'000 + kReserveMarginNanos);
    NoteFrameWork(reserve, 1'000'000);
    EXPECT_EQ(ReserveNanos(reserve), 1'000'000 + kReserveMarginNanos) << "two seconds on";
    NoteFrameWork(reserve, 40'000'000);
    EXPECT_EQ(ReserveNanos(reserve), kFrameNanos) << "never more than a frame";
}

TEST(FrameReserve, MissedBlanksCloseTogetherWidenTheMarginUntilTenSecondsPassWithoutOne) {
    FrameReserve reserve;
    NoteMissedBlank(reserve);
    EXPECT_EQ(reserve.margin, kReserveMarginNanos) << "the display's first frames";
    for (int frame = 0; frame < kReserveFrames; ++frame) {
        NoteFrameWork(reserve, 2'000'000);
    }
    NoteMissedBlank(reserve);
    EXPECT_EQ(reserve.margin, kReserveMarginNanos) << "a lone miss";
    NoteMissedBlank(reserve);
    NoteMissedBlank(reserve);
    EXPECT_EQ(ReserveNanos(reserve), 2'000'000 + 1'125'000) << "grown by half, twice";
    NoteFrameWork(reserve, 50'000'000);
    NoteMissedBlank(reserve);
    EXPECT_EQ(reserve.margin, 1'125'000) << "a stall is not the machine's noise";
    NoteFrameWork(reserve, 2'000'000);
    for (int miss = 0; miss < 8; ++miss) {
        NoteMissedBlank(reserve);
    }
    EXPECT_EQ(ReserveNanos(reserve), kFrameNanos) << "at most, read at the blank";
    for (int frame = 0; frame < 6 * kCalmFrames; ++frame) {
        NoteFrameWork(reserve, 2'000'000);
    }
    EXPECT_EQ(ReserveNanos(reserve), 2'000'000 + kReserveMarginNanos) << "calm again";
    NoteMissedBlank(reserve);
    for (int frame = 0; frame < kLoneMissFrames; ++frame) {
        NoteFrameWork(reserve, 2'000'000);
    }
    NoteMissedBlank(reserve);
    EXPECT_EQ(reserve.margin, kReserveMarginNanos) << "ten seconds apart, each miss is lone";
}

}  // namespace
}  // namespace zf::test
