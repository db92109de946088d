// The headless runner's input script: what each line means, and the errors that name the
// line at fault.

#include <gtest/gtest.h>

#include <string>

#include "sim/InputScript.h"

namespace zf {
namespace {

// Scripts given as text go through ParseInputScript, and the tests check the events or the error
// that come back. An event carries its frame and action, with a key code, a pad button or two axis
// values as the action needs. Expected codes come from the same name lookups, KeyFromName and the
// pad button functions, so no raw number is fixed here. A good script leaves error empty; a bad
// one sets it and yields no events.
TEST(InputScript, ReadsEveryActionAndSortsByFrameKeepingTheScriptOrder) {
    const InputScript script = ParseInputScript(
        "# a game\n"
        "\n"
        "  10 down Left   # hold\r\n"
        "2 press Space\n"
        "10 up Left\n"
        "0 joyaxis -1 0.5\n"
        "2 joybutton 2\n"
        "7 press F10");
    ASSERT_EQ(script.error, "");
    // Six events from eight lines, as the comment and the blank line give none. The sort must be
    // stable: frame 10 has Left going down and then up, and swapping them would leave the key
    // held.
    ASSERT_EQ(script.events.size(), 6u);
    const InputEvent& axis = script.events[0];
    EXPECT_EQ(axis.frame, 0);
    EXPECT_EQ(axis.action, InputAction::JoyAxis);
    EXPECT_EQ(axis.x, -1.0f);
    EXPECT_EQ(axis.y, 0.5f);
    EXPECT_EQ(script.events[1].action, InputAction::Press);
    EXPECT_EQ(script.events[1].keyCode, KeyFromName("Space"));
    EXPECT_EQ(script.events[2].action, InputAction::JoyButton);
    EXPECT_EQ(script.events[2].button, PadFaceButton(2));
    EXPECT_EQ(script.events[3].keyCode, KeyFromName("F10"));
    EXPECT_EQ(script.events[4].action, InputAction::Down);
    EXPECT_EQ(script.events[4].keyCode, KeyFromName("Left"));
    EXPECT_EQ(script.events[5].action, InputAction::Up);
}

// Any key by SDL's name, in any case, and the runner's older names of Enter, minus and
// plus; a pad's buttons by number or by SDL's name.
TEST(InputScript, NamesAnyKeyAsSdlDoesAndPadButtonsAndTheFocusLost) {
    // A key name runs to the end of the line and may hold spaces, as "Left Ctrl" and "Keypad +"
    // do.
    const InputScript script = ParseInputScript(
        "1 press P\n2 down d\n3 press Left Ctrl\n4 press Enter\n5 press Minus\n"
        "6 press Plus\n7 press Keypad +\n8 joybutton start\n9 focus lost\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.events.size(), 9u);
    // Matches the first seven events in order: "d" is found as D, Enter as Return, Minus as "-"
    // and Plus as "+".
    const char* keys[] = {"P", "D", "Left Ctrl", "Return", "-", "+", "Keypad +"};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(script.events[i].keyCode, KeyFromName(keys[i])) << keys[i];
    }
    EXPECT_EQ(script.events[7].button, PadButtonFromName("start"));
    EXPECT_EQ(script.events[8].action, InputAction::FocusLost);
}

TEST(InputScript, RefusesABadLineNamingIt) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"1 press Space\n2 jump Space\n", "line 2: unknown action \"jump\""},
        {"# x\n1 press Spacebar", "line 2: unknown key \"Spacebar\""},
        {"-1 press Space", "line 1: frame must be"},
        {"x press Space", "line 1: frame must be"},
        {"5", "line 1: missing action"},
        {"5 press", "line 1: press takes one key"},
        {"5 up Left Right", "line 1: unknown key \"Left Right\""},
        {"5 joyaxis 0", "line 1: joyaxis takes two numbers"},
        {"5 joyaxis 0 1.5", "line 1: joyaxis takes two numbers"},
        {"5 joyaxis nan 0", "line 1: joyaxis takes two numbers"},
        {"5 joybutton 3", "line 1: joybutton takes a button"},
        {"5 focus", "line 1: focus takes \"lost\""},
        {"5 focus gained", "line 1: focus takes \"lost\""},
    };
    for (const auto& c : cases) {
        const InputScript script = ParseInputScript(c.script);
        // rfind from position 0 matches only at the start, so each case gives the beginning of the
        // message and leaves the rest free.
        EXPECT_EQ(script.error.rfind(c.error, 0), 0u) << c.script << " gave " << script.error;
        EXPECT_TRUE(script.events.empty());
    }
}

}  // namespace
}  // namespace zf
