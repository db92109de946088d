/*
 * Reads the player's key and button bindings from text lines, repairs them and writes them back.
 * Each line is laid over the defaults by ReadEntry; then SettleClashes leaves each code with one
 * action per half, and GiveMenusTheirKeys refills menu actions that lost their last key. That
 * order matters, since the refill relies on clashes being settled. Problems are gathered as
 * sentences on the way, and reading goes on after each. Keys and buttons share the same code
 * through the two entries of kHalves.
 */
#include "shell/ControlsFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "shell/SettingsLikeFile.h"

namespace zf {

namespace {

constexpr const char* kControlsFile = "zf.keys";
constexpr std::string_view kPadPrefix = "Pad ";
// More lines than a file of ours has: the rest of a longer file is not read.
constexpr int kMostLines = 4 * kActionCount;

using Codes = std::vector<int> ActionBinding::*;

// The two halves of the file: keys, and the pad's buttons.
struct Half {
    // Points at the keys or the buttons member of an ActionBinding, so that one function can work
    // on either list.
    Codes codes;
    std::string_view prefix;
    std::string_view noun;  // "key" or "button"
    std::string (*name)(int code);
    std::optional<int> (*parse)(std::string_view name);
};
// The order is fixed: ReadEntry picks index 0 for keys and 1 for the pad, and GiveMenusTheirKeys
// takes index 0 as the keys.
const std::array<Half, 2> kHalves{{
    {&ActionBinding::keys, "", "key", KeyName, KeyFromName},
    {&ActionBinding::buttons, kPadPrefix, "button", PadButtonName, PadButtonFromName},
}};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char may hold, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<Action> ActionNamed(std::string_view name) {
    for (int index = 0; index < kActionCount; ++index) {
        if (SameText(ActionName(static_cast<Action>(index)), name)) {
            return static_cast<Action>(index);
        }
    }
    return std::nullopt;
}

// Appended piece by piece: GCC 12 wrongly warns of overlapping copies in "\"" + text.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// The codes of a comma-separated list, or what is wrong with it.
std::string ParseCodes(std::string_view list, const Half& half, std::vector<int>& codes) {
    codes.clear();
    // A blank list is valid and means no binding. A blank between two commas is not let through
    // here but goes to parse as a name.
    if (Trimmed(list).empty()) {
        return {};
    }
    for (;;) {
        // Without a comma the position is npos, and substr then takes the whole rest as the last
        // name.
        const std::size_t comma = list.find(',');
        const std::string_view name = Trimmed(list.substr(0, comma));
        const std::optional<int> code = half.parse(name);
        if (!code) {
            return "no " + std::string(half.noun) + " is called " + Quoted(name);
        }
        // Only the key half is checked, because a pad button's code may happen to be the same
        // number.
        if (*code == kF1KeyCode && half.codes == &ActionBinding::keys) {
            return "F1 opens the controls and is not bound";
        }
        // Repeats are dropped before the limit is checked, so "a, a, b, x" counts as three
        // buttons. The message below spells the limit out and has to change along with
        // kMostBindings.
        if (std::find(codes.begin(), codes.end(), *code) == codes.end()) {
            codes.push_back(*code);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    if (codes.size() > static_cast<std::size_t>(kMostBindings)) {
        return "more than three " + std::string(half.noun) + "s";
    }
    return {};
}

// Starts from the defaults, so an action no line mentions keeps its own bindings.
struct Reading {
    ReadControlsResult result{DefaultControls(), {}};
    // Per half, the actions in the order the file gave them.
    std::array<std::vector<Action>, 2> given;
};

// Takes one line in, or reports it and leaves the action's bindings as they were. "pad fire = a"
// picks the pad half, loses its prefix and sets the buttons of Fire.
void ReadEntry(Reading& reading, int number, std::string_view line) {
    auto problem = [&](const std::string& what) {
        reading.result.problems.push_back("zf.keys line " + std::to_string(number) + ": " + what);
    };
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        problem("not ACTION = KEYS; the line is ignored");
        return;
    }
    std::string_view name = Trimmed(line.substr(0, equals));
    // The prefix includes its space, so a bare "Pad" is looked up as an action of the key half.
    const std::size_t halfIndex = SameText(name.substr(0, kPadPrefix.size()), kPadPrefix) ? 1 : 0;
    const Half& half = kHalves[halfIndex];
    name = Trimmed(name.substr(half.prefix.size()));
    const std::optional<Action> action = ActionNamed(name);
    if (!action) {
        problem("no action is called " + Quoted(name) + "; the line is ignored");
        return;
    }
    std::vector<Action>& given = reading.given[halfIndex];
    const std::string who = std::string(half.prefix) + std::string(ActionName(*action));
    // Only accepted lines are recorded in given, so after a line with a bad key a later line for
    // the same action still counts.
    if (std::find(given.begin(), given.end(), *action) != given.end()) {
        problem(who + " was given before; the line is ignored");
        return;
    }
    std::vector<int> codes;
    std::string wrong = ParseCodes(line.substr(equals + 1), half, codes);
    // Buttons may be left empty, and so may the keys of actions the menus do not need.
    if (wrong.empty() && codes.empty() && halfIndex == 0 && NeedsAKey(*action)) {
        wrong = "an action the menus need has no key";
    }
    if (!wrong.empty()) {
        problem(wrong + "; " + who + " keeps its default");
        return;
    }
    reading.result.controls[*action].*half.codes = std::move(codes);
    given.push_back(*action);
}

// Who keeps a key two actions were given: the actions the file named, those the menus need
// first, then the rest.
std::vector<Action> ClaimOrder(const std::vector<Action>& given) {
    std::vector<Action> order = given;
    // Stable, so file order holds within both groups: with Fire written before Select, Select
    // still claims first. Actions not named in the file follow in enum order, so a default key
    // gives way to one the player wrote.
    std::stable_partition(order.begin(), order.end(), NeedsAKey);
    for (int index = 0; index < kActionCount; ++index) {
        const auto action = static_cast<Action>(index);
        if (std::find(order.begin(), order.end(), action) == order.end()) {
            order.push_back(action);
        }
    }
    return order;
}

// Changes only the losing action; to is there for the message, and the caller sees to it that it
// holds the code.
void TakeAway(Controls& controls, const Half& half, Action from, int code,
              std::vector<std::string>& problems, Action to) {
    std::vector<int>& codes = controls[from].*half.codes;
    codes.erase(std::remove(codes.begin(), codes.end(), code), codes.end());
    problems.push_back("zf.keys: " + half.name(code) + " is given to " +
                       std::string(ActionName(to)) + " and " + std::string(ActionName(from)) +
                       "; " + std::string(ActionName(to)) + " keeps it");
}

void SettleClashes(Controls& controls, const Half& half, const std::vector<Action>& given,
                   std::vector<std::string>& problems) {
    std::vector<std::pair<int, Action>> claimed;
    for (const Action action : ClaimOrder(given)) {
        // Loops over a copy, because TakeAway erases from the list itself.
        for (const int code : std::vector<int>(controls[action].*half.codes)) {
            const auto owner = std::find_if(claimed.begin(), claimed.end(),
                                            [&](const auto& claim) { return claim.first == code; });
            if (owner != claimed.end()) {
                TakeAway(controls, half, action, code, problems, owner->second);
            } else {
                claimed.emplace_back(code, action);
            }
        }
    }
}

// An action the menus need, left with no key by the clashes, takes its own keys back. Their
// default keys differ, so this ends within one round per such action.
void GiveMenusTheirKeys(Controls& controls, std::vector<std::string>& problems) {
    const Controls defaults = DefaultControls();
    // Taking a key back can empty another action the menus need, perhaps one this round has
    // already passed, so rounds go on until one changes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (int index = 0; index < kActionCount; ++index) {
            const auto action = static_cast<Action>(index);
            if (!NeedsAKey(action) || !controls[action].keys.empty()) {
                continue;
            }
            for (const int code : defaults[action].keys) {
                // Asked while this action still has no keys, so the holder is a different action.
                // With the clashes settled there is at most one holder to take the key from.
                if (const std::optional<Action> holder =
                        ActionOf(controls, {PhysicalPress::Kind::Key, code})) {
                    TakeAway(controls, kHalves[0], *holder, code, problems, action);
                }
            }
            controls[action].keys = defaults[action].keys;
            changed = true;
        }
    }
}

}  // namespace

ReadControlsResult ReadControls(std::span<const std::string> lines) {
    Reading reading;
    int number = 0;
    for (const std::string& line : lines) {
        // Blank lines are counted too, so the numbers in the messages match the file.
        ++number;
        if (!Trimmed(line).empty()) {
            ReadEntry(reading, number, line);
        }
    }
    for (std::size_t half = 0; half < kHalves.size(); ++half) {
        SettleClashes(reading.result.controls, kHalves[half], reading.given[half],
                      reading.result.problems);
    }
    GiveMenusTheirKeys(reading.result.controls, reading.result.problems);
    // A member is not moved out on return by itself; without the move the controls and problems
    // would be copied.
    return std::move(reading.result);
}

std::vector<std::string> ControlsLines(const Controls& controls) {
    std::vector<std::string> lines;
    for (const Half& half : kHalves) {
        for (int index = 0; index < kActionCount; ++index) {
            const auto action = static_cast<Action>(index);
            // An action without codes still gets its line, "Pad Fire =", because a missing line
            // would bring its defaults back at the next read.
            std::string line = std::string(half.prefix) + std::string(ActionName(action)) + " =";
            const char* separator = " ";
            for (const int code : controls[action].*half.codes) {
                line += separator + half.name(code);
                separator = ", ";
            }
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

ReadControlsResult ReadControlsFile(const std::string& dataDirectory) {
    TextFilePtr file = OpenFile(PathInDir(dataDirectory, kControlsFile));
    if (file == nullptr) {
        return {DefaultControls(), {}};
    }
    std::vector<std::string> lines;
    for (int number = 0; number < kMostLines; ++number) {
        // Asks for the full number of lines whatever the file's length; ReadControls skips the
        // blank ones.
        lines.push_back(ReadLine(*file));
    }
    CloseFile(std::move(file));
    return ReadControls(lines);
}

Controls LoadControls(const std::string& dataDirectory) {
    // Done here and not in ReadControlsFile, which leaves the folder as it is.
    RemoveStaleTemporaries(PathInDir(dataDirectory, kControlsFile));
    ReadControlsResult read = ReadControlsFile(dataDirectory);
    for (const std::string& problem : read.problems) {
        ReportProblem("zentaflorix: " + problem);
    }
    return std::move(read.controls);
}

void SaveControls(const std::string& dataDirectory, const Controls& controls) {
    const std::string path = PathInDir(dataDirectory, kControlsFile);
    if (!SaveLines(path, ControlsLines(controls))) {
        ReportProblem("zentaflorix: cannot write controls file " + path);
    }
}

}  // namespace zf
