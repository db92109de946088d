#include "InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

#include "FromChars.h"

namespace zf {

namespace {

std::vector<std::string> Words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

template <class T>
bool ParseWhole(const std::string& word, T& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = FromChars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

// The meaning of one line's words, or an error text without the line number.
std::string ParseEvent(const std::vector<std::string>& words, InputEvent& event) {
    if (!ParseWhole(words[0], event.frame) || event.frame < 0) {
        return "frame must be a whole number of 0 or more, not \"" + words[0] + "\"";
    }
    if (words.size() < 2) {
        return "missing action (press, down, up, joyaxis, joybutton or focus)";
    }
    const std::string& action = words[1];
    const std::size_t arguments = words.size() - 2;
    if (action == "press" || action == "down" || action == "up") {
        event.action = action == "press"  ? InputAction::Press
                       : action == "down" ? InputAction::Down
                                          : InputAction::Up;
        if (arguments == 0) {
            return action + " takes one key";
        }
        // A key's name may have spaces in it: "Left Ctrl", "Keypad Enter".
        std::string name = words[2];
        for (std::size_t word = 3; word < words.size(); ++word) {
            name += " " + words[word];
        }
        const std::optional<int> code = KeyFromName(name);
        if (!code) {
            return "unknown key \"" + name +
                   "\" (keys by SDL's names: Left, Space, D, Return, F1...)";
        }
        event.keyCode = *code;
        return {};
    }
    if (action == "joyaxis") {
        event.action = InputAction::JoyAxis;
        if (arguments != 2 || !ParseWhole(words[2], event.x) || !ParseWhole(words[3], event.y) ||
            !(std::fabs(event.x) <= 1.0f) || !(std::fabs(event.y) <= 1.0f)) {
            return "joyaxis takes two numbers from -1 to 1";
        }
        return {};
    }
    if (action == "joybutton") {
        event.action = InputAction::JoyButton;
        const std::optional<int> named =
            arguments == 1 ? PadButtonFromName(words[2]) : std::nullopt;
        if (named) {
            event.button = *named;
            return {};
        }
        if (arguments != 1 || !ParseWhole(words[2], event.button) || event.button < 0 ||
            event.button > 2) {
            return "joybutton takes a button 0, 1 or 2 (A, B, X) or a pad button's name";
        }
        event.button = PadFaceButton(event.button);
        return {};
    }
    if (action == "focus") {
        event.action = InputAction::FocusLost;
        if (arguments != 1 || words[2] != "lost") {
            return "focus takes \"lost\"";
        }
        return {};
    }
    return "unknown action \"" + action + "\" (press, down, up, joyaxis, joybutton or focus)";
}

}  // namespace

InputScript ParseInputScript(std::string_view text) {
    InputScript script;
    long lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            continue;
        }
        InputEvent event;
        if (std::string error = ParseEvent(words, event); !error.empty()) {
            script.events.clear();
            script.error = "line " + std::to_string(lineNumber) + ": " + error;
            return script;
        }
        script.events.push_back(event);
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace zf
