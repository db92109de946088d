// The window closed on any screen: the program ends with status 0, keeping what the player
// would otherwise lose (settings being changed, a score that beats the high score), and
// writing nothing else.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/ScriptedRun.h"
#include "support/TempHome.h"

namespace zf {
namespace {

constexpr int kFramesOnScreen = 30;  // how long the player stays before closing the window

// Written by hand with bare line feeds: any save would rewrite them with CR LF.
constexpr const char* kSettings = "0\n1\n1\n0\n1\n4\n";
constexpr const char* kHiScore = "1000\n";

TEST(CloseButton, EndsEveryScreenWithStatusZeroAndSavesWhatWouldBeLost) {
    const struct {
        const char* name;
        ActiveScreen screen;
        const char* script;
        int score;  // set while the game runs; 0 leaves it alone
        const char* settings;
        const char* hiScore;
    } cases[] = {
        {"title", ActiveScreen::Title, "", 0, kSettings, kHiScore},
        {"options, RESOLUTION just changed", ActiveScreen::Options,
         "2 press Down\n3 press Enter\n10 press Space\n", 0,
         "0\r\n2.00000000\r\n1\r\n0\r\n1\r\n4\r\n", kHiScore},
        {"a game below the high score", ActiveScreen::Game, "2 press Space\n20 press Space\n", 0,
         kSettings, kHiScore},
        {"a game beating the high score", ActiveScreen::Game, "2 press Space\n", 1500, kSettings,
         "1500\r\n"},
        {"the game-over text after a beaten high score", ActiveScreen::GameOver,
         "2 press Space\n20 press Escape\n", 2500, kSettings, "2500\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        const std::filesystem::path data = home.Path() / "zentaflorix";
        std::filesystem::create_directory(data);
        test::WriteWholeFile(data / "zf.cfg", kSettings);
        test::WriteWholeFile(data / "zf.dat", kHiScore);

        const std::unique_ptr<HeadlessPlatform> platform =
            MakeHeadlessPlatform(1, kCanvasWidth, kCanvasHeight);
        const auto world = std::make_unique<World>();
        int framesOnScreen = 0;
        const int status =
            test::ScriptedRun(*platform, c.script)
                .EachFrame([&](long) {
                    if (world->shell.screen == ActiveScreen::Game && c.score != 0) {
                        world->game.Score = c.score;
                    }
                    if (world->shell.screen == c.screen && ++framesOnScreen == kFramesOnScreen) {
                        throw QuitRequest{};  // what the window's close button does
                    }
                })
                .RunProgram(*world, home.Path());
        EXPECT_EQ(status, 0);
        EXPECT_EQ(world->shell.screen, c.screen);
        EXPECT_EQ(test::ReadWholeFile(data / "zf.cfg"), c.settings);
        EXPECT_EQ(test::ReadWholeFile(data / "zf.dat"), c.hiScore);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 2)
            << "no temporary or other file left behind";
    }
}

}  // namespace
}  // namespace zf
