// The daily game started from the title screen: whatever the player chose, it plays from the
// start every player's daily game of that date has, and the player's own settings, high score
// and random state come back after it.

#include <gtest/gtest.h>

#include <string>

#include "replay/DailyGame.h"
#include "support/ProgramRun.h"
#include "support/ScriptedRun.h"

namespace zf {
namespace {

using test::ProgramRun;
using test::ScriptedRun;

constexpr CalendarDate kDate{2027, 1, 4};

TEST(DailyGame, PlaysTheDatesStartWhateverThePlayerChoseAndGivesTheirsBack) {
    ProgramRun run;
    // STYLE CLASSIC, no backdrop, three bunkers, a window of 800x600, a high score of 4321.
    run.Write("zf.cfg", "0\n2.5\n2\n0\n1\n3\n");
    run.Write("zf.dat", "4321\n");
    run.world->dailyDate = kDate;
    const std::string recorded = (run.home.Path() / "daily.zfr").string();
    run.world->recordings.recordTo = recorded;
    RandomState beforeDaily;
    long back = 0;
    ScriptedRun(*run.platform, "1 press F3\n20 press F11\n30 press Escape\n")
        .At(1, [&] { beforeDaily = run.platform->GetRandomState(); })
        .At(10,
            [&] {
                EXPECT_EQ(run.shell().screen, ActiveScreen::Game);
                EXPECT_EQ(run.shell().settings, GameSettings{});
                EXPECT_EQ(run.shell().HiScore, kHiScoreStart);
            })
        // A switch to full screen in the daily game keeps the player's settings in zf.cfg.
        .At(21, [&] { EXPECT_EQ(run.File("zf.cfg"), "16\r\n2.50000000\r\n2\r\n0\r\n1\r\n3\r\n"); })
        .EachFrame([&](long frame) {
            if (frame > 30 && back == 0 && run.shell().screen == ActiveScreen::Title) {
                back = frame;
            }
        })
        .StopWhen([&](long) { return back > 0; })
        .RunProgram(*run.world, run.home.Path());
    ASSERT_GT(back, 0) << "no title after the daily game";
    EXPECT_EQ(run.shell().settings, (GameSettings{2, 0, 1, 3}));
    EXPECT_EQ(run.shell().HiScore, 4321);
    EXPECT_EQ(run.File("zf.dat"), "4321\n");
    EXPECT_EQ(run.platform->GetRandomState(), beforeDaily);

    const ReplayRead read = ReadReplayFile(recorded);
    ASSERT_TRUE(read.ok) << read.error;
    const ReplayHeader& header = read.replay.header;
    EXPECT_EQ(header.daily, kDate);
    EXPECT_EQ(header.random, DailyRandomState(kDate));
    EXPECT_EQ(header.settings, GameSettings{});
    EXPECT_EQ(header.hiScore, kHiScoreStart);
    EXPECT_EQ(DailyStartProblem(header), "");
}

}  // namespace
}  // namespace zf
