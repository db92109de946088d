#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/input/Joystick.h"
#include "support/VirtualPad.h"

namespace zf {
namespace {

using test::kLeftX;
using test::kLeftY;
using test::kRawA;
using test::VirtualPad;

// What the window does between frames: SDL's joystick state and events, handed on.
void Pump(Joystick& joystick, InputState& input) {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        joystick.HandleEvent(event, input);
    }
}

using Hits = std::array<int, kJoyButtonCount>;

class Gamepad : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(joystick.Init()) << SDL_GetError(); }

    void Pump() { zf::Pump(joystick, input); }
    Hits TakeHits() { return {input.TakeJoyHit(0), input.TakeJoyHit(1), input.TakeJoyHit(2)}; }

    Joystick joystick;
    InputState input;
};

TEST_F(Gamepad, MappedPadPluggedInLaterIsReadThroughItsMapping) {
    EXPECT_EQ(joystick.X(), 0.0f);
    EXPECT_EQ(joystick.Y(), 0.0f);
    VirtualPad pad("Mapped Test Pad");
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    ASSERT_EQ(SDL_GameControllerAddMapping(pad.MappingLine().c_str()), 1) << SDL_GetError();
    pad.Axis(0, 32767);  // the right stick, pushed hard: never the base or the menus
    pad.Axis(1, 32767);
    Pump();
    EXPECT_EQ(joystick.Count(), 1);

    const struct {
        const char* what;
        Sint16 leftX, leftY;
        Uint8 hat;
        float x, y;
    } cases[] = {
        {"centred", 0, 0, SDL_HAT_CENTERED, 0.0f, 0.0f},
        {"stick at the left and bottom extremes", -32768, 32767, SDL_HAT_CENTERED, -1.0f, 1.0f},
        {"stick at the right and top extremes", 32767, -32768, SDL_HAT_CENTERED, 1.0f, -1.0f},
        {"stick half way up and left", -16384, -16384, SDL_HAT_CENTERED, -0.5f, -0.5f},
        {"D-pad down and left", 0, 0, SDL_HAT_LEFTDOWN, -1.0f, 1.0f},
        {"D-pad up over a stick pushed right and down", 20000, 20000, SDL_HAT_UP, 20000 / 32767.0f,
         -1.0f},
        {"D-pad right and up over a stick pushed the other way", -32768, 32767, SDL_HAT_RIGHTUP,
         1.0f, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pad.Axis(kLeftX, c.leftX);
        pad.Axis(kLeftY, c.leftY);
        pad.Hat(c.hat);
        Pump();
        EXPECT_EQ(joystick.X(), c.x);
        EXPECT_EQ(joystick.Y(), c.y);
    }

    // Y, Back and Start are no fire buttons, and Start counts as the Pause key, hit but
    // never held; A twice, B and X are buttons 0, 0, 1, 2.
    for (int raw : {0, 1, 2}) {
        pad.Click(raw);
    }
    Pump();
    EXPECT_EQ(TakeHits(), (Hits{0, 0, 0}));
    EXPECT_EQ(input.TakeHit(Key::Pause), 1);
    EXPECT_FALSE(input.Down(Key::Pause));
    for (int raw : {kRawA, kRawA, kRawA + 1, kRawA + 2}) {
        pad.Click(raw);
    }
    Pump();
    EXPECT_EQ(TakeHits(), (Hits{2, 1, 1}));
    EXPECT_EQ(TakeHits(), (Hits{0, 0, 0})) << "asking forgets the presses";

    pad.Unplug();
    Pump();
    EXPECT_EQ(joystick.Count(), 0);
    EXPECT_EQ(joystick.X(), 0.0f) << "an unplugged pad reads centred";
    EXPECT_EQ(joystick.Y(), 0.0f);
}

// An unmapped joystick is read raw: axes 0 and 1, its hat, buttons 0 to 2. It stays the
// first joystick while a mapped pad joins, and the pad takes over when it is unplugged.
TEST_F(Gamepad, FirstJoystickKeepsItsPlaceAndTheNextTakesOver) {
    VirtualPad stick("Unmapped Test Stick");
    VirtualPad pad("Second Test Pad");
    ASSERT_TRUE(stick.Plugged() && pad.Plugged()) << SDL_GetError();
    ASSERT_EQ(SDL_GameControllerAddMapping(pad.MappingLine().c_str()), 1) << SDL_GetError();
    Pump();

    stick.Axis(0, -32768);
    stick.Axis(1, 32767);
    pad.Axis(kLeftX, 32767);
    pad.Axis(kLeftY, -32768);
    Pump();
    EXPECT_EQ(joystick.X(), -1.0f);
    EXPECT_EQ(joystick.Y(), 1.0f);
    stick.Hat(SDL_HAT_RIGHTUP);
    Pump();
    EXPECT_EQ(joystick.X(), 1.0f);
    EXPECT_EQ(joystick.Y(), -1.0f);
    for (int raw : {0, 1, 2, 2, 3, 4, 5}) {
        stick.Click(raw);
    }
    pad.Click(kRawA);
    Pump();
    EXPECT_EQ(TakeHits(), (Hits{1, 1, 2})) << "buttons 0 to 2 of the first joystick only";

    stick.Unplug();
    Pump();
    EXPECT_EQ(joystick.Count(), 1);
    EXPECT_EQ(joystick.X(), 1.0f);
    EXPECT_EQ(joystick.Y(), -1.0f);
    pad.Click(kRawA + 2);
    Pump();
    EXPECT_EQ(TakeHits(), (Hits{0, 0, 1}));
}

// SDL reads the player's own mappings from SDL_GAMECONTROLLERCONFIG when pad input starts.
TEST(GamepadConfig, MappingFromTheEnvironmentIsHonoured) {
    // A first plug, only to learn the line: the same name always gives the same GUID.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    std::string line = VirtualPad("Configured Test Pad").MappingLine();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);

    setenv("SDL_GAMECONTROLLERCONFIG", line.c_str(), 1);
    Joystick joystick;
    ASSERT_TRUE(joystick.Init());
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    VirtualPad pad("Configured Test Pad");
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    InputState input;
    Pump(joystick, input);
    pad.Axis(kLeftX, -32768);
    pad.Click(kRawA);
    Pump(joystick, input);
    EXPECT_EQ(joystick.X(), -1.0f);
    EXPECT_EQ(input.TakeJoyHit(0), 1);
}

}  // namespace
}  // namespace zf
