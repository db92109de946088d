/*
 * Checks scripted input and random numbers through the headless platform. Presses add up until
 * asked for, and holding is tracked apart from them. The platform's first argument seeds its
 * random numbers, so equal seeds must give equal sequences, and a few values are pinned outright.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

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

    // A hold yields one hit and keeps the key down until ReleaseKey, however often it is asked
    // about.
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
    p->PressJoyButton(1);
    // Clears the waiting hits of keys and joystick buttons as well as the held state of Up.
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
    // From here on a joystick is reported, though no button has been pressed.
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

TEST(Rand, CoversTheRangeInEitherOrder) {
    auto p = MakeHeadlessPlatform(3, 320, 240);
    struct Case {
        int a, b;
    };
    for (const Case c : {Case{1, 25}, Case{25, 1}, Case{-3, 3}, Case{5, 5}}) {
        std::set<int> seen;
        // The seed is fixed, so whether 2000 draws reach every value is the same on each run and
        // not a matter of luck.
        for (int i = 0; i < 2000; ++i) {
            seen.insert(p->Rand(c.a, c.b));
        }
        const int low = std::min(c.a, c.b);
        const int high = std::max(c.a, c.b);
        // Both ends belong to the range: 1..25 must give 25 different values, -3..3 seven and 5..5
        // one. With the lowest and highest also matching, nothing outside can have been drawn.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1)) << c.a << ".." << c.b;
        EXPECT_EQ(*seen.begin(), low);
        EXPECT_EQ(*seen.rbegin(), high);
    }
    // This range holds 2^32 values, one more than 32 unsigned bits can count.
    const int extreme = p->Rand(INT_MIN, INT_MAX);  // the whole range must not overflow
    (void)extreme;
}

TEST(Rand, SameSeedSameNumbersOnEveryLibrary) {
    auto a = MakeHeadlessPlatform(42, 320, 240);
    auto b = MakeHeadlessPlatform(42, 320, 240);
    std::vector<int> first, second;
    // The draws alternate, so a generator shared by both platforms would give differing lists.
    for (int i = 0; i < 50; ++i) {
        first.push_back(a->Rand(0, 1000));
        second.push_back(b->Rand(0, 1000));
    }
    EXPECT_EQ(first, second);
    // Pinned values: the mapping is ours, not the standard library's distribution.
    auto c = MakeHeadlessPlatform(1, 320, 240);
    // Changing how raw numbers are mapped to a range breaks these values, even if the range is
    // still covered.
    std::vector<int> pinned;
    for (int i = 0; i < 5; ++i) {
        pinned.push_back(c->Rand(1, 100));
    }
    EXPECT_EQ(pinned, (std::vector<int>{46, 40, 25, 69, 64}));
}

}  // namespace
}  // namespace zf::test
