/*
 * Checks how raw axis values become positions, then follows an SDL virtual pad from plugging in to
 * unplugging. Changes made to the pad reach the joystick only when Drain updates SDL and hands on
 * its events, so each step is drained before it is checked.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Joystick.h"

namespace zf {
namespace {

TEST(Joystick, AxisExtremesAreExactlyFullDeflection) {
    EXPECT_EQ(AxisPosition(-32768), -1.0f);
    EXPECT_EQ(AxisPosition(-32767), -1.0f) << "a browser's full push, as SDL scales it";
    EXPECT_EQ(AxisPosition(32767), 1.0f);
    EXPECT_EQ(AxisPosition(0), 0.0f);
    // Exactly one half means negative values are scaled by 32768. By that scale -32767 would give
    // about -0.99997, yet it must read as -1 too.
    EXPECT_EQ(AxisPosition(-16384), -0.5f);
    EXPECT_GT(AxisPosition(32766), 0.99f);
    EXPECT_LT(AxisPosition(32766), 1.0f) << "only the extreme reads as full deflection";
}

void Drain(Joystick& joystick, InputState& input) {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        joystick.HandleEvent(event, input);
    }
}

// SDL's virtual joystick stands in for a pad: plugged in while running, pushed to its
// extremes, a button pressed, then unplugged.
TEST(Joystick, VirtualPadIsFollowedThroughHotPlugging) {
    Joystick joystick;
    ASSERT_TRUE(joystick.Init());
    InputState input;
    EXPECT_EQ(joystick.Count(), 0);
    EXPECT_EQ(joystick.X(), 0.0f);

    // Two axes, three buttons and no hat. The joystick subsystem must be running first, hence Init
    // above.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 3, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Drain(joystick, input);
    EXPECT_EQ(joystick.Count(), 1);
    // The test's own handle, needed by the calls that move axes and press buttons; it is closed
    // before the pad is detached.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, 0, -32768);
    SDL_JoystickSetVirtualAxis(pad, 1, 32767);
    SDL_JoystickSetVirtualButton(pad, 2, SDL_PRESSED);
    Drain(joystick, input);
    EXPECT_EQ(joystick.X(), -1.0f);
    EXPECT_EQ(joystick.Y(), 1.0f);
    EXPECT_EQ(input.TakeJoyHit(2), 1);
    EXPECT_EQ(input.TakeJoyHit(2), 0);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    Drain(joystick, input);
    EXPECT_EQ(joystick.X(), 0.0f) << "an unplugged pad reads centred";
    EXPECT_EQ(joystick.Count(), 0);
}

}  // namespace
}  // namespace zf
