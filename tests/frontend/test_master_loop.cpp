// The title and options screens inside the whole program: what the master loop does
// around them, with the settings and high-score files in a temporary home directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/PlatformFactory.h"
#include "shell/MasterLoop.h"
#include "support/TempHome.h"

namespace zf {
namespace {

constexpr int kStoppedByTest = 99;

class ProgramRun : public ::testing::Test {
  protected:
    ProgramRun() {
        std::filesystem::create_directory(DataDir());
        // Windowed at scale 1 without a backdrop, saved by hand with bare line feeds so
        // that any rewrite shows.
        test::WriteWholeFile(DataDir() / "zf.cfg", kHandWrittenSettings);
        test::WriteWholeFile(DataDir() / "zf.dat", "1000\n");
    }

    std::filesystem::path DataDir() const { return home.Path() / "zentaflorix"; }
    std::string Settings() const { return test::ReadWholeFile(DataDir() / "zf.cfg"); }
    std::string HiScoreFile() const { return test::ReadWholeFile(DataDir() / "zf.dat"); }

    // Runs the program; after the flip of frame n, atFrame[n] runs (it may script input or
    // check state). Stops after lastFrame flips, or at the first flip for which stopAt says
    // so, unless the program ends first.
    int Run(long lastFrame, std::function<bool(long)> stopAt = {}) {
        platform->SetAfterFlip([this, lastFrame, stopAt](long frame) {
            if (auto it = atFrame.find(frame); it != atFrame.end()) {
                it->second();
            }
            if (frame >= lastFrame || (stopAt && stopAt(frame))) {
                throw ProgramEnd{kStoppedByTest};
            }
        });
        try {
            return RunProgram(*platform, {}, home.Path().string(), *world);
        } catch (const ProgramEnd& end) {
            return end.status;
        }
    }

    static constexpr const char* kHandWrittenSettings = "0\n1\n1\n0\n1\n4\n";

    test::TempHome home;
    std::unique_ptr<HeadlessPlatform> platform = MakeHeadlessPlatform(1);
    std::unique_ptr<World> world = std::make_unique<World>();
    std::map<long, std::function<void()>> atFrame;
};

TEST_F(ProgramRun, EscapeOnOptionsSavesAndReturnsWithOptionsHighlighted) {
    atFrame[1] = [&] { platform->PressKey(Key::Down); };
    atFrame[2] = [&] {
        EXPECT_FLOAT_EQ(world->front.TitleFadeAlpha, 0.002f);
        platform->PressKey(Key::Enter);
    };
    atFrame[3] = [&] {
        EXPECT_EQ(world->shell.screen, ActiveScreen::Options);
        EXPECT_EQ(Settings(), kHandWrittenSettings);
        platform->PressKey(Key::Escape);
    };
    atFrame[4] = [&] {
        EXPECT_EQ(world->shell.screen, ActiveScreen::Title);
        EXPECT_EQ(world->shell.MenuCursor, 2);
        EXPECT_FLOAT_EQ(world->front.TitleFadeAlpha, 0.003f);
        EXPECT_EQ(Settings(), "0\r\n1.00000000\r\n1\r\n0\r\n1\r\n4\r\n");
    };
    EXPECT_EQ(Run(4), kStoppedByTest);
}

TEST_F(ProgramRun, QuitAndEscapeOnTheTitleWriteNothing) {
    const struct {
        const char* what;
        std::map<long, std::function<void(HeadlessPlatform&)>> script;
        long frames;
    } cases[] = {
        {"QUIT",
         {{1, [](HeadlessPlatform& p) { p.PressKey(Key::Up); }},
          {2, [](HeadlessPlatform& p) { p.PressKey(Key::Space); }}},
         2},
        {"Escape", {{1, [](HeadlessPlatform& p) { p.PressKey(Key::Escape); }}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform = MakeHeadlessPlatform(1);
        world = std::make_unique<World>();
        atFrame.clear();
        for (const auto& [frame, action] : c.script) {
            atFrame[frame] = [this, &action] { action(*platform); };
        }
        EXPECT_EQ(Run(100), 0);
        EXPECT_EQ(platform->FramesPresented(), c.frames);
        EXPECT_EQ(Settings(), kHandWrittenSettings);
        EXPECT_EQ(HiScoreFile(), "1000\n");
    }
}

// The score starts at 0, so a negative high score is beaten before the first title frame.
TEST_F(ProgramRun, BeatenHighScoreIsSavedBeforeTheTitleShowsAndAnEqualOneIsNot) {
    const struct {
        const char* saved;
        const char* atTitle;
    } cases[] = {{"-5\n", "0\r\n"}, {"0\n", "0\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        test::WriteWholeFile(DataDir() / "zf.dat", c.saved);
        platform = MakeHeadlessPlatform(1);
        world = std::make_unique<World>();
        atFrame[1] = [&] { EXPECT_EQ(HiScoreFile(), c.atTitle); };
        EXPECT_EQ(Run(1), kStoppedByTest);
        EXPECT_EQ(world->shell.HiScore, 0);
    }
}

// A game ended with Escape comes back to the top of the master loop: START GAME is
// highlighted and the fade starts again from 0.
TEST_F(ProgramRun, AfterAGameTheTitleStartsAfresh) {
    atFrame[10] = [&] { platform->PressKey(Key::Space); };
    atFrame[11] = [&] {
        EXPECT_EQ(world->shell.screen, ActiveScreen::Game);
        platform->PressKey(Key::Escape);
    };
    long back = 0;
    Run(5000, [&](long frame) {
        if (frame > 11 && world->shell.screen == ActiveScreen::Title) {
            back = frame;
        }
        return back > 0;
    });
    ASSERT_GT(back, 0) << "no title after the game";
    EXPECT_EQ(world->shell.MenuCursor, 1);
    EXPECT_FLOAT_EQ(world->front.TitleFadeAlpha, 0.001f);
}

}  // namespace
}  // namespace zf
