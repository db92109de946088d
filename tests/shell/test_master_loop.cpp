// The whole program on the headless platform: start-up, the files it creates, the options
// exit, quitting, and how it ends on a fatal error or a ProgramEnd.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformFactory.h"
#include "shell/MasterLoop.h"
#include "shell/StartUp.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::ReadWholeFile;
using test::TempHome;
using test::WriteWholeFile;

constexpr long kFrameLimit = 2000;  // a loop that never ends fails instead of hanging

// One run of the program in a fresh home directory. onFrame sees every presented frame and may act
// on the platform; the run is cut short after kFrameLimit frames with status 99.
struct ProgramRun {
    TempHome home;
    std::unique_ptr<HeadlessPlatform> platform = MakeHeadlessPlatform(1);
    std::unique_ptr<World> world = std::make_unique<World>();
    // Initialised from home, so it must stay declared after it. The directory is not created here:
    // a test that puts files in it beforehand creates it first.
    std::filesystem::path data = home.Path() / "zentaflorix";

    // Runs the whole program and returns its exit status. The callback runs after each flip,
    // inside the program's own loop, so a ProgramEnd thrown from onFrame unwinds through the loop
    // and RunProgramGuarded turns it into the status returned here.
    int Start(const std::vector<std::string>& args, std::function<void(long)> onFrame) {
        platform->SetAfterFlip([this, onFrame](long frame) {
            // Tested before onFrame is called, so a test sees frame 1999 at the latest. Status 99
            // is one that no test expects, so a runaway loop shows up as a failed comparison.
            if (frame >= kFrameLimit) {
                throw ProgramEnd{99};
            }
            onFrame(frame);
        });
        return RunProgramGuarded(*platform, args, home.Path().string(), *world);
    }
    // Looks only in the data directory; a file that landed in the home instead has to be read by
    // its own path.
    std::string File(const char* name) const { return ReadWholeFile(data / name); }
};

// Matches the exact frame only. Frames count from 1, so an end of 0 would never match and the run
// would go on to the frame limit.
void EndAt(long end, long frame) {
    if (frame == end) {
        throw ProgramEnd{0};
    }
}

// The width is 320 times the scale: 640 at scale 2 and 320 at scale 1. In the last case "dx" and
// "-/gl" are not switches, so "/DX" is the last one that counts and the scale is 1.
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
        EXPECT_EQ(run.Start(c.args, [](long frame) { EndAt(1, frame); }), 0);
        EXPECT_EQ(run.File("zf.cfg"), std::string("16\r\n") + c.scale + "\r\n1\r\n1\r\n1\r\n4\r\n");
        EXPECT_EQ(run.File("zf.dat"), "1000\r\n");
        EXPECT_EQ(run.platform->DisplayWidth(), c.width);
        EXPECT_TRUE(run.platform->DisplayFullScreen());
        const Shell& shell = run.world->shell;
        EXPECT_EQ(shell.screen, ActiveScreen::Title);
        EXPECT_EQ(shell.HiScore, 1000);
        EXPECT_EQ(shell.DataDirectory, run.data.string());
        EXPECT_EQ(run.world->game.DescentStep, 4.5f);
    }
}

TEST(StartUp, FilesLandInTheDataDirectoryOrElseInTheHomeWithoutAChangeOfDirectory) {
    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    for (const bool dataDirectoryBlocked : {false, true}) {
        ProgramRun run;
        if (dataDirectoryBlocked) {
            // A plain file under the directory's name keeps it from being created, which forces
            // the fall back to the home.
            WriteWholeFile(run.data, "a file where the data directory belongs");
        }
        const std::filesystem::path landing = dataDirectoryBlocked ? run.home.Path() : run.data;
        EXPECT_EQ(run.Start({}, [](long frame) { EndAt(1, frame); }), 0);
        EXPECT_EQ(run.world->shell.DataDirectory, landing.string());
        EXPECT_EQ(ReadWholeFile(landing / "zf.dat"), "1000\r\n");
        EXPECT_EQ(std::filesystem::current_path(), workingDirectory);
    }
}

TEST(StartUp, RemovesWhatSavesKilledHalfWayLeftBehind) {
    ProgramRun run;
    std::filesystem::create_directory(run.data);
    // The name carries the id of this test's own process, which is still running, so a clean-up
    // that spared the files of live processes would fail here.
    const std::filesystem::path stale =
        run.data / ("zf.cfg.tmp-" + std::to_string(getpid()) + "-0");
    WriteWholeFile(stale, "16\r\n2.0");
    EXPECT_EQ(run.Start({}, [](long frame) { EndAt(1, frame); }), 0);
    EXPECT_FALSE(std::filesystem::exists(stale));
    // The two left are zf.cfg and zf.dat, which start-up creates because neither was there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.data), {}), 2);
}

TEST(StartUp, RendererSwitchesIgnoreCaseAndTheLastOneWins) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(RendererFlagFromArgs(Args{}, 0), 0);
    EXPECT_EQ(RendererFlagFromArgs(Args{"/DX"}, 0), 1);
    EXPECT_EQ(RendererFlagFromArgs(Args{"/Dx", "/gL"}, 0), 0);
    // Had "\gl", "gl" or "/g l" been taken for the OpenGL switch, the result would be 0; they are
    // passed over and the earlier "/dx" stands.
    EXPECT_EQ(RendererFlagFromArgs(Args{"/dx", "/dxx", "\\gl", "gl", "/g l"}, 0), 1);
}

TEST(MasterLoop, EscapeOnTheTitleQuitsWithoutWritingEitherFile) {
    ProgramRun run;
    // Files as a player might have left them: a save would rewrite them with CR LF ends.
    std::filesystem::create_directory(run.data);
    // The first value, 0, gives a window rather than full screen, and the scale of 2.5 gives a
    // width of 2.5 * 320 = 800.
    WriteWholeFile(run.data / "zf.cfg", "0\n2.5\n2\n0\n1\n3\n");
    WriteWholeFile(run.data / "zf.dat", "4321\n");
    EXPECT_EQ(run.Start({},
                        [&](long frame) {
                            // The key goes down after the fifth flip, so the loop sees it on its
                            // next pass and quits without presenting a sixth frame.
                            if (frame == 5) {
                                run.platform->PressKey(Key::Escape);
                            }
                        }),
              0);
    EXPECT_EQ(run.platform->FramesPresented(), 5);
    EXPECT_EQ(run.world->shell.MainScreen.Scale, 2.5f);
    EXPECT_EQ(run.platform->DisplayWidth(), 800);
    EXPECT_FALSE(run.platform->DisplayFullScreen());
    EXPECT_EQ(run.world->shell.HiScore, 4321);
    // The bare LF ends and the short "2.5" are still there; a save would have written CR LF and
    // "2.50000000".
    EXPECT_EQ(run.File("zf.cfg"), "0\n2.5\n2\n0\n1\n3\n");
    EXPECT_EQ(run.File("zf.dat"), "4321\n");
}

TEST(MasterLoop, ABeatenHighScoreIsSavedAtTheTopOfTheLoop) {
    // Score starts at 0, which beats a negative high score.
    ProgramRun run;
    std::filesystem::create_directory(run.data);
    WriteWholeFile(run.data / "zf.dat", "-5\r\n");
    // The run ends in the callback of the first flip, so the new score must already be on disk by
    // then.
    EXPECT_EQ(run.Start({}, [](long frame) { EndAt(1, frame); }), 0);
    EXPECT_EQ(run.File("zf.dat"), "0\r\n");
    EXPECT_EQ(run.world->shell.HiScore, 0);
}

TEST(MasterLoop, LeavingTheOptionsSavesTheSettingsAndHighlightsOptions) {
    ProgramRun run;
    std::filesystem::create_directory(run.data);
    WriteWholeFile(run.data / "zf.cfg", "0\n2.5\n2\n0\n1\n3\n");
    std::vector<ActiveScreen> screens;
    EXPECT_EQ(
        run.Start({},
                  [&](long frame) {
                      // Noted before any key is pressed, so screens[n] is the screen of frame n +
                      // 1, and a key pressed in this callback can only show in a later entry.
                      screens.push_back(run.world->shell.screen);
                      if (frame == 2) {
                          run.platform->PressKey(Key::Down);
                      } else if (frame == 3) {
                          run.platform->PressKey(Key::Enter);
                      } else if (frame == 6) {
                          run.platform->PressKey(Key::Escape);  // leaves the options screen only
                      } else if (frame == 9) {
                          EXPECT_EQ(run.world->shell.MenuCursor, 2);
                          // Read while the program is still running, so the save is shown to come
                          // from leaving the options and not from the program's end. The values
                          // are those put in above, now in the form a save gives them.
                          EXPECT_EQ(run.File("zf.cfg"), "0\r\n2.50000000\r\n2\r\n0\r\n1\r\n3\r\n");
                          throw ProgramEnd{0};
                      }
                  }),
        0);
    // Frame 3, where Down has been pressed but Enter has not. Index 4 is frame 5, after Enter and
    // before Escape.
    EXPECT_EQ(screens[2], ActiveScreen::Title);
    EXPECT_EQ(screens[4], ActiveScreen::Options);
    EXPECT_EQ(screens.back(), ActiveScreen::Title);
}

TEST(MasterLoop, AFileThatCannotBeWrittenEndsTheProgramWithItsMessage) {
    const struct {
        const char* directory;
        const char* message;
        long frames;
    } cases[] = {{"zf.cfg", "Cannot write configuration file\n", 0},
                 {"zf.dat", "Cannot write score file\n", 0}};
    for (const auto& c : cases) {
        ProgramRun run;
        // A directory under the file's own name makes writing that file fail; the call creates the
        // data directory on the way.
        std::filesystem::create_directories(run.data / c.directory);
        testing::internal::CaptureStderr();
        // The callback never ends the run, so only the write error can; otherwise the frame limit
        // would give 99 instead of -1.
        const int status = run.Start({}, [](long) {});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(run.platform->FramesPresented(), c.frames);
    }
}

TEST(MasterLoop, AProgramEndGivesItsStatusAndSavesNothing) {
    ProgramRun run;
    std::filesystem::create_directory(run.data);
    WriteWholeFile(run.data / "zf.cfg", "0\n2.5\n2\n0\n1\n3\n");
    // The status 7 is neither the 0 of a normal quit, the -1 of a fatal error nor the 99 of the
    // frame limit, so it can only come from the ProgramEnd.
    EXPECT_EQ(run.Start({},
                        [](long frame) {
                            if (frame == 3) {
                                throw ProgramEnd{7};
                            }
                        }),
              7);
    EXPECT_EQ(run.File("zf.cfg"), "0\n2.5\n2\n0\n1\n3\n");
}

}  // namespace
}  // namespace zf
