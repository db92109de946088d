// The window closed on any screen: the program ends at once with status 0, and nothing is
// saved on the way out, not even settings just changed on the options screen.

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

TEST(CloseButton, EndsEveryScreenWithStatusZeroAndSavesNothing) {
    const struct {
        const char* name;
        ActiveScreen screen;
        const char* script;
    } cases[] = {
        {"title", ActiveScreen::Title, ""},
        {"options, a setting just changed", ActiveScreen::Options,
         "2 press Down\n3 press Enter\n10 press Space\n"},
        {"a game", ActiveScreen::Game, "2 press Space\n20 press Space\n"},
        {"the game-over text being typed", ActiveScreen::GameOver,
         "2 press Space\n20 press Escape\n"},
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
                    if (world->shell.screen == c.screen && ++framesOnScreen == kFramesOnScreen) {
                        throw ProgramEnd{0};  // what the window's close button does
                    }
                })
                .RunProgram(*world);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(world->shell.screen, c.screen);
        EXPECT_EQ(test::ReadWholeFile(data / "zf.cfg"), kSettings);
        EXPECT_EQ(test::ReadWholeFile(data / "zf.dat"), kHiScore);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 2)
            << "no temporary or other file left behind";
    }
}

}  // namespace
}  // namespace zf
