/*
 * Turns script text into events ordered by frame. The text is cut into lines, each line loses its
 * comment and is split into words, and the words become either an event or an error text. The
 * first bad line ends the parse: its number is put before the error and the events gathered so far
 * are dropped, so a caller finds either events or an error.
 */
#include "InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>

#include "FromChars.h"

namespace zf {

namespace {

// Names match exactly, upper and lower case included. The "unknown key" text in ParseEvent lists
// them again by hand, so a change here needs one there.
constexpr std::array<std::pair<std::string_view, Key>, kKeyCount> kKeyNames{{
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Space", Key::Space},
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"F10", Key::F10},
    {"F11", Key::F11},
    {"F2", Key::F2},
    {"P", Key::P},
    {"Pause", Key::Pause},
    {"Minus", Key::Minus},
    {"Plus", Key::Plus},
    {"M", Key::M},
}};

// Splits at any whitespace, so the carriage return of a CRLF line disappears too. A blank line
// gives no words.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// The number must fill the word: "12x" is refused because stop falls short of end.
template <class T>
bool ParseWhole(const std::string& word, T& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = FromChars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

// The meaning of one line's words, or an error text without the line number.
std::string ParseEvent(const std::vector<std::string>& words, InputEvent& event) {
    // words[0] exists because ParseInputScript skips lines without words.
    if (!ParseWhole(words[0], event.frame) || event.frame < 0) {
        return "frame must be a whole number of 0 or more, not \"" + words[0] + "\"";
    }
    if (words.size() < 2) {
        return "missing action (press, down, up, joyaxis, joybutton or focus)";
    }
    const std::string& action = words[1];
    // Cannot wrap below zero, since fewer than two words returned above. "5 joyaxis 0.5 -1" has
    // four words, so two arguments.
    const std::size_t arguments = words.size() - 2;
    if (action == "press" || action == "down" || action == "up") {
        event.action = action == "press"  ? InputAction::Press
                       : action == "down" ? InputAction::Down
                                          : InputAction::Up;
        if (arguments != 1) {
            return action + " takes one key";
        }
        const auto found = std::find_if(kKeyNames.begin(), kKeyNames.end(),
                                        [&](const auto& entry) { return entry.first == words[2]; });
        if (found == kKeyNames.end()) {
            return "unknown key \"" + words[2] +
                   "\" (keys: Left Right Up Down Space Enter Escape F2 F10 F11 P Pause Minus Plus "
                   "M)";
        }
        event.key = found->second;
        return {};
    }
    if (action == "joyaxis") {
        event.action = InputAction::JoyAxis;
        // The count is tested first, so words[2] and words[3] are read only when present. The
        // negated <= also refuses NaN, which a plain > 1 would let through.
        if (arguments != 2 || !ParseWhole(words[2], event.x) || !ParseWhole(words[3], event.y) ||
            !(std::fabs(event.x) <= 1.0f) || !(std::fabs(event.y) <= 1.0f)) {
            return "joyaxis takes two numbers from -1 to 1";
        }
        return {};
    }
    if (action == "joybutton") {
        event.action = InputAction::JoyButton;
        if (arguments != 1 || !ParseWhole(words[2], event.button) || event.button < 0 ||
            event.button > 2) {
            return "joybutton takes a button 0, 1 or 2";
        }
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
        // The smaller value matters when the last line has no newline: for "b", end is 1 and end +
        // 1 would pass the end of the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank and comment lines are skipped, so errors give the line number in
        // the file.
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
    // ScriptPlayer stops at the first event of a later frame, so it needs this order. The sort is
    // stable to keep script order within a frame.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace zf
