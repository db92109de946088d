#pragma once
// The keyboard events the page's touch controls send for the keys the player bound. SDL in a
// browser takes a key's label from an event's keyCode (with its location for the right-hand
// modifiers and the keypad) and drops an event whose code names no key it knows, so each
// event carries all of them, as a US keyboard sends them.

#include <optional>
#include <string>

#include "platform/Controls.h"

namespace zf {

// The fields of a browser's KeyboardEvent.
struct PageKey {
    std::string key;   // "w", " ", "ArrowLeft"
    std::string code;  // "KeyW", "Space", "ArrowLeft"
    int keyCode = 0;
    int location = 0;  // 0 standard, 1 left, 2 right, 3 keypad
    bool operator==(const PageKey&) const = default;
};

// The event for a key, by its SDL key code; none for a key no browser hands the game.
std::optional<PageKey> PageKeyOf(int key);
// What a touch control of the action presses: the first of its keys a page can send. None
// for an action with no such key (bound only to pad buttons), whose control presses nothing.
std::optional<PageKey> PageKeyOfAction(const Controls& controls, Action action);

}  // namespace zf
