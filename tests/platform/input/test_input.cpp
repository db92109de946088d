/*
 * Scripts keys and a joystick on a headless platform and reads them back as a game would. Hits are
 * counters that asking resets to zero, while held keys are a separate state that asking leaves
 * alone. Each test makes its own platform, so no input carries over.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace zf::test {
namespace {

TEST(Input, KeyHitCountsPressesUntilAsked) {
    auto p = MakeHeadlessPlatform(1, 320, 240);
    p->PressKey(Key::Space);
    EXPECT_EQ(p->KeyHit(Key::Space), 1);
    EXPECT_EQ(p->KeyHit(Key::Space), 0) << "asking again in the same frame";
    EXPECT_FALSE(p->KeyDown(Key::Space)) << "a press is not held";
    p->PressKey(Key::Left);
    p->PressKey(Key::Left);
    EXPECT_EQ(p->KeyHit(Key::Right), 0);
    EXPECT_EQ(p->KeyHit(Key::Left), 2);

    // Holding a key counts as one hit as well, and taking that hit does not let go of the key.
    p->HoldKey(Key::Right);
    EXPECT_TRUE(p->KeyDown(Key::Right));
    EXPECT_EQ(p->KeyHit(Key::Right), 1);
    EXPECT_TRUE(p->KeyDown(Key::Right));
    p->ReleaseKey(Key::Right);
    EXPECT_FALSE(p->KeyDown(Key::Right));
}

TEST(Input, FlushKeysForgetsPressesAndHeldKeys) {
    auto p = MakeHeadlessPlatform(1, 320, 240);
    p->PressKey(Key::Escape);
    p->HoldKey(Key::Up);
    // Joystick presses are forgotten by FlushKeys too, despite its name.
    p->PressJoyButton(1);
    p->FlushKeys();
    EXPECT_EQ(p->KeyHit(Key::Escape), 0);
    EXPECT_EQ(p->KeyHit(Key::Up), 0);
    EXPECT_FALSE(p->KeyDown(Key::Up));
    EXPECT_EQ(p->JoyHit(1), 0);
}

TEST(Input, JoystickAbsentUntilScripted) {
    auto p = MakeHeadlessPlatform(1, 320, 240);
    EXPECT_EQ(p->JoyCount(), 0);
    EXPECT_EQ(p->JoyX(), 0.0f);
    EXPECT_EQ(p->JoyY(), 0.0f);
    EXPECT_EQ(p->JoyHit(0), 0);
    // Scripting the axes is what makes the joystick count as present.
    p->SetJoyAxes(-1.0f, 1.0f);
    EXPECT_EQ(p->JoyCount(), 1);
    EXPECT_EQ(p->JoyX(), -1.0f);
    EXPECT_EQ(p->JoyY(), 1.0f);
    p->PressJoyButton(2);
    p->PressJoyButton(2);
    p->PressJoyButton(7);  // no such button: ignored
    EXPECT_EQ(p->JoyHit(2), 2);
    EXPECT_EQ(p->JoyHit(2), 0);
    EXPECT_EQ(p->JoyHit(7), 0);
}

}  // namespace
}  // namespace zf::test
