#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string>

#include "app/World.h"
#include "frontend/TitleScreen.h"
#include "platform/Joystick.h"
#include "platform/PlatformFactory.h"
#include "play/Player.h"
#include "play/WaveSetup.h"
#include "shell/Assets.h"

namespace zf {
namespace {

// What a pad's mapping says, in the mapping's own words. It puts everything away from the
// raw numbers an unmapped joystick is read by: the face buttons A, B, X on raw buttons 3 to 5
// (raw 0 to 2 are Y, Back and Start), the left stick on raw axes 2 and 3 (raw 0 and 1 are the
// right stick), the D-pad on the hat. A pad read raw instead of mapped shows at once.
constexpr const char* kMapping =
    "a:b3,b:b4,x:b5,y:b0,back:b1,start:b2,leftx:a2,lefty:a3,rightx:a0,righty:a1,"
    "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,";
constexpr int kRawA = 3;
constexpr int kLeftX = 2;
constexpr int kLeftY = 3;

// An SDL virtual joystick standing in for a pad: four axes, six buttons and a hat, plugged
// in on construction and unplugged on Unplug or destruction.
class VirtualPad {
  public:
    explicit VirtualPad(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 4;
        desc.nbuttons = 6;
        desc.nhats = 1;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        stick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (stick_ != nullptr) {
            guid_ = SDL_JoystickGetGUID(stick_);
        }
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { Unplug(); }

    bool Plugged() const { return stick_ != nullptr; }
    // The pad's line for SDL's mapping database. Mappings name a pad by its GUID without
    // the checksum SDL keeps in its bytes 2 and 3.
    std::string MappingLine() const {
        char text[33];
        SDL_JoystickGetGUIDString(guid_, text, sizeof text);
        std::string guid = text;
        guid.replace(4, 4, "0000");
        return guid + ",Test Pad," + kMapping;
    }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(stick_, axis, value); }
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(stick_, 0, value); }
    void Click(int button) {
        SDL_JoystickSetVirtualButton(stick_, button, SDL_PRESSED);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(stick_, button, SDL_RELEASED);
        SDL_JoystickUpdate();
    }
    void Unplug() {
        if (stick_ == nullptr) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(stick_);
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
            }
        }
    }

  private:
    SDL_Joystick* stick_ = nullptr;
    SDL_JoystickGUID guid_{};
};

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

    // Y, Back and Start are no fire buttons; A twice, B and X are buttons 0, 0, 1, 2.
    for (int raw : {0, 1, 2}) {
        pad.Click(raw);
    }
    Pump();
    EXPECT_EQ(TakeHits(), (Hits{0, 0, 0}));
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
