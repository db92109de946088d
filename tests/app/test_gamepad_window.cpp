// The window build with a pad and no screen (SDL's dummy video driver): the title menu and
// the base driven by a pad plugged in while the game runs.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/World.h"
#include "frontend/TitleScreen.h"
#include "platform/PlatformFactory.h"
#include "play/Player.h"
#include "play/WaveSetup.h"
#include "shell/Assets.h"
#include "support/VirtualPad.h"

namespace zf {
namespace {

using test::kLeftX;
using test::kLeftY;
using test::kRawA;
using test::VirtualPad;

// The window build with no screen at all (SDL's dummy video driver): a pad plugged in while
// the title screen runs steers its menu once per push and selects, then moves the base and
// fires; unplugged mid-game, it leaves the keyboard in charge.
TEST(GamepadWindow, PadPluggedInMidRunDrivesTheMenuAndTheBase) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto platform = MakeWindowPlatform();
    Platform& p = *platform;
    World world;
    RegisterBuiltinFiles(p);
    world.shell.assets = LoadAssets(p);
    p.OpenDisplay(320, 240, 0, 60);
    p.SetLogicalCanvas(320, 240);
    EXPECT_EQ(p.JoyCount(), 0);
    EnterTitle(p, world.shell, world.front);
    const auto title = [&] { return TitlePass(p, world.shell, world.front, 0); };
    EXPECT_EQ(title(), TitleResult::Stay);

    VirtualPad pad("Window Test Pad");
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    ASSERT_EQ(SDL_GameControllerAddMapping(pad.MappingLine().c_str()), 1) << SDL_GetError();
    const struct {
        const char* what;
        Sint16 leftY;
        Uint8 hat;
        int cursor;
    } pushes[] = {
        {"D-pad down", 0, SDL_HAT_DOWN, 2},
        {"D-pad held down", 0, SDL_HAT_DOWN, 2},
        {"let go", 0, SDL_HAT_CENTERED, 2},
        {"stick pushed down hard", 32767, SDL_HAT_CENTERED, 3},
        {"stick three quarters up", -24576, SDL_HAT_CENTERED, 3},
        {"stick pushed up hard", -32768, SDL_HAT_CENTERED, 2},
        {"D-pad up while the stick is held up", -32768, SDL_HAT_UP, 2},
        {"let go again", 0, SDL_HAT_CENTERED, 2},
        {"D-pad up", 0, SDL_HAT_UP, 1},
    };
    for (const auto& push : pushes) {
        SCOPED_TRACE(push.what);
        pad.Axis(kLeftY, push.leftY);
        pad.Hat(push.hat);
        EXPECT_EQ(title(), TitleResult::Stay);
        EXPECT_EQ(world.shell.MenuCursor, push.cursor);
    }
    pad.Hat(SDL_HAT_CENTERED);
    pad.Click(kRawA);
    EXPECT_EQ(title(), TitleResult::StartGame) << "A selects START GAME";

    GameState& game = world.game;
    PlayContext play{p, world.shell, game};
    NewGame(game);
    RestartPlay(game, world.shell.settings);
    ASSERT_EQ(game.PlayerX, 40.0f);
    pad.Axis(kLeftX, -32768);
    PlayerInputStep(play);
    PlayerInputStep(play);
    EXPECT_EQ(game.PlayerX, 38.0f) << "stick at the left extreme";
    pad.Axis(kLeftX, -16384);
    PlayerInputStep(play);
    EXPECT_EQ(game.PlayerX, 38.0f) << "half way is not enough";
    pad.Hat(SDL_HAT_RIGHT);
    pad.Click(kRawA + 1);
    PlayerInputStep(play);
    EXPECT_EQ(game.PlayerX, 39.0f) << "D-pad right";
    EXPECT_EQ(game.PlayerShotActive, 1) << "B fires";

    pad.Unplug();
    p.FlipFrame();
    EXPECT_EQ(p.JoyX(), 0.0f);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LEFT;
    SDL_PushEvent(&key);
    PlayerInputStep(play);
    PlayerInputStep(play);
    EXPECT_EQ(game.PlayerX, 37.0f) << "the keyboard is in charge";
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace zf
