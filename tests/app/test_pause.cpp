// Pausing a game, by key or by leaving the window: what stops, what stays on screen, how
// play resumes, and what Escape does meanwhile.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Overlay.h"
#include "sim/Trace.h"
#include "support/Pixels.h"
#include "support/ProgramRun.h"
#include "support/ScriptedRun.h"

namespace zf {
namespace {

using test::ScriptedRun;

// Space on the title starts a game; its frames of play run from here on.
constexpr const char* kStartGame = "10 press Space\n";
constexpr long kInPlay = 40;

// Rows of the picture the PAUSED line and its hint cover, and the volume line below them.
constexpr int kOverlayTop = 94;
constexpr int kOverlayBottom = 166;

// A run of the program that keeps, after each frame, its screen and its sounds, and the
// state of the whole program at the frames asked for.
struct RecordedRun : test::ProgramRun {
    std::map<long, ActiveScreen> screens;
    std::map<long, std::vector<std::string>> sounds;
    std::map<long, std::string> states;

    ScriptedRun Script(const std::string& script, const std::vector<long>& stateAt = {}) {
        ScriptedRun run(*platform, script);
        run.EachFrame([this](long frame) {
            screens[frame] = world->shell.screen;
            sounds[frame] = platform->TakeSoundLog();
        });
        for (const long frame : stateAt) {
            run.At(frame, [this, frame] { states[frame] = TraceLine(0, *world, {}, true); });
        }
        return run;
    }
    void Run(ScriptedRun run, long lastFrame) {
        run.StopAt(lastFrame).RunProgram(*world, home.Path());
    }
};

bool SameRowsOutside(const Pixmap& a, const Pixmap& b, int top, int bottom) {
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width && (y < top || y >= bottom); ++x) {
            if (test::PixelAt(a, x, y) != test::PixelAt(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Sixty paused frames later the game is exactly where a game never paused is: the pause
// took nothing from play, not even a random number.
TEST(Pause, PlayResumesExactlyWhereItStoppedAndNothingMovesMeanwhile) {
    RecordedRun straight;
    straight.Run(straight.Script(kStartGame, {kInPlay + 50}), kInPlay + 50);

    RecordedRun paused;
    std::map<long, Pixmap> pictures;
    ScriptedRun run = paused.Script(std::string(kStartGame) + "40 press P\n100 press Pause\n",
                                    {kInPlay + 1, 100, kInPlay + 60 + 50});
    for (const long frame : {kInPlay, kInPlay + 1L, 99L}) {
        run.At(frame, [&, frame] { pictures[frame] = paused.platform->PresentedCanvas(); });
    }
    paused.Run(std::move(run), kInPlay + 60 + 50);

    for (long frame = kInPlay + 1; frame <= 100; ++frame) {
        ASSERT_EQ(paused.screens[frame], ActiveScreen::Paused) << frame;
        ASSERT_TRUE(paused.sounds[frame].empty()) << frame;
    }
    EXPECT_EQ(paused.screens[101], ActiveScreen::Game);
    EXPECT_EQ(paused.states[kInPlay + 1], paused.states[100]);
    EXPECT_EQ(paused.states[kInPlay + 60 + 50], straight.states[kInPlay + 50]);

    // The last picture of play stays, PAUSED and the hint over it.
    EXPECT_TRUE(
        SameRowsOutside(pictures[kInPlay], pictures[kInPlay + 1], kOverlayTop, kOverlayBottom));
    EXPECT_FALSE(SameRowsOutside(pictures[kInPlay], pictures[kInPlay + 1], 0, 0));
    EXPECT_EQ(pictures[kInPlay + 1].rgba, pictures[99].rgba);
}

// Whatever the backdrop, colour mode and drawing state of play, PAUSED is white letters on
// black and nothing else.
TEST(Pause, PausedIsWhiteOnBlackOverEveryBackdropInBothColourModes) {
    for (const int backdrop : {0, 1, 2, 3}) {
        for (const int colour : {0, 1}) {
            SCOPED_TRACE(std::to_string(backdrop) + " " + std::to_string(colour));
            RecordedRun run;
            run.Write("zf.cfg", "16\r\n2.00000000\r\n1\r\n" + std::to_string(backdrop) + "\r\n" +
                                    std::to_string(colour) + "\r\n4\r\n");
            Pixmap picture;
            ScriptedRun script = run.Script(std::string(kStartGame) + "40 press P\n");
            script.At(45, [&] { picture = run.platform->PresentedCanvas(); });
            run.Run(std::move(script), 45);
            int white = 0;
            int black = 0;
            const int width = run.platform->TextWidth(kPausedText);
            for (int y = kOverlayTop + 1; y < kOverlayTop + 19; ++y) {
                for (int x = (kCanvasWidth - width) / 2 - 2; x < (kCanvasWidth + width) / 2 + 2;
                     ++x) {
                    const test::Rgb pixel = test::PixelAt(picture, x, y);
                    white += pixel == test::Rgb{255, 255, 255} ? 1 : 0;
                    black += pixel == test::Rgb{0, 0, 0} ? 1 : 0;
                    ASSERT_TRUE(pixel == (test::Rgb{255, 255, 255}) ||
                                pixel == (test::Rgb{0, 0, 0}))
                        << x << "," << y;
                }
            }
            EXPECT_GT(white, 100);
            EXPECT_GT(black, white);
        }
    }
}

TEST(Pause, EverySoundStopsAndACrossingSaucerIsHeardAgainOnResume) {
    RecordedRun run;
    ScriptedRun script = run.Script(std::string(kStartGame) + "30 press P\n60 press P\n");
    script.At(20, [&] { run.world->game.ShotsFired = run.world->game.SaucerDueAt; });
    run.Run(std::move(script), 90);

    EXPECT_EQ(run.sounds[21], std::vector<std::string>{"sfx/ufo.ogg"});
    EXPECT_EQ(run.sounds[31], std::vector<std::string>{"stop:sfx/ufo.ogg"});
    for (long frame = 32; frame <= 60; ++frame) {
        ASSERT_TRUE(run.sounds[frame].empty()) << frame;
    }
    EXPECT_EQ(run.sounds[61].front(), "sfx/ufo.ogg");
}

// Escape while paused ends the game as in play: the base's last fall, then GAME OVER, all
// ten paused frames later than Escape pressed at the same moment of play.
TEST(Pause, EscapeWhilePausedEndsTheGameAsInPlay) {
    const auto firstGameOverFrame = [](const std::string& script) {
        RecordedRun run;
        ScriptedRun scripted = run.Script(kStartGame + script);
        scripted.StopWhen([&](long) { return run.world->shell.screen == ActiveScreen::GameOver; });
        scripted.RunProgram(*run.world, run.home.Path());
        return run.platform->FramesPresented();
    };
    const long straight = firstGameOverFrame("39 press Escape\n");
    const long paused = firstGameOverFrame("39 press P\n49 press Escape\n");
    EXPECT_GT(straight, kInPlay + 100);
    EXPECT_EQ(paused, straight + 10);
}

TEST(Pause, OnlyAGameInPlayPausesAndItStaysPaused) {
    RecordedRun run;
    run.Run(run.Script("3 press P\n4 press Pause\n5 focus lost\n10 press Space\n50 focus lost\n"),
            200);
    for (long frame = 12; frame <= 50; ++frame) {
        ASSERT_EQ(run.screens[frame], ActiveScreen::Game) << frame;
    }
    for (long frame = 51; frame <= 200; ++frame) {
        ASSERT_EQ(run.screens[frame], ActiveScreen::Paused) << frame;
    }
}

}  // namespace
}  // namespace zf
