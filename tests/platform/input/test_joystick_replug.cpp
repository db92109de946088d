// A pad unplugged in the middle of play and plugged back in: while it is away the
// joystick reads centred with nothing pressed, and once back it is followed again.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Joystick.h"

namespace zf {
namespace {

void Drain(Joystick& joystick, InputState& input) {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        joystick.HandleEvent(event, input);
    }
}

// An unmapped stick with two axes and three buttons, as SDL's virtual joystick.
class PluggedStick {
  public:
    PluggedStick() : index_(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 3, 0)) {
        stick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    }
    ~PluggedStick() { Unplug(); }
    PluggedStick(const PluggedStick&) = delete;
    PluggedStick& operator=(const PluggedStick&) = delete;

    bool Plugged() const { return stick_ != nullptr; }
    void Push(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(stick_, 0, x);
        SDL_JoystickSetVirtualAxis(stick_, 1, y);
    }
    void Hold(int button) { SDL_JoystickSetVirtualButton(stick_, button, SDL_PRESSED); }
    void Click(int button) {
        SDL_JoystickSetVirtualButton(stick_, button, SDL_PRESSED);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(stick_, button, SDL_RELEASED);
    }
    void Unplug() {
        if (stick_ != nullptr) {
            SDL_JoystickClose(stick_);
            SDL_JoystickDetachVirtual(index_);
            stick_ = nullptr;
        }
    }

  private:
    int index_;  // the only virtual pad plugged in, so its index stays put
    SDL_Joystick* stick_ = nullptr;
};

TEST(JoystickReplug, IsCentredWhileAwayAndFollowedOnceBack) {
    Joystick joystick;
    ASSERT_TRUE(joystick.Init());
    InputState input;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PluggedStick stick;
        ASSERT_TRUE(stick.Plugged()) << SDL_GetError();
        Drain(joystick, input);
        EXPECT_EQ(joystick.Count(), 1);
        stick.Push(-32768, 32767);
        stick.Click(1);
        Drain(joystick, input);
        EXPECT_EQ(joystick.X(), -1.0f);
        EXPECT_EQ(joystick.Y(), 1.0f);
        EXPECT_EQ(input.TakeJoyHit(1), 1);

        stick.Unplug();
        Drain(joystick, input);
        EXPECT_EQ(joystick.Count(), 0);
        EXPECT_EQ(joystick.X(), 0.0f);
        EXPECT_EQ(joystick.Y(), 0.0f);
        EXPECT_EQ(input.TakeJoyHit(1), 0);
    }
}

// A button bound to Left and held as the pad goes must not keep the base moving: the pad
// lets go of it on its way out.
TEST(JoystickReplug, AButtonHeldWhenThePadGoesIsLetGo) {
    Joystick joystick;
    ASSERT_TRUE(joystick.Init());
    InputState input;
    Controls controls = DefaultControls();
    controls[Action::Fire].buttons.clear();
    controls[Action::Left].buttons = {PadFaceButton(1)};
    input.SetControls(controls);
    PluggedStick stick;
    ASSERT_TRUE(stick.Plugged()) << SDL_GetError();
    Drain(joystick, input);
    stick.Hold(1);
    Drain(joystick, input);
    EXPECT_TRUE(input.Down(Key::Left));
    stick.Unplug();
    Drain(joystick, input);
    EXPECT_FALSE(input.Down(Key::Left));
}

}  // namespace
}  // namespace zf
