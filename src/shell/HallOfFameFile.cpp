/*
 * Reads, checks and writes the three settings that say where finished games go. Loading starts
 * from the defaults and lays each good line over them; a missing line leaves its default, and a
 * damaged one also adds a problem, which LoadHallOfFame joins with the others into one message.
 * Saving writes the same KEY = VALUE lines that loading takes. Addresses are checked twice:
 * IsServerAddress decides what the settings may hold, and ServerBase, stricter about characters,
 * decides what a request may be built on.
 */
#include "shell/HallOfFameFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/PageOrigin.h"
#include "shell/SettingsLikeFile.h"

namespace zf {

namespace {

constexpr const char* kHallOfFameFile = "zf.hof";
// More lines than a file of ours has: the rest of a longer file is not read.
constexpr int kMostLines = 16;

enum class Setting { Server, Name, Send };
// Keys must be lowercase here: SettingNamed lowers only the key from the file, so an entry with a
// capital would never match.
constexpr std::array<std::pair<std::string_view, Setting>, 3> kSettings{{
    {"server", Setting::Server},
    {"name", Setting::Name},
    {"send", Setting::Send},
}};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // For "  on " the first kept index is 2 and the last is 3, so 3 - 2 + 1 = 2 characters remain.
    // Blank text has returned by now, since substr would throw on npos.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::optional<Setting> SettingNamed(std::string_view key) {
    const std::string lower = Lowercase(key);
    for (const auto& [name, setting] : kSettings) {
        if (name == lower) {
            return setting;
        }
    }
    return std::nullopt;
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '.' || c == '-' || c == '_';
}

// What is wrong with the value for the setting, empty when it is taken.
std::string TakeValue(HallOfFameSettings& settings, Setting setting, std::string_view value) {
    switch (setting) {
        case Setting::Server:
            // An empty server or name is taken and means none, while an empty send is refused,
            // being neither on nor off.
            if (!value.empty() && !IsServerAddress(value)) {
                return "the server is not an http:// or https:// address";
            }
            settings.server = value;
            return {};
        case Setting::Name:
            if (!value.empty() && !IsPlayerName(value)) {
                return "a name is 1 to 12 letters, digits, spaces, . - or _";
            }
            settings.name = value;
            return {};
        case Setting::Send: {
            const std::string lower = Lowercase(value);
            if (lower != "on" && lower != "off") {
                return "send is on or off";
            }
            settings.send = lower == "on";
            return {};
        }
    }
    return {};
}

std::string ReadEntry(HallOfFameSettings& settings, std::vector<Setting>& given,
                      std::string_view line) {
    // The first = divides the line, so a value may hold more of them: "x = a=b" has the key x and
    // the value a=b.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return "it is not KEY = VALUE";
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::optional<Setting> setting = SettingNamed(key);
    if (!setting) {
        return "no setting is called \"" + std::string(key) + "\"";
    }
    if (std::find(given.begin(), given.end(), *setting) != given.end()) {
        return std::string(key) + " is given twice; the first is kept";
    }
    // Noted before the value is checked, so a key with a bad first value counts as given, and a
    // later line with the same key is refused too.
    given.push_back(*setting);
    // The value is tried on a copy, so a refused line leaves the settings as they were.
    HallOfFameSettings read = settings;
    const std::string wrong = TakeValue(read, *setting, Trimmed(line.substr(equals + 1)));
    if (wrong.empty()) {
        settings = std::move(read);
    }
    return wrong;
}

}  // namespace

HallOfFameSettings DefaultHallOfFame() {
    HallOfFameSettings settings;
    settings.server = DefaultHallOfFameServer(ZF_HALL_OF_FAME_SERVER, PageOrigin());
    return settings;
}

std::string DefaultHallOfFameServer(std::string_view built, std::string_view pageOrigin) {
    // The build's address wins without a check. With none built, a page origin that
    // IsServerAddress refuses gives the empty string.
    if (!built.empty() || !IsServerAddress(pageOrigin)) {
        return std::string(built);
    }
    return std::string(pageOrigin);
}

bool IsPlayerName(std::string_view name) {
    return !name.empty() && name.size() <= kMostNameLength &&
           std::all_of(name.begin(), name.end(), IsNameCharacter);
}

std::optional<std::string> ServerBase(const std::string& server) {
    if (!server.starts_with("http://") && !server.starts_with("https://")) {
        return std::nullopt;
    }
    bool plain = std::all_of(server.begin(), server.end(), [](char c) {
        auto code = static_cast<unsigned char>(c);
        return code > 0x20 && code < 0x7F && c != '?' && c != '#' && c != '@' && c != '\\';
    });
    if (!plain) {
        return std::nullopt;
    }
    std::string base = server;
    // Requests append "/api/...", so a slash kept here would be doubled.
    while (base.ends_with('/')) {
        base.pop_back();
    }
    return base;
}

bool IsServerAddress(std::string_view address) {
    const std::size_t scheme = address.rfind("https://", 0) == 0  ? 8
                               : address.rfind("http://", 0) == 0 ? 7
                                                                  : 0;
    return scheme > 0 && address.size() > scheme && address.size() <= kMostServerLength &&
           address[scheme] != '/' &&
           std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

ReadHallOfFameResult ReadHallOfFame(std::span<const std::string> lines) {
    ReadHallOfFameResult result{DefaultHallOfFame(), {}};
    std::vector<Setting> given;
    int number = 0;
    for (const std::string& line : lines) {
        // Counted before blank lines are skipped, so the number in a problem matches the line in
        // the file.
        ++number;
        if (Trimmed(line).empty()) {
            continue;
        }
        const std::string wrong = ReadEntry(result.settings, given, line);
        if (!wrong.empty()) {
            result.problems.push_back("line " + std::to_string(number) + ": " + wrong);
        }
    }
    return result;
}

std::vector<std::string> HallOfFameLines(const HallOfFameSettings& settings) {
    // An empty server is written too, and when read back it overrides the default: once saved,
    // none stays none.
    return {"server = " + settings.server, "name = " + settings.name,
            std::string("send = ") + (settings.send ? "on" : "off")};
}

HallOfFameSettings LoadHallOfFame(const std::string& dataDirectory) {
    const std::string path = PathInDir(dataDirectory, kHallOfFameFile);
    RemoveStaleTemporaries(path);
    TextFilePtr file = OpenFile(path);
    // A file that does not open gives the defaults without a message; only damaged lines are
    // reported.
    if (file == nullptr) {
        return DefaultHallOfFame();
    }
    std::vector<std::string> lines;
    for (int number = 0; number < kMostLines; ++number) {
        lines.push_back(ReadLine(*file));
    }
    CloseFile(std::move(file));
    ReadHallOfFameResult read = ReadHallOfFame(lines);
    if (!read.problems.empty()) {
        std::string message = "zentaflorix: " + path + " is damaged (";
        for (std::size_t i = 0; i < read.problems.size(); ++i) {
            message += (i > 0 ? "; " : "") + read.problems[i];
        }
        ReportProblem(message + "): those lines keep their defaults");
    }
    return std::move(read.settings);
}

void SaveHallOfFame(const std::string& dataDirectory, const HallOfFameSettings& settings) {
    const std::string path = PathInDir(dataDirectory, kHallOfFameFile);
    if (!SaveLines(path, HallOfFameLines(settings))) {
        ReportProblem("zentaflorix: cannot write hall of fame file " + path);
    }
}

}  // namespace zf
