#pragma once
// zf.hof in the data directory: where finished games are sent and under which name. Three
// lines that a packager or a test can write by hand, in any order:
//   server = URL      (http:// or https://; empty for none)
//   name = NAME       (1 to 12 letters, digits, spaces, . - or _; empty for none yet)
//   send = on         (or off: whether every finished game is sent)
// Without the file: the server the build names, or else on a page the server the page came
// from (none on the desktop unless the build names one), no name, and nothing sent.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zf {

inline constexpr std::size_t kMostNameLength = 12;
inline constexpr std::size_t kMostServerLength = 200;

struct HallOfFameSettings {
    std::string server;
    std::string name;
    bool send = false;
    bool operator==(const HallOfFameSettings&) const = default;
};

// What a missing file stands for: the default server, no name, nothing sent.
HallOfFameSettings DefaultHallOfFame();
// The server sent to unless zf.hof names one: the build's, or else the page's own origin when
// it is an address the game can send to (a page served by a hall of fame sends to it).
std::string DefaultHallOfFameServer(std::string_view built, std::string_view pageOrigin);
// A name the board can show in the game's font.
bool IsPlayerName(std::string_view name);
// An address the game can send to: http:// or https://, a host, no spaces.
bool IsServerAddress(std::string_view address);
// The address the way requests build on it: without a trailing slash, and only when it is a
// plain http or https address with nothing in it that could change what is asked of whom.
std::optional<std::string> ServerBase(const std::string& server);

// The file read line by line: a line that is damaged (not KEY = VALUE, an unknown key, a
// bad value, a key given twice) keeps that setting's default and names itself in problems.
struct ReadHallOfFameResult {
    HallOfFameSettings settings;
    std::vector<std::string> problems;  // "line 2: ..."
};
ReadHallOfFameResult ReadHallOfFame(std::span<const std::string> lines);
std::vector<std::string> HallOfFameLines(const HallOfFameSettings& settings);

// A damaged file says so in one message and keeps its defaults where it is damaged.
HallOfFameSettings LoadHallOfFame(const std::string& dataDirectory);
// A save that fails says so and play goes on: only the choice is not kept.
void SaveHallOfFame(const std::string& dataDirectory, const HallOfFameSettings& settings);

}  // namespace zf
