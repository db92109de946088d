#pragma once
// The hall of fame's boards as the game asks for them and reads them: the board of this
// program's rules and the day's board, each a list of entries, and the replay of one entry.
// Names come from outside: an entry keeps them only in the font's capitals, cut to a name's
// length, and an entry whose id is not a plain number is left out, so that no answer can
// change what a later request asks for.

#include <optional>
#include <string>
#include <vector>

#include "platform/Network.h"

namespace zf {

struct BoardEntry {
    int rank = 0;
    std::string id;  // digits only
    std::string name;
    int score = 0;
    int wave = 0;
    bool operator==(const BoardEntry&) const = default;
};

// A board read, or the one line that says why there is none.
struct BoardRead {
    std::vector<BoardEntry> entries;
    std::string problem;  // empty when read
};

// Requests against a server base address (ServerBase): the best `limit` games of the rules,
// the board of one day ("2027-01-04"), and one game's replay.
HttpRequest BoardRequest(const std::string& base, int rules, int limit);
HttpRequest DayBoardRequest(const std::string& base, const std::string& day);
HttpRequest ReplayRequest(const std::string& base, const std::string& id);
// The games of one player, the name written safely into the address.
HttpRequest PlayerGamesRequest(const std::string& base, const std::string& name);

BoardRead ReadBoard(const HttpReply& reply);
// The best verified score among a player's games; none when there is none or no answer.
std::optional<int> BestOfPlayerGames(const HttpReply& reply);
// Why a reply to any of the requests above is not what was asked for, in one line for the
// screen; empty for a 200.
std::string ReplyProblem(const HttpReply& reply);

}  // namespace zf
