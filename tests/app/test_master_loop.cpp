// The whole program on the headless platform: start-up, the files it creates, what the master
// loop does around the title and options screens and a game, quitting, and how it ends on a
// fatal error or a ProgramEnd.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "support/Pixels.h"
#include "support/ProgramRun.h"
#include "support/ScriptedRun.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::kStoppedByTest;
using test::ProgramRun;
using test::ScriptedRun;

// Files as a player might have left them, windowed at 800x600: written by hand with bare line
// feeds, so that any save shows as a rewrite with CR LF ends.
constexpr const char* kHandWrittenSettings = "0\n2.5\n2\n0\n1\n3\n";
constexpr const char* kHandWrittenHiScore = "4321\n";

TEST(StartUp, FirstStartCreatesBothFilesAndOpensFullScreenUnderEitherRenderer) {
    const struct {
        std::vector<std::string> args;
        const char* scale;
        int width;
    } cases[] = {{{}, "2.00000000", 640},
                 {{"/GL"}, "2.00000000", 640},
                 {{"/dX"}, "1.00000000", 320},
                 {{"/dx", "/Gl"}, "2.00000000", 640},
                 {{"/gl", "x", "/DX", "dx", "-/gl"}, "1.00000000", 320}};
    for (const auto& c : cases) {
        ProgramRun run;
        EXPECT_EQ(ScriptedRun(*run.platform, "")
                      .StopAt(1)
                      .RunProgram(*run.world, run.home.Path(), c.args),
                  kStoppedByTest);
        EXPECT_EQ(run.File("zf.cfg"), std::string("16\r\n") + c.scale + "\r\n1\r\n1\r\n1\r\n4\r\n");
        EXPECT_EQ(run.File("zf.dat"), "1000\r\n");
        EXPECT_EQ(run.platform->DisplayWidth(), c.width);
        EXPECT_TRUE(run.platform->DisplayFullScreen());
        EXPECT_EQ(run.shell().screen, ActiveScreen::Title);
        EXPECT_EQ(run.shell().HiScore, 1000);
        EXPECT_EQ(run.shell().DataDirectory, run.data.string());
        EXPECT_EQ(run.world->game.DescentStep, 4.5f);
    }
}

TEST(StartUp, FilesLandInTheDataDirectoryOrElseInTheHomeWithoutAChangeOfDirectory) {
    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    for (const bool dataDirectoryBlocked : {false, true}) {
        ProgramRun run;
        if (dataDirectoryBlocked) {
            test::WriteWholeFile(run.data, "a file where the data directory belongs");
        }
        const std::filesystem::path landing = dataDirectoryBlocked ? run.home.Path() : run.data;
        EXPECT_EQ(ScriptedRun(*run.platform, "").StopAt(1).RunProgram(*run.world, run.home.Path()),
                  kStoppedByTest);
        EXPECT_EQ(run.shell().DataDirectory, landing.string());
        EXPECT_EQ(test::ReadWholeFile(landing / "zf.dat"), "1000\r\n");
        EXPECT_EQ(std::filesystem::current_path(), workingDirectory);
    }
}

TEST(StartUp, RemovesWhatSavesKilledHalfWayLeftBehind) {
    ProgramRun run;
    std::filesystem::create_directory(run.data);
    const std::filesystem::path stale =
        run.data / ("zf.cfg.tmp-" + std::to_string(getpid()) + "-0");
    test::WriteWholeFile(stale, "16\r\n2.0");
    EXPECT_EQ(ScriptedRun(*run.platform, "").StopAt(1).RunProgram(*run.world, run.home.Path()),
              kStoppedByTest);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.data), {}), 2);
}

TEST(StartUp, RendererSwitchesIgnoreCaseAndTheLastOneWins) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(RendererFlagFromArgs(Args{}, 0), 0);
    EXPECT_EQ(RendererFlagFromArgs(Args{"/DX"}, 0), 1);
    EXPECT_EQ(RendererFlagFromArgs(Args{"/Dx", "/gL"}, 0), 0);
    EXPECT_EQ(RendererFlagFromArgs(Args{"/dx", "/dxx", "\\gl", "gl", "/g l"}, 0), 1);
}

TEST(MasterLoop, QuitAndEscapeOnTheTitleEndTheProgramWithoutWritingEitherFile) {
    const struct {
        const char* what;
        const char* script;
        long frames;
    } cases[] = {
        {"QUIT", "1 press Up\n2 press Space\n", 2},
        {"Escape at once", "1 press Escape\n", 1},
        {"Escape later", "5 press Escape\n", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        run.Write("zf.cfg", kHandWrittenSettings);
        run.Write("zf.dat", kHandWrittenHiScore);
        EXPECT_EQ(ScriptedRun(*run.platform, c.script).RunProgram(*run.world, run.home.Path()), 0);
        EXPECT_EQ(run.platform->FramesPresented(), c.frames);
        EXPECT_EQ(run.shell().MainScreen.Scale, 2.5f);
        EXPECT_EQ(run.platform->DisplayWidth(), 800);
        EXPECT_FALSE(run.platform->DisplayFullScreen());
        EXPECT_EQ(run.shell().HiScore, 4321);
        EXPECT_EQ(run.File("zf.cfg"), kHandWrittenSettings);
        EXPECT_EQ(run.File("zf.dat"), kHandWrittenHiScore);
    }
}

// The score starts at 0, so a negative high score is beaten before the first title frame.
TEST(MasterLoop, ABeatenHighScoreIsSavedBeforeTheTitleShowsAndAnEqualOneIsNot) {
    const struct {
        const char* saved;
        const char* atTitle;
    } cases[] = {{"-5\n", "0\r\n"}, {"-5\r\n", "0\r\n"}, {"0\n", "0\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        ProgramRun run;
        run.Write("zf.dat", c.saved);
        ScriptedRun(*run.platform, "")
            .At(1, [&] { EXPECT_EQ(run.File("zf.dat"), c.atTitle); })
            .StopAt(1)
            .RunProgram(*run.world, run.home.Path());
        EXPECT_EQ(run.shell().HiScore, 0);
    }
}

// The options screen is entered in the pass that reads Enter and left, without presenting,
// in the pass that reads Escape; the title's fade goes on where it was.
TEST(MasterLoop, LeavingTheOptionsSavesTheSettingsAndHighlightsOptions) {
    ProgramRun run;
    run.Write("zf.cfg", kHandWrittenSettings);
    std::vector<ActiveScreen> screens;
    const int status =
        ScriptedRun(*run.platform, "1 press Down\n2 press Enter\n3 press Escape\n")
            .EachFrame([&](long) { screens.push_back(run.shell().screen); })
            .At(2, [&] { EXPECT_FLOAT_EQ(run.world->front.TitleFadeAlpha, 0.002f); })
            .At(3, [&] { EXPECT_EQ(run.File("zf.cfg"), kHandWrittenSettings); })
            .At(4,
                [&] {
                    EXPECT_EQ(run.shell().MenuCursor, 2);
                    EXPECT_FLOAT_EQ(run.world->front.TitleFadeAlpha, 0.003f);
                    EXPECT_EQ(run.File("zf.cfg"), "0\r\n2.50000000\r\n2\r\n0\r\n1\r\n3\r\n");
                })
            .StopAt(4)
            .RunProgram(*run.world, run.home.Path());
    EXPECT_EQ(status, kStoppedByTest);
    EXPECT_EQ(screens, (std::vector{ActiveScreen::Title, ActiveScreen::Title, ActiveScreen::Options,
                                    ActiveScreen::Title}));
}

// A game ended with Escape shows the death and the game-over text, then comes back to the
// top of the master loop: START GAME is highlighted and the fade starts again from 0.
TEST(MasterLoop, AfterAGameTheTitleStartsAfresh) {
    ProgramRun run;
    std::map<ActiveScreen, long> framesOn;
    long back = 0;
    ScriptedRun(*run.platform, "10 press Space\n11 press Escape\n")
        .EachFrame([&](long frame) {
            ++framesOn[run.shell().screen];
            if (frame > 11 && run.shell().screen == ActiveScreen::Title) {
                back = frame;
            }
        })
        .At(11, [&] { EXPECT_EQ(run.shell().screen, ActiveScreen::Game); })
        .StopWhen([&](long) { return back > 0; })
        .RunProgram(*run.world, run.home.Path());
    ASSERT_GT(back, 0) << "no title after the game";
    // The frame in which Escape was pressed, 119 frames of the exploding base, then 40
    // frames for each letter of "GAME OVER ".
    EXPECT_EQ(framesOn[ActiveScreen::Game], 1 + 119);
    EXPECT_EQ(framesOn[ActiveScreen::GameOver], 400);
    EXPECT_EQ(run.shell().MenuCursor, 1);
    EXPECT_FLOAT_EQ(run.world->front.TitleFadeAlpha, 0.001f);
}

// F11 between any two frames: the display switches at its size, SCREEN is saved at once
// (the other settings as they stand), and each press counts, so two in one frame cancel.
TEST(MasterLoop, F11SwitchesTheScreenOnEveryScreenAndSavesItAtOnce) {
    const struct {
        const char* what;
        const char* script;
        long checkAt;
        ActiveScreen screen;
        bool fullScreen;
        const char* settings;
    } cases[] = {
        {"title", "3 press F11\n", 4, ActiveScreen::Title, true,
         "16\r\n2.50000000\r\n2\r\n0\r\n1\r\n3\r\n"},
        {"title, and back", "3 press F11\n5 press F11\n", 6, ActiveScreen::Title, false,
         "0\r\n2.50000000\r\n2\r\n0\r\n1\r\n3\r\n"},
        {"twice in one frame", "3 press F11\n3 press F11\n", 4, ActiveScreen::Title, false,
         kHandWrittenSettings},
        {"options, a style changed",
         "1 press Down\n2 press Enter\n3 press Down\n4 press Down\n"
         "5 press Space\n6 press F11\n",
         7, ActiveScreen::Options, true, "16\r\n2.50000000\r\n3\r\n0\r\n1\r\n3\r\n"},
        {"game", "10 press Space\n20 press F11\n", 21, ActiveScreen::Game, true,
         "16\r\n2.50000000\r\n2\r\n0\r\n1\r\n3\r\n"},
        {"game-over text", "10 press Space\n11 press Escape\n200 press F11\n", 201,
         ActiveScreen::GameOver, true, "16\r\n2.50000000\r\n2\r\n0\r\n1\r\n3\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        run.Write("zf.cfg", kHandWrittenSettings);
        EXPECT_EQ(ScriptedRun(*run.platform, c.script)
                      .At(c.checkAt,
                          [&] {
                              EXPECT_EQ(run.shell().screen, c.screen);
                              EXPECT_EQ(run.platform->DisplayFullScreen(), c.fullScreen);
                              EXPECT_EQ(run.platform->DisplayWidth(), 800);
                              EXPECT_EQ(run.File("zf.cfg"), c.settings);
                          })
                      .StopAt(c.checkAt)
                      .RunProgram(*run.world, run.home.Path()),
                  kStoppedByTest);
    }
}

// The letters of GAME OVER are typed onto the last game picture: a switch half-way keeps
// what is already there, in the game's drawing state.
TEST(MasterLoop, F11DuringTheGameOverTextKeepsTheLettersTyped) {
    ProgramRun run;
    run.Write("zf.cfg", kHandWrittenSettings);
    Pixmap before;
    ScriptedRun(*run.platform, "10 press Space\n11 press Escape\n200 press F11\n")
        .At(200, [&] { before = run.platform->PresentedCanvas(); })
        .StopAt(260)
        .RunProgram(*run.world, run.home.Path());
    const Pixmap after = run.platform->PresentedCanvas();
    ASSERT_TRUE(run.platform->DisplayFullScreen());
    ASSERT_TRUE(test::AnyLit(before, 110, 115, 8, 16)) << "G typed before the switch";
    for (int y = 115; y < 131; ++y) {
        for (int x = 110; x < 118; ++x) {
            EXPECT_EQ(test::PixelAt(after, x, y), test::PixelAt(before, x, y)) << x << "," << y;
        }
    }
    EXPECT_TRUE(test::AnyLit(after, 130, 115, 8, 16)) << "M typed after it";
}

TEST(MasterLoop, AFileThatCannotBeWrittenEndsTheProgramWithItsMessage) {
    const struct {
        const char* directory;
        const char* message;
    } cases[] = {{"zf.cfg", "Cannot write configuration file\n"},
                 {"zf.dat", "Cannot write score file\n"}};
    for (const auto& c : cases) {
        ProgramRun run;
        std::filesystem::create_directories(run.data / c.directory);
        testing::internal::CaptureStderr();
        const int status = ScriptedRun(*run.platform, "").RunProgram(*run.world, run.home.Path());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(run.platform->FramesPresented(), 0);
    }
}

TEST(MasterLoop, AProgramEndGivesItsStatusAndSavesNothing) {
    ProgramRun run;
    run.Write("zf.cfg", kHandWrittenSettings);
    EXPECT_EQ(ScriptedRun(*run.platform, "")
                  .At(3, [] { throw ProgramEnd{7}; })
                  .RunProgram(*run.world, run.home.Path()),
              7);
    EXPECT_EQ(run.File("zf.cfg"), kHandWrittenSettings);
}

}  // namespace
}  // namespace zf
