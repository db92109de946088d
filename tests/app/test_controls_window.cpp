// The window build's keys and pad through the player's controls, with no screen (SDL's dummy
// video driver): keys are known by their labels whatever the layout, and a pad button bound
// on the controls screen does what its action does.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/World.h"
#include "frontend/ControlsScreen.h"
#include "platform/PlatformFactory.h"
#include "shell/Assets.h"
#include "support/TempHome.h"
#include "support/VirtualPad.h"

namespace zf {
namespace {

using test::kRawA;
using test::VirtualPad;

// The raw numbers of the test pad's Y and Start (see VirtualPad.h).
constexpr int kRawY = 0;
constexpr int kRawStart = 2;

void PushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
}

void Tap(SDL_Scancode scancode, SDL_Keycode sym) {
    PushKey(SDL_KEYDOWN, scancode, sym);
    PushKey(SDL_KEYUP, scancode, sym);
}

class ControlsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform = MakeWindowPlatform();
        RegisterBuiltinFiles(*platform);
        world.shell.assets = LoadAssets(*platform);
        world.shell.DataDirectory = home.Path().string();
        platform->OpenDisplay(320, 240, 0, 60);
        platform->SetLogicalCanvas(320, 240);
    }
    void TearDown() override {
        platform.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    test::TempHome home;
    std::unique_ptr<Platform> platform;
    World world;
};

// On a French keyboard the key marked M sits where a US one has the semicolon, and the US M
// position carries the comma: the label counts, not the place.
TEST_F(ControlsWindow, KeysAreKnownByTheirLabels) {
    Platform& p = *platform;
    Tap(SDL_SCANCODE_SEMICOLON, SDLK_m);
    EXPECT_EQ(p.KeyHit(Key::M), 1);
    Tap(SDL_SCANCODE_M, SDLK_COMMA);
    EXPECT_EQ(p.KeyHit(Key::M), 0);

    Controls controls = DefaultControls();
    controls[Action::Left].keys = {SDLK_a};
    p.SetControls(controls);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_a);
    EXPECT_TRUE(p.KeyDown(Key::Left)) << "the French A, at the US Q";
    PushKey(SDL_KEYUP, SDL_SCANCODE_Q, SDLK_a);
    EXPECT_FALSE(p.KeyDown(Key::Left));
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT);
    EXPECT_FALSE(p.KeyDown(Key::Left)) << "the arrow no longer moves";
}

// Y, chosen for Fire on the controls screen, pushes out A and then fires; Start, given to
// Pause by default, pauses.
TEST_F(ControlsWindow, APadButtonBoundOnTheScreenIsUsed) {
    Platform& p = *platform;
    VirtualPad pad("Controls Test Pad");
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    ASSERT_EQ(SDL_GameControllerAddMapping(pad.MappingLine().c_str()), 1) << SDL_GetError();
    p.FlushKeys();

    EnterControls(p, world.controls, ActiveScreen::Title);
    world.controls.cursor = static_cast<int>(Action::Fire) + 1;
    Tap(SDL_SCANCODE_RETURN, SDLK_RETURN);
    ASSERT_EQ(ControlsPass(p, world.shell, world.controls), ControlsResult::Stay);
    ASSERT_TRUE(world.controls.listening);
    pad.Click(kRawY);
    ControlsPass(p, world.shell, world.controls);
    EXPECT_FALSE(world.controls.listening);
    const std::vector<int> fire = world.shell.controls[Action::Fire].buttons;
    EXPECT_EQ(fire, (std::vector<int>{SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                                      SDL_CONTROLLER_BUTTON_Y}));
    EXPECT_NE(test::ReadWholeFile(home.File("zf.keys")).find("\r\nPad Fire = b, x, y\r\n"),
              std::string::npos);

    p.FlushKeys();
    pad.Click(kRawY);
    EXPECT_EQ(p.JoyHit(2), 1) << "Y is Fire's third button";
    pad.Click(kRawA);
    EXPECT_EQ(p.JoyHit(0) + p.JoyHit(1) + p.JoyHit(2), 0) << "A fires no more";
    pad.Click(kRawStart);
    EXPECT_EQ(p.KeyHit(Key::Pause), 1);
}

}  // namespace
}  // namespace zf
