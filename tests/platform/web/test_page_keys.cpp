#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/web/PageKeys.h"

namespace zf::test {
namespace {

// The events SDL's browser back-end reads as each key: its label from keyCode and location,
// the key from a code it knows. The runs of letters, digits, function keys and keypad digits
// at their ends, and the keys told apart only by their location.
TEST(PageKeys, EachKeyAsABrowserSendsIt) {
    const std::pair<std::string_view, PageKey> cases[] = {
        {"A", {"a", "KeyA", 65, 0}},
        {"W", {"w", "KeyW", 87, 0}},
        {"Z", {"z", "KeyZ", 90, 0}},
        {"0", {"0", "Digit0", 48, 0}},
        {"9", {"9", "Digit9", 57, 0}},
        {"F1", {"F1", "F1", 112, 0}},
        {"F12", {"F12", "F12", 123, 0}},
        {"F13", {"F13", "F13", 124, 0}},
        {"F24", {"F24", "F24", 135, 0}},
        {"Keypad 1", {"1", "Numpad1", 97, 3}},
        {"Keypad 0", {"0", "Numpad0", 96, 3}},
        {"Keypad Enter", {"Enter", "NumpadEnter", 13, 3}},
        {"Enter", {"Enter", "Enter", 13, 0}},
        {"Space", {" ", "Space", 32, 0}},
        {"Left", {"ArrowLeft", "ArrowLeft", 37, 0}},
        {"Right Shift", {"Shift", "ShiftRight", 16, 2}},
        {"Left Ctrl", {"Control", "ControlLeft", 17, 1}},
        {"'", {"'", "Quote", 222, 0}},
        {"Comma", {",", "Comma", 188, 0}},
    };
    for (const auto& [name, event] : cases) {
        const std::optional<int> key = KeyFromName(name);
        ASSERT_TRUE(key) << name;
        EXPECT_EQ(PageKeyOf(*key), event) << name;
    }
    EXPECT_FALSE(PageKeyOf(SDLK_PLUS)) << "a shifted key, which a browser sends as its own";
    EXPECT_FALSE(PageKeyOf(SDLK_AC_HOME));
}

// Two keys sent alike would press the same key in the game.
TEST(PageKeys, NoTwoKeysShareAnEvent) {
    std::map<std::pair<int, int>, int> byKeyCode;
    std::map<std::string, int> byCode;
    int sendable = 0;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        for (const int key : {scancode, SDL_SCANCODE_TO_KEYCODE(scancode)}) {
            const std::optional<PageKey> event = PageKeyOf(key);
            if (!event) {
                continue;
            }
            ++sendable;
            EXPECT_TRUE(byKeyCode.emplace(std::pair(event->keyCode, event->location), key).second)
                << KeyName(key) << " and " << KeyName(byKeyCode[{event->keyCode, event->location}]);
            EXPECT_TRUE(byCode.emplace(event->code, key).second)
                << KeyName(key) << " and " << KeyName(byCode[event->code]);
        }
    }
    EXPECT_GT(sendable, 100);
}

// A touch control presses its action's first key a page can send, or nothing.
TEST(PageKeys, ActionTakesItsFirstSendableKey) {
    Controls controls = DefaultControls();
    controls[Action::Fire].keys = {SDLK_w, SDLK_SPACE};
    controls[Action::Louder].keys = {SDLK_PLUS, SDLK_KP_PLUS};
    controls[Action::Pause].keys = {};
    EXPECT_EQ(PageKeyOfAction(controls, Action::Fire), PageKeyOf(SDLK_w));
    EXPECT_EQ(PageKeyOfAction(controls, Action::Louder), PageKeyOf(SDLK_KP_PLUS));
    EXPECT_EQ(PageKeyOfAction(controls, Action::Select), PageKeyOf(SDLK_RETURN));
    EXPECT_FALSE(PageKeyOfAction(controls, Action::Pause)) << "bound only to Start on a pad";
}

}  // namespace
}  // namespace zf::test
