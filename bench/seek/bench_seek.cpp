// A jump of ten seconds while a replay is watched, timed from the key to the new frame drawn
// on a 320 by 240 canvas: forward into play not yet seen (no snapshot ahead), and back from
// late in the game (a snapshot to go back to, and the random generator drawn again from its
// seed). The game is the longest recorded one of the tests. CPU time of this thread, so that
// other work on a shared machine does not count.

#include <benchmark/benchmark.h>

#include <time.h>

#include "frontend/WatchControls.h"
#include "frontend/WatchedReplay.h"
#include "support/HeadlessWorld.h"

namespace {

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Jump(benchmark::State& state, bool forward) {
    const zf::ReplayRead read = zf::ReadReplayFile(ZF_LONG_GAME);
    if (!read.ok) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    const std::uint32_t length = read.replay.header.frames;
    const std::uint32_t from = forward ? 60 : length - 60;
    const std::uint32_t to = forward ? from + zf::kSeekFrames : from - zf::kSeekFrames;
    zf::test::HeadlessWorld world;
    for (auto _ : state) {
        zf::WatchedReplay watched(read.replay, *world.platform, world.world.shell);
        while (watched.Frame() < from) {
            watched.PlayFrame(false);
        }
        const double begin = ThreadSeconds();
        watched.MoveBefore(to);
        watched.PlayFrame(true);
        state.SetIterationTime(ThreadSeconds() - begin);
    }
    state.counters["game_frames"] = length;
}

}  // namespace

BENCHMARK_CAPTURE(Jump, Forward10s, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Jump, Back10s, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
