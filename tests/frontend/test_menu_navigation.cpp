// The cursor movement both menus share, driven through real passes of each screen.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "frontend/OptionsScreen.h"
#include "frontend/TitleScreen.h"
#include "support/HeadlessScreens.h"

namespace zf {
namespace {

struct NavigationCase {
    const char* what;
    int cursor;
    bool down;
    bool up;
    std::optional<float> joyY;  // no joystick when empty
    // The stick position remembered from the pass before, as a whole number from -1 to 1. The
    // stick moves the cursor only when its new whole position is not 0 and differs from this.
    int lastJoyY;
    int expectedCursor;
};

// Queues the row's input for the next pass. Without a joyY the axes are left untouched, which the
// passes read as a centred stick.
void Deliver(HeadlessPlatform& platform, const NavigationCase& c) {
    if (c.down) {
        platform.PressKey(Key::Down);
    }
    if (c.up) {
        platform.PressKey(Key::Up);
    }
    if (c.joyY) {
        platform.SetJoyAxes(0, *c.joyY);
    }
}

// The cursor runs from 1 to 3 and wraps at both ends. Down and Up in one pass cancel out even
// across the wrap: from 3, Down gives 1 and Up gives 3 again. A stick held fully over also blocks
// the keys, whereas at three quarters it counts as centred and Down still works.
TEST(MenuNavigation, TitleMenuMovesAndWraps) {
    const NavigationCase cases[] = {
        {"Down", 1, true, false, {}, 0, 2},
        {"Down from QUIT wraps", 3, true, false, {}, 0, 1},
        {"Up", 3, false, true, {}, 0, 2},
        {"Up from START GAME wraps", 1, false, true, {}, 0, 3},
        {"Down and Up together", 1, true, true, {}, 0, 1},
        {"Down and Up together at QUIT", 3, true, true, {}, 0, 3},
        {"stick pushed fully down", 1, false, false, 1.0f, 0, 2},
        {"stick pushed fully up", 1, false, false, -1.0f, 0, 3},
        {"stick held fully down", 1, false, false, 1.0f, 1, 1},
        {"stick from full up to full down", 1, false, false, 1.0f, -1, 2},
        {"stick three quarters down", 1, false, false, 0.75f, 0, 1},
        {"stick three quarters up", 2, false, false, -0.75f, 0, 2},
        {"Down while the stick stays fully down", 1, true, false, 1.0f, 1, 1},
        {"Up while the stick stays fully down", 2, false, true, 1.0f, 1, 2},
        {"Down with the stick three quarters down", 1, true, false, 0.75f, 0, 2},
    };
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::HeadlessScreens h;
        h.world.shell.MenuCursor = c.cursor;
        h.world.front.LastJoyY = c.lastJoyY;
        Deliver(*h.platform, c);
        EXPECT_EQ(TitlePass(*h.platform, h.world.shell, h.world.front, 0), TitleResult::Stay);
        EXPECT_EQ(h.world.shell.MenuCursor, c.expectedCursor);
        // The cast drops the fraction, so 0.75 and -0.75 are both remembered as 0 and only a full
        // push reaches 1 or -1.
        EXPECT_EQ(h.world.front.LastJoyY, c.joyY ? static_cast<int>(*c.joyY) : 0);
    }
}

TEST(MenuNavigation, OptionsMenuSkipsTheMissingLines) {
    const NavigationCase cases[] = {
        {"Down", 3, true, false, {}, 0, 4},
        {"Down from BUNKERS", 6, true, false, {}, 0, 9},
        {"Down from RETURN", 9, true, false, {}, 0, 1},
        {"Up from RESOLUTION", 1, false, true, {}, 0, 9},
        {"Up from RETURN", 9, false, true, {}, 0, 6},
        {"Down and Up together at BUNKERS", 6, true, true, {}, 0, 6},
        {"Down and Up together at RETURN", 9, true, true, {}, 0, 9},
        {"stick pushed fully down", 6, false, false, 1.0f, 0, 9},
        {"stick held fully up", 9, false, false, -1.0f, -1, 9},
        {"Down while the stick stays fully down", 1, true, false, 1.0f, 1, 1},
        {"stick three quarters down", 1, false, false, 0.75f, 0, 1},
    };
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::HeadlessScreens h;
        EnterOptions(h.world.shell, h.world.front);
        h.world.shell.MenuCursor = c.cursor;
        h.world.front.LastJoyY = c.lastJoyY;
        Deliver(*h.platform, c);
        EXPECT_EQ(OptionsPass(*h.platform, h.world.shell, h.world.front), OptionsResult::Stay);
        EXPECT_EQ(h.world.shell.MenuCursor, c.expectedCursor);
    }
}

TEST(MenuNavigation, StickMovesOncePerPush) {
    test::HeadlessScreens h;
    Shell& shell = h.world.shell;
    auto pass = [&](float joyY) {
        h.platform->SetJoyAxes(0, joyY);
        TitlePass(*h.platform, shell, h.world.front, 0);
    };
    // Thirty passes with the stick held down count as one push, from 1 to 2.
    for (int frame = 0; frame < 30; ++frame) {
        pass(1.0f);
    }
    EXPECT_EQ(shell.MenuCursor, 2);
    // One pass with the stick centred clears the remembered position, which lets the next push
    // down count.
    pass(0.0f);
    pass(1.0f);
    EXPECT_EQ(shell.MenuCursor, 3);
    // Going straight from full down to full up is a new push, with no centred pass needed between.
    pass(-1.0f);
    EXPECT_EQ(shell.MenuCursor, 2);
}

TEST(MenuNavigation, LatchCarriesFromTitleIntoOptions) {
    test::HeadlessScreens h;
    h.platform->SetJoyAxes(0, 1.0f);
    TitlePass(*h.platform, h.world.shell, h.world.front, 0);
    ASSERT_EQ(h.world.shell.MenuCursor, 2);
    // Entering resets the cursor but keeps the remembered stick position. The stick still held
    // from the title therefore does not move the cursor from 1 to 2.
    EnterOptions(h.world.shell, h.world.front);
    OptionsPass(*h.platform, h.world.shell, h.world.front);
    EXPECT_EQ(h.world.shell.MenuCursor, 1);
}

// Each select input on its own confirms; with several pending, one is used per frame and
// the rest wait for the next.
TEST(MenuSelection, AnySelectInputConfirmsAndTheOthersStayPending) {
    const std::function<void(HeadlessPlatform&)> inputs[] = {
        [](HeadlessPlatform& p) { p.PressKey(Key::Space); },
        [](HeadlessPlatform& p) { p.PressJoyButton(0); },
        [](HeadlessPlatform& p) { p.PressJoyButton(1); },
        [](HeadlessPlatform& p) { p.PressJoyButton(2); },
        [](HeadlessPlatform& p) { p.PressKey(Key::Enter); },
    };
    test::HeadlessScreens h;
    // On QUIT a confirmed press shows in the return value alone, so one world can serve all the
    // passes below.
    h.world.shell.MenuCursor = 3;
    for (const auto& press : inputs) {
        press(*h.platform);
        EXPECT_EQ(TitlePass(*h.platform, h.world.shell, h.world.front, 0), TitleResult::Quit);
    }
    // With nothing pending the title stays, so no press above was counted twice.
    EXPECT_EQ(TitlePass(*h.platform, h.world.shell, h.world.front, 0), TitleResult::Stay);

    for (const auto& press : inputs) {
        press(*h.platform);
    }
    // Five pending presses give exactly five confirming passes, and the sixth pass finds none
    // left.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(TitlePass(*h.platform, h.world.shell, h.world.front, 0), TitleResult::Quit)
            << frame;
    }
    EXPECT_EQ(TitlePass(*h.platform, h.world.shell, h.world.front, 0), TitleResult::Stay);
}

}  // namespace
}  // namespace zf
