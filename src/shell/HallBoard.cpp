/*
 * Builds the GET requests for boards, replays and a player's games, and reads the board and games
 * replies into plain values. Both readers ask ReplyProblem first and parse the body only when it
 * returns an empty line. Board entries are then checked one at a time, so a bad one is dropped
 * while the rest of the board stands. The id of an entry that passed can go straight into
 * ReplayRequest, because it holds nothing but digits.
 */
#include "shell/HallBoard.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "shell/FlatJson.h"
#include "shell/HallAnswers.h"
#include "shell/HallOfFameFile.h"

namespace zf {
namespace {

constexpr int kBoardTimeoutMs = 10000;
constexpr int kReplayTimeoutMs = 20000;
constexpr std::size_t kLargestBoard = 256u << 10u;
constexpr std::size_t kLargestReplay = 4u << 20u;
constexpr std::size_t kLineLength = 38;

HttpRequest Get(std::string url, int timeoutMs, std::size_t largest) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutMs = timeoutMs;
    request.maxReplyBytes = largest;
    return request;
}

bool AllDigits(const std::string& text) {
    // all_of is true for an empty range, so the empty text needs its own test.
    return !text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

std::optional<int> Number(const std::map<std::string, std::string>& fields, const char* name) {
    const auto at = fields.find(name);
    if (at == fields.end()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = at->second.data() + at->second.size();
    const auto [stop, error] = std::from_chars(at->second.data(), end, value);
    // stop must reach the end, so "12.5" is refused rather than read as 12. A number too big for
    // an int fails through error.
    if (error != std::errc{} || stop != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<BoardEntry> EntryOf(const std::map<std::string, std::string>& fields) {
    const std::optional<int> rank = Number(fields, "rank");
    const std::optional<int> score = Number(fields, "score");
    const std::optional<int> wave = Number(fields, "wave");
    const auto id = fields.find("id");
    const auto name = fields.find("name");
    if (!rank || !score || !wave || id == fields.end() || !AllDigits(id->second) ||
        name == fields.end()) {
        return std::nullopt;
    }
    // A name that comes out longer than 12 characters is cut to 9 and three dots, so it fits the
    // length a player's own name may have.
    return BoardEntry{*rank, id->second, OverlayText(name->second, kMostNameLength), *score, *wave};
}

// Every byte but a letter, a digit, . - or _ as %XX, so a name stays one part of the path.
std::string PathPart(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (std::isalnum(code) != 0 || c == '.' || c == '-' || c == '_') {
            out += c;
        } else {
            out += '%';
            // The high four bits pick the first hex digit and the low four the second: a space,
            // 0x20, becomes %20. The cast to unsigned char keeps a byte above 0x7F from giving a
            // negative index.
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        }
    }
    return out;
}

}  // namespace

HttpRequest BoardRequest(const std::string& base, int rules, int limit) {
    return Get(
        base + "/api/board?rules=" + std::to_string(rules) + "&limit=" + std::to_string(limit),
        kBoardTimeoutMs, kLargestBoard);
}

HttpRequest DayBoardRequest(const std::string& base, const std::string& day) {
    // The day goes in unescaped, so callers must pass a plain date as in the header's example.
    return Get(base + "/api/board?day=" + day, kBoardTimeoutMs, kLargestBoard);
}

HttpRequest ReplayRequest(const std::string& base, const std::string& id) {
    return Get(base + "/api/games/" + id + "/replay", kReplayTimeoutMs, kLargestReplay);
}

HttpRequest PlayerGamesRequest(const std::string& base, const std::string& name) {
    return Get(base + "/api/players/" + PathPart(name) + "/games", kBoardTimeoutMs, kLargestBoard);
}

std::string ReplyProblem(const HttpReply& reply) {
    // A failed request is told first, whatever status the reply holds.
    if (reply.failure != HttpFailure::None) {
        return OverlayText("OFFLINE: " + reply.error, kLineLength);
    }
    if (reply.status == 200) {
        return {};
    }
    if (reply.status == 404) {
        return "THE HALL OF FAME HAS NONE OF THAT";
    }
    return OverlayText("THE HALL OF FAME SAID " + std::to_string(reply.status), kLineLength);
}

BoardRead ReadBoard(const HttpReply& reply) {
    BoardRead read;
    read.problem = ReplyProblem(reply);
    if (!read.problem.empty()) {
        return read;
    }
    const std::string text(reply.body.begin(), reply.body.end());
    const std::optional<JsonList> list = ReadJsonList(text, "entries");
    if (!list) {
        read.problem = "THE HALL OF FAME ANSWERED NONSENSE";
        return read;
    }
    for (const auto& fields : *list) {
        // Skipped entries leave problem empty, so a board can count as read and still have no
        // entries.
        if (std::optional<BoardEntry> entry = EntryOf(fields)) {
            read.entries.push_back(std::move(*entry));
        }
    }
    return read;
}

std::optional<int> BestOfPlayerGames(const HttpReply& reply) {
    if (!ReplyProblem(reply).empty()) {
        return std::nullopt;
    }
    // The temporary string lives until the end of this statement, and the list holds strings of
    // its own, so nothing points into the temporary afterwards.
    const std::optional<JsonList> games =
        ReadJsonList(std::string(reply.body.begin(), reply.body.end()), "games");
    std::optional<int> best;
    for (const auto& game : games.value_or(JsonList{})) {
        const auto status = game.find("status");
        const std::optional<int> score = Number(game, "score");
        // With verified 300, pending 900 and verified 500, best goes to 300 and then 500. A game
        // whose score Number refuses is passed over.
        if (status != game.end() && status->second == "verified" && score &&
            (!best || *score > *best)) {
            best = score;
        }
    }
    return best;
}

}  // namespace zf
