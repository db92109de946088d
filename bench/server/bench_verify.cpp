// A finished game of over ten minutes verified, as the hall of fame's verifier threads do:
// bytes in, a verdict out, each thread with a verifier of its own. Wall time per game and
// thread, and the processor time of the thread per game, since the machine is shared: games
// a second per core is 1 / cpu_s. More threads at the same cpu_s means verification scales.

#include <benchmark/benchmark.h>

#include <time.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "replay/ReplayVerifier.h"

namespace {

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::vector<std::uint8_t> LongGame() {
    std::ifstream file(ZF_LONG_GAME, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Verify(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = LongGame();
    zf::ReplayVerifier verifier;
    const zf::ReplayVerdict first = verifier.Verify(bytes);
    if (!first.verified || !first.finished) {
        state.SkipWithError(("the long game does not verify as finished: " + first.reason).c_str());
        return;
    }
    const double begin = ThreadSeconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(verifier.Verify(bytes));
    }
    const double cpu = (ThreadSeconds() - begin) / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgThreads);
    state.counters["frames"] = benchmark::Counter(first.frames, benchmark::Counter::kAvgThreads);
}

}  // namespace

BENCHMARK(Verify)->UseRealTime()->Unit(benchmark::kMillisecond)->Threads(1)->Threads(2)->Threads(4);
BENCHMARK_MAIN();
