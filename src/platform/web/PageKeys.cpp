/*
 * Turns the SDL key codes the player bound into the fields of the keyboard event a browser sends
 * for them. PageKeyOfAction goes through an action's keys in their bound order and asks PageKeyOf
 * about each. PageKeyOf first tries CountedKey, which computes the event for keys in runs, then
 * searches a table for the rest. No key of the table lies in a run, so the two lookups can't
 * disagree, and nothing is remembered between calls.
 */
#include "platform/web/PageKeys.h"

#include <SDL.h>

#include <string_view>

namespace zf {

namespace {

// The numbers are the DOM's own for KeyboardEvent.location and go into the event unchanged. They
// tell apart keys with the same keyCode: Enter and the keypad's Enter both send 13.
constexpr int kStandard = 0;
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kKeypad = 3;

// The views point at string literals, so the table can be constexpr; PageKeyOf copies them into
// the strings of the PageKey it returns.
struct NamedKey {
    int key;
    std::string_view domKey;  // empty: the character the key types
    std::string_view code;
    int keyCode;
    int location;
};

// Every other key SDL reads from a browser's keyboard. Where browsers differ on a keyCode,
// it is the one Chromium sends, which SDL reads too.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_SPACE, " ", "Space", 32, kStandard},
    {SDLK_RETURN, "Enter", "Enter", 13, kStandard},
    {SDLK_ESCAPE, "Escape", "Escape", 27, kStandard},
    {SDLK_BACKSPACE, "Backspace", "Backspace", 8, kStandard},
    {SDLK_TAB, "Tab", "Tab", 9, kStandard},
    {SDLK_LEFT, "ArrowLeft", "ArrowLeft", 37, kStandard},
    {SDLK_UP, "ArrowUp", "ArrowUp", 38, kStandard},
    {SDLK_RIGHT, "ArrowRight", "ArrowRight", 39, kStandard},
    {SDLK_DOWN, "ArrowDown", "ArrowDown", 40, kStandard},
    {SDLK_PAGEUP, "PageUp", "PageUp", 33, kStandard},
    {SDLK_PAGEDOWN, "PageDown", "PageDown", 34, kStandard},
    {SDLK_END, "End", "End", 35, kStandard},
    {SDLK_HOME, "Home", "Home", 36, kStandard},
    {SDLK_INSERT, "Insert", "Insert", 45, kStandard},
    {SDLK_DELETE, "Delete", "Delete", 46, kStandard},
    {SDLK_PAUSE, "Pause", "Pause", 19, kStandard},
    {SDLK_CAPSLOCK, "CapsLock", "CapsLock", 20, kStandard},
    {SDLK_NUMLOCKCLEAR, "NumLock", "NumLock", 144, kStandard},
    {SDLK_SCROLLLOCK, "ScrollLock", "ScrollLock", 145, kStandard},
    {SDLK_APPLICATION, "ContextMenu", "ContextMenu", 93, kStandard},
    {SDLK_LSHIFT, "Shift", "ShiftLeft", 16, kLeft},
    {SDLK_RSHIFT, "Shift", "ShiftRight", 16, kRight},
    {SDLK_LCTRL, "Control", "ControlLeft", 17, kLeft},
    {SDLK_RCTRL, "Control", "ControlRight", 17, kRight},
    {SDLK_LALT, "Alt", "AltLeft", 18, kLeft},
    {SDLK_RALT, "Alt", "AltRight", 18, kRight},
    {SDLK_LGUI, "Meta", "MetaLeft", 91, kLeft},
    {SDLK_RGUI, "Meta", "MetaRight", 91, kRight},
    {SDLK_SEMICOLON, "", "Semicolon", 186, kStandard},
    {SDLK_EQUALS, "", "Equal", 187, kStandard},
    {SDLK_COMMA, "", "Comma", 188, kStandard},
    {SDLK_MINUS, "", "Minus", 189, kStandard},
    {SDLK_PERIOD, "", "Period", 190, kStandard},
    {SDLK_SLASH, "", "Slash", 191, kStandard},
    {SDLK_BACKQUOTE, "", "Backquote", 192, kStandard},
    {SDLK_LEFTBRACKET, "", "BracketLeft", 219, kStandard},
    {SDLK_BACKSLASH, "", "Backslash", 220, kStandard},
    {SDLK_RIGHTBRACKET, "", "BracketRight", 221, kStandard},
    {SDLK_QUOTE, "", "Quote", 222, kStandard},
    {SDLK_KP_MULTIPLY, "*", "NumpadMultiply", 106, kKeypad},
    {SDLK_KP_PLUS, "+", "NumpadAdd", 107, kKeypad},
    {SDLK_KP_MINUS, "-", "NumpadSubtract", 109, kKeypad},
    {SDLK_KP_PERIOD, ".", "NumpadDecimal", 110, kKeypad},
    {SDLK_KP_DIVIDE, "/", "NumpadDivide", 111, kKeypad},
    {SDLK_KP_ENTER, "Enter", "NumpadEnter", 13, kKeypad},
};

// Built by appending: mingw's GCC 12 takes "text" + std::string for an overlapping copy.
std::string Prefixed(const char* prefix, const std::string& rest) {
    std::string text(prefix);
    text += rest;
    return text;
}

// The keys that come in runs whose keyCodes count up with them: letters, digits, function
// keys and the keypad's digits.
std::optional<PageKey> CountedKey(int key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        const char letter = static_cast<char>(key);
        // SDL's letter codes are the lower-case characters, while code and keyCode use the
        // capital: 'w' is 119, 119 - 97 + 65 = 87 is 'W', giving "w", "KeyW" and 87.
        const char capital = static_cast<char>(letter - 'a' + 'A');
        return PageKey{std::string(1, letter), Prefixed("Key", std::string(1, capital)), capital,
                       kStandard};
    }
    // A digit's SDL code is its character and also its keyCode: '7' is 55 in both.
    if (key >= SDLK_0 && key <= SDLK_9) {
        const std::string digit(1, static_cast<char>(key));
        return PageKey{digit, Prefixed("Digit", digit), key, kStandard};
    }
    // SDL numbers F13 to F24 apart from F1 to F12.
    const int function = key >= SDLK_F1 && key <= SDLK_F12    ? key - SDLK_F1 + 1
                         : key >= SDLK_F13 && key <= SDLK_F24 ? key - SDLK_F13 + 13
                                                              : 0;
    // Zero means the key is no function key. The keyCodes run on without the gap in SDL's numbers:
    // F1 is 112, F12 is 123, F13 is 124.
    if (function > 0) {
        const std::string name = Prefixed("F", std::to_string(function));
        return PageKey{name, name, 111 + function, kStandard};
    }
    // SDL's keypad runs from 1 to 9, then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_0) {
        // The remainder brings the last key of the run round to 0: SDLK_KP_9 gives 9, SDLK_KP_0
        // gives 10 % 10 = 0, with keyCodes 105 and 96.
        const int digit = (key - SDLK_KP_1 + 1) % 10;
        const std::string name = std::to_string(digit);
        return PageKey{name, Prefixed("Numpad", name), 96 + digit, kKeypad};
    }
    return std::nullopt;
}

}  // namespace

std::optional<PageKey> PageKeyOf(int key) {
    if (std::optional<PageKey> counted = CountedKey(key)) {
        return counted;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) {
            // The cast holds only for keys whose SDL code is a plain character, as SDLK_SEMICOLON
            // is ';'. A table row for any other key must spell out its domKey.
            const std::string domKey = named.domKey.empty() ? std::string(1, static_cast<char>(key))
                                                            : std::string(named.domKey);
            return PageKey{domKey, std::string(named.code), named.keyCode, named.location};
        }
    }
    return std::nullopt;
}

// A key without a page event is passed over, not taken as the end of the search, so a later key of
// the action can still serve. An action with no keys gives none.
std::optional<PageKey> PageKeyOfAction(const Controls& controls, Action action) {
    for (const int key : controls[action].keys) {
        if (std::optional<PageKey> page = PageKeyOf(key)) {
            return page;
        }
    }
    return std::nullopt;
}

}  // namespace zf
