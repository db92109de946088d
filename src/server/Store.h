#pragma once
// Where the hall of fame keeps its players and their games: one small interface, with
// SQLite (one file, the default) and PostgreSQL (several server processes on one database)
// behind it. Every member may be called from any thread at once. A member that returns has
// made its change lasting: a game it took is on disk before the sender hears of it.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "replay/CalendarDate.h"
#include "replay/ReplayVerifier.h"

namespace zf::server {

// The store cannot be reached or refused a change: the request fails with 503 and nothing
// it was given is lost, since nothing was taken.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Player {
    std::int64_t id = 0;
    std::string name;  // as registered; unique without regard to case
};

enum class GameStatus { Pending, Verified, Refused };

// A game as sent, with what its header says of where it comes from.
struct NewGame {
    std::int64_t player = 0;
    std::vector<std::uint8_t> bytes;  // exactly as sent
    std::string digest;               // SHA-256 of the bytes, in hex: one entry per file
    int rules = 0;
    std::string programVersion;
    std::int64_t played = 0;          // the game's start, seconds since 1970 UTC
    std::int64_t sent = 0;            // when the server took it
    std::optional<CalendarDate> day;  // the date of a daily game; none for every other
};

struct AddedGame {
    std::int64_t id = 0;
    bool existed = false;  // the same file was sent before: id is its first entry
};

// What verification found: the score, wave, frames and seconds are play's own.
struct GameOutcome {
    GameStatus status = GameStatus::Refused;  // Verified or Refused
    std::string reason;                       // why it was refused
    int score = 0;
    int wave = 0;
    std::uint32_t frames = 0;
    std::vector<SecondOfPlay> seconds;
};

struct GameEntry {
    std::int64_t id = 0;
    std::int64_t player = 0;
    std::string name;
    GameStatus status = GameStatus::Pending;
    std::string reason;
    int score = 0;
    int wave = 0;
    std::uint32_t frames = 0;
    int rules = 0;
    std::string programVersion;
    std::int64_t played = 0;
    std::int64_t sent = 0;
    std::optional<CalendarDate> day;
    std::vector<SecondOfPlay> seconds;
};

struct BoardRow {
    int rank = 0;
    std::int64_t id = 0;
    std::string name;
    int score = 0;
    int wave = 0;
    std::uint32_t frames = 0;
    std::int64_t played = 0;
};

struct PendingGame {
    std::int64_t id = 0;
    std::vector<std::uint8_t> bytes;
};

class Store {
  public:
    virtual ~Store() = default;

    // None when the name is taken, without regard to case. secretDigest: the SHA-256 of the
    // player's secret, in hex; the secret itself is never stored.
    virtual std::optional<Player> AddPlayer(const std::string& name,
                                            const std::string& secretDigest, std::int64_t now) = 0;
    virtual std::optional<Player> PlayerBySecret(const std::string& secretDigest) = 0;
    virtual std::optional<Player> PlayerByName(const std::string& name) = 0;
    // The player and every game of theirs; the name is free again.
    virtual void RemovePlayer(std::int64_t player) = 0;

    // Takes a game as pending, or gives the first entry of the same file sent before.
    virtual AddedGame AddGame(const NewGame& game) = 0;
    // The oldest pending game nobody holds (or whose holder's lease ran out before now),
    // leased to owner until leaseUntil; none when there is no such game.
    virtual std::optional<PendingGame> TakePending(const std::string& owner, std::int64_t now,
                                                   std::int64_t leaseUntil) = 0;
    // The verdict on a game taken with TakePending; a change of the board.
    virtual void FinishGame(std::int64_t id, const GameOutcome& outcome) = 0;

    virtual std::optional<GameEntry> Game(std::int64_t id) = 0;
    virtual std::optional<std::vector<std::uint8_t>> GameBytes(std::int64_t id) = 0;
    // Every game of the player, newest sent first.
    virtual std::vector<GameEntry> PlayerGames(std::int64_t player) = 0;
    // The best verified game of each player who has one under these rules, by score, a tie
    // going to fewer frames, then to the one sent first; ranks count from 1 at the top.
    virtual std::vector<BoardRow> Board(int rules, int limit, int offset) = 0;
    // The same for the daily games of one date under these rules: the same start for all.
    virtual std::vector<BoardRow> DailyBoard(int rules, CalendarDate day, int limit,
                                             int offset) = 0;
    // Where a verified game stands on its board: 1 and the number of other players whose
    // best game under the same rules comes before it. None for a game not verified.
    virtual std::optional<int> RankOf(std::int64_t id) = 0;
    // The ids of every verified game, for playing them all again.
    virtual std::vector<std::int64_t> VerifiedGames() = 0;
    // Counts the changes of any board: a board read at one count is stale at another, in
    // every process that shares the store.
    virtual std::int64_t BoardVersion() = 0;
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL; anything else is the path of
// a SQLite file, made when missing. Throws StoreError with a sentence when it cannot be.
std::unique_ptr<Store> OpenStore(const std::string& where);

}  // namespace zf::server
