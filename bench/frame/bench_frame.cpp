// One game frame (RunFrame) from three fixed positions, on two platforms:
//   Update/...  drawing calls discarded (NullDrawPlatform): the game's rules alone;
//   Headless/... the whole frame drawn by the software renderer onto a 320 by 240 canvas.
// Every iteration restores the position first and times only the frame itself, in CPU
// time of this thread, so that other work on a shared machine does not count.

#include <benchmark/benchmark.h>

#include <time.h>
#include <functional>

#include "NullDrawPlatform.h"
#include "play/FrameLoop.h"
#include "play/WaveSetup.h"
#include "support/HeadlessPlay.h"

namespace {

using zf::GameState;

// Wave 1 as it starts: fifty invaders and four bunkers.
void WaveOne(GameState& game, const zf::GameSettings& settings) {
    zf::NewGame(game);
    zf::RestartPlay(game, settings);
}

// Wave 8: a full formation, four bunkers, and fifty invader shots spread down the
// playfield, the lowest ones testing the base and the bunkers.
void WaveEight(GameState& game, const zf::GameSettings& settings) {
    zf::NewGame(game);
    game.Wave = 7;
    game.FormationTop = 10 + 9 * 6;
    zf::RestartPlay(game, settings);
    for (int i = 0; i < 50; ++i) {
        game.InvaderShots.push_back(
            {static_cast<float>(20 + i * 53 % 280), static_cast<float>(20 + i * 4), 0.0f});
    }
}

// The worst frame of a low formation: its bottom row one step above the ground, so two
// rows (twenty invaders) are low enough to eat bunker blocks, and all four bunkers still
// whole, so each of them walks every block. (In play they would have eaten some already.)
void LowFormation(GameState& game, const zf::GameSettings& settings) {
    zf::NewGame(game);
    zf::RestartPlay(game, settings);
    game.Invaders.clear();
    game.FormationLeft = 40;
    game.FormationTop = 113;
    for (int column = 1; column <= 10; ++column) {
        for (int row = 1; row <= 5; ++row) {
            zf::Invader invader;
            invader.intInvaderX = static_cast<float>(game.FormationLeft + 20 * column);
            invader.intInvaderY = static_cast<float>(game.FormationTop + 18 * row);
            invader.invtype = row;
            invader.frame = row % 2;
            game.Invaders.push_back(invader);
        }
    }
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

using Position = std::function<void(GameState&, const zf::GameSettings&)>;

void RunFrames(benchmark::State& state, const Position& position, bool draw) {
    zf::test::HeadlessPlay world;
    zf::bench::NullDrawPlatform nullDraw(*world.platform);
    zf::Platform& platform = draw ? static_cast<zf::Platform&>(*world.platform) : nullDraw;
    position(world.world.game, world.world.shell.settings);
    const GameState start = world.world.game;
    zf::PlayContext play{platform, world.world.shell, world.world.game};
    for (auto _ : state) {
        world.world.game = start;
        world.platform->TakeSoundLog();
        const double begin = ThreadSeconds();
        benchmark::DoNotOptimize(zf::RunFrame(play));
        state.SetIterationTime(ThreadSeconds() - begin);
    }
}

void Register(const char* name, const Position& position) {
    for (const bool draw : {false, true}) {
        const std::string full = std::string(draw ? "Headless/" : "Update/") + name;
        benchmark::RegisterBenchmark(
            full.c_str(),
            [position, draw](benchmark::State& state) { RunFrames(state, position, draw); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register("Wave1", WaveOne);
    Register("Wave8Shots50", WaveEight);
    Register("LowFormationEatingBunkers", LowFormation);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
