/*
 * Keeps players, their games and the boards in a SQLite file. A game enters as pending, is taken
 * by a verifier for a limited time, and gets a verdict that decides whether the boards list it.
 * Each call borrows a connection from a pool, so calls on several threads don't share one; the
 * pool's mutex guards only the list of idle connections. Changes that touch what a board shows
 * raise a counter in the same transaction. The status numbers in the SQL, StatusCode and StatusOf
 * must agree.
 */
#include "server/SqliteStore.h"

#include <mutex>
#include <vector>

#include "server/SecondsBlob.h"
#include "server/Sqlite.h"

namespace zf::server {
namespace {

// Names are letters, digits and a few signs of ASCII, so folding ASCII is folding the case.
std::string NameKey(const std::string& name) {
    // AddPlayer stores this key and PlayerByName looks it up, so "Zed" and "zed" are one name.
    // Folding differently would lose touch with the keys already in the file.
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

// Runs each time a store is made, so every statement must do no harm when repeated. The UNIQUE
// columns do real work: AddPlayer and AddGame find duplicates through them, not by looking first.
// A new game's status defaults to 0, pending.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    secret_digest TEXT NOT NULL UNIQUE,
    created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS games (
    id INTEGER PRIMARY KEY,
    player INTEGER NOT NULL REFERENCES players(id),
    digest TEXT NOT NULL UNIQUE,
    bytes BLOB NOT NULL,
    rules INTEGER NOT NULL,
    program_version TEXT NOT NULL,
    played INTEGER NOT NULL,
    sent INTEGER NOT NULL,
    status INTEGER NOT NULL DEFAULT 0,
    reason TEXT NOT NULL DEFAULT '',
    score INTEGER NOT NULL DEFAULT 0,
    wave INTEGER NOT NULL DEFAULT 0,
    frames INTEGER NOT NULL DEFAULT 0,
    seconds BLOB,
    lease_owner TEXT,
    lease_until INTEGER,
    day TEXT
);
CREATE INDEX IF NOT EXISTS games_board ON games (rules, status, player, score DESC, frames, sent, id);
CREATE INDEX IF NOT EXISTS games_pending ON games (status, id);
CREATE INDEX IF NOT EXISTS games_player ON games (player, sent);
CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO counters VALUES ('board', 0);
)";

// The daily board's index, made once the games have a day: a database of an older server
// gains the column first.
constexpr const char* kDailyIndex =
    "CREATE INDEX IF NOT EXISTS games_daily ON games (day, rules, status, player, score DESC, "
    "frames, sent, id) WHERE day IS NOT NULL";

bool HasColumn(SqliteConnection& connection, const char* table, const std::string& column) {
    SqliteStatement query(connection, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
    query.Bind(1, std::string(table)).Bind(2, column);
    return query.Step();
}

// Brings a database of an older server up to these tables, keeping all it holds.
void UpdateSchema(SqliteConnection& connection) {
    connection.Execute(kSchema);
    // CREATE TABLE IF NOT EXISTS leaves an existing games table as it was, so the column has to be
    // looked for and added by itself.
    if (!HasColumn(connection, "games", "day")) {
        connection.Execute("ALTER TABLE games ADD COLUMN day TEXT");
    }
    connection.Execute(kDailyIndex);
}

// The status as a number in the file: the order of GameStatus.
std::int64_t StatusCode(GameStatus status) {
    // These numbers are stored, and the queries below spell them out (0 pending, 1 verified), so
    // reordering the enum would change the meaning of existing rows.
    return static_cast<std::int64_t>(status);
}

GameStatus StatusOf(std::int64_t code) {
    switch (code) {
        case 1:
            return GameStatus::Verified;
        case 2:
            return GameStatus::Refused;
        // A number that isn't known reads as pending.
        default:
            return GameStatus::Pending;
    }
}

// ReadEntry reads these columns by position, so a change of order here must be made there too. The
// space at the end lets a WHERE follow.
constexpr const char* kEntryColumns =
    "SELECT g.id, g.player, p.name, g.status, g.reason, g.score, g.wave, g.frames, g.rules, "
    "g.program_version, g.played, g.sent, g.seconds, g.day FROM games g JOIN players p ON "
    "p.id = g.player ";

GameEntry ReadEntry(const SqliteStatement& row) {
    GameEntry entry;
    entry.id = row.Int(0);
    entry.player = row.Int(1);
    entry.name = row.Text(2);
    entry.status = StatusOf(row.Int(3));
    entry.reason = row.Text(4);
    entry.score = static_cast<int>(row.Int(5));
    entry.wave = static_cast<int>(row.Int(6));
    entry.frames = static_cast<std::uint32_t>(row.Int(7));
    entry.rules = static_cast<int>(row.Int(8));
    entry.programVersion = row.Text(9);
    entry.played = row.Int(10);
    entry.sent = row.Int(11);
    // seconds is NULL until a verdict is stored; Blob then gives an empty vector to decode.
    entry.seconds = DecodeSeconds(row.Blob(12));
    if (!row.IsNull(13)) {
        entry.day = ParseCalendarDate(row.Text(13));
    }
    return entry;
}

// Kept as constants because SqliteConnection caches statements by pointer: c_str() of these gives
// the same address on each call, where a string built per call would not.
const std::string kGameById = std::string(kEntryColumns) + "WHERE g.id = ?1";
const std::string kGamesOfPlayer =
    std::string(kEntryColumns) + "WHERE g.player = ?1 ORDER BY g.sent DESC, g.id DESC";

// The best verified game of each player among the games where says, then the best of
// those; ?1 is the rules, ?2 and ?3 the limit and offset, ?4 the day of a daily board.
std::string BestOfEach(const char* where) {
    // Numbers each player's games from best to worst and keeps number 1. Games of 900 and 700 by
    // one player and 800 by another give two rows, 900 then 800. A tie goes to fewer frames, then
    // the earlier sent, then the lower id, so the order is total and pages don't overlap on an
    // unchanged board. where is glued to the inner condition and must begin with " AND" or be
    // empty.
    return std::string(
               "WITH best AS (SELECT id, player, score, wave, frames, played, sent, "
               "ROW_NUMBER() OVER (PARTITION BY player ORDER BY score DESC, frames, "
               "sent, id) AS n FROM games WHERE rules = ?1 AND status = 1") +
           where +
           ") SELECT b.id, p.name, b.score, b.wave, b.frames, b.played FROM best b JOIN "
           "players p ON p.id = b.player WHERE b.n = 1 ORDER BY b.score DESC, b.frames, "
           "b.sent, b.id LIMIT ?2 OFFSET ?3";
}

const std::string kBoard = BestOfEach("");
const std::string kDailyBoard = BestOfEach(" AND day = ?4");

// In each method the Lease is declared first. Locals are destroyed in reverse, so statements are
// reset and an open transaction is rolled back before the connection returns to the pool.
class SqliteStore final : public Store {
  public:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {
        Lease connection(*this);
        // WAL lets readers go on beside the one writer; FULL syncs every commit, so what
        // the server answered for is on disk.
        connection->Execute("PRAGMA journal_mode=WAL");
        // WAL mode stays with the file, but synchronous belongs to a connection, which is why Take
        // sets it again on those it opens.
        connection->Execute("PRAGMA synchronous=FULL");
        UpdateSchema(*connection);
    }

    // Gives nothing when the name, in whatever case, or the secret's digest is already there: the
    // conflict clause covers both.
    std::optional<Player> AddPlayer(const std::string& name, const std::string& secretDigest,
                                    std::int64_t now) override {
        Lease connection(*this);
        SqliteStatement insert(*connection,
                               "INSERT INTO players (name, name_key, secret_digest, created) "
                               "VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO NOTHING");
        insert.Bind(1, name).Bind(2, NameKey(name)).Bind(3, secretDigest).Bind(4, now).Run();
        // Counts the rows of the last change on this connection. The lease keeps other threads off
        // it, so neither the count nor the row id below can be theirs.
        if (sqlite3_changes(connection->Handle()) == 0) {
            return std::nullopt;
        }
        return Player{sqlite3_last_insert_rowid(connection->Handle()), name};
    }

    std::optional<Player> PlayerBySecret(const std::string& secretDigest) override {
        Lease connection(*this);
        SqliteStatement query(*connection, "SELECT id, name FROM players WHERE secret_digest = ?1");
        query.Bind(1, secretDigest);
        return ReadPlayer(query);
    }

    std::optional<Player> PlayerByName(const std::string& name) override {
        Lease connection(*this);
        SqliteStatement query(*connection, "SELECT id, name FROM players WHERE name_key = ?1");
        query.Bind(1, NameKey(name));
        return ReadPlayer(query);
    }

    // Games go before the player they refer to, and one transaction covers both and the counter,
    // so nobody reads a half-removed player. The counter rises even if the player had no verified
    // game.
    void RemovePlayer(std::int64_t player) override {
        Lease connection(*this);
        SqliteTransaction transaction(*connection);
        SqliteStatement(*connection, "DELETE FROM games WHERE player = ?1").Bind(1, player).Run();
        SqliteStatement(*connection, "DELETE FROM players WHERE id = ?1").Bind(1, player).Run();
        BumpBoard(*connection);
        transaction.Commit();
    }

    // Returns the game's id and whether it was there already. The insert itself decides that
    // through the unique digest, so two senders of the same game at once can't both add it.
    AddedGame AddGame(const NewGame& game) override {
        Lease connection(*this);
        SqliteStatement insert(*connection,
                               "INSERT INTO games (player, digest, bytes, rules, "
                               "program_version, played, sent, day) VALUES (?1, ?2, ?3, ?4, "
                               "?5, ?6, ?7, ?8) ON CONFLICT (digest) DO NOTHING");
        insert.Bind(1, game.player)
            .Bind(2, game.digest)
            .Bind(3, std::span<const std::uint8_t>(game.bytes))
            .Bind(4, static_cast<std::int64_t>(game.rules))
            .Bind(5, game.programVersion)
            .Bind(6, game.played)
            .Bind(7, game.sent);
        if (game.day) {
            // DateText must give the same form here as in DailyBoard, which compares days as text.
            insert.Bind(8, DateText(*game.day));
        } else {
            insert.BindNull(8);
        }
        insert.Run();
        if (sqlite3_changes(connection->Handle()) > 0) {
            return {sqlite3_last_insert_rowid(connection->Handle()), false};
        }
        // For a duplicate, gives the id of the game already stored, whichever player sent it.
        SqliteStatement first(*connection, "SELECT id FROM games WHERE digest = ?1");
        first.Bind(1, game.digest);
        // The insert and this query are separate steps, so a RemovePlayer between them can take
        // the row away.
        if (!first.Step()) {
            throw StoreError("a game was neither added nor found");
        }
        return {first.Int(0), true};
    }

    // Hands out the pending game with the lowest id that nobody holds, and marks it held until
    // leaseUntil. The transaction has the write lock before the query runs, so two verifiers can't
    // pick the same row. A lease until 100 still holds at 100 and is open to others at 101.
    std::optional<PendingGame> TakePending(const std::string& owner, std::int64_t now,
                                           std::int64_t leaseUntil) override {
        Lease connection(*this);
        SqliteTransaction transaction(*connection);
        SqliteStatement query(*connection,
                              "SELECT id, bytes FROM games WHERE status = 0 AND (lease_until IS "
                              "NULL OR lease_until < ?1) ORDER BY id LIMIT 1");
        query.Bind(1, now);
        if (!query.Step()) {
            // Leaves without a commit; the rollback has nothing to undo.
            return std::nullopt;
        }
        PendingGame game{query.Int(0), query.Blob(1)};
        SqliteStatement(*connection,
                        "UPDATE games SET lease_owner = ?1, lease_until = ?2 WHERE id = ?3")
            .Bind(1, owner)
            .Bind(2, leaseUntil)
            .Bind(3, game.id)
            .Run();
        transaction.Commit();
        return game;
    }

    // Only a game that is still pending takes a verdict. If a lease ran out and a second verifier
    // took the game, the first verdict to arrive stays and the later one changes no row. The owner
    // isn't compared, so a verdict that comes after its lease ended still counts when it is first.
    void FinishGame(std::int64_t id, const GameOutcome& outcome) override {
        Lease connection(*this);
        SqliteTransaction transaction(*connection);
        SqliteStatement(*connection,
                        "UPDATE games SET status = ?2, reason = ?3, score = ?4, wave = ?5, "
                        "frames = ?6, seconds = ?7, lease_owner = NULL, lease_until = NULL "
                        "WHERE id = ?1 AND status = 0")
            .Bind(1, id)
            .Bind(2, StatusCode(outcome.status))
            .Bind(3, outcome.reason)
            .Bind(4, static_cast<std::int64_t>(outcome.score))
            .Bind(5, static_cast<std::int64_t>(outcome.wave))
            .Bind(6, static_cast<std::int64_t>(outcome.frames))
            .Bind(7, EncodeSeconds(outcome.seconds))
            .Run();
        // Read before BumpBoard, whose own update would replace the count. A refused game isn't on
        // a board, so the counter stays.
        if (sqlite3_changes(connection->Handle()) > 0 && outcome.status == GameStatus::Verified) {
            BumpBoard(*connection);
        }
        transaction.Commit();
    }

    // Finds a game of whatever status; nothing when the id is unknown.
    std::optional<GameEntry> Game(std::int64_t id) override {
        Lease connection(*this);
        SqliteStatement query(*connection, kGameById.c_str());
        query.Bind(1, id);
        if (!query.Step()) {
            return std::nullopt;
        }
        return ReadEntry(query);
    }

    std::optional<std::vector<std::uint8_t>> GameBytes(std::int64_t id) override {
        Lease connection(*this);
        SqliteStatement query(*connection, "SELECT bytes FROM games WHERE id = ?1");
        query.Bind(1, id);
        if (!query.Step()) {
            return std::nullopt;
        }
        return query.Blob(0);
    }

    // Newest first and of whatever status, so pending and refused games are among them.
    std::vector<GameEntry> PlayerGames(std::int64_t player) override {
        Lease connection(*this);
        SqliteStatement query(*connection, kGamesOfPlayer.c_str());
        query.Bind(1, player);
        std::vector<GameEntry> games;
        while (query.Step()) {
            games.push_back(ReadEntry(query));
        }
        return games;
    }

    std::vector<BoardRow> Board(int rules, int limit, int offset) override {
        Lease connection(*this);
        SqliteStatement query(*connection, kBoard.c_str());
        // Binds the rules alone; ReadBoard binds the limit and offset, which have the same numbers
        // in both board queries.
        return ReadBoard(query.Bind(1, static_cast<std::int64_t>(rules)), limit, offset);
    }

    std::vector<BoardRow> DailyBoard(int rules, CalendarDate day, int limit, int offset) override {
        Lease connection(*this);
        SqliteStatement query(*connection, kDailyBoard.c_str());
        query.Bind(1, static_cast<std::int64_t>(rules)).Bind(4, DateText(day));
        return ReadBoard(query, limit, offset);
    }

    // One more than the number of other players who have a verified game ahead of this one. If one
    // player has 900 and 850 and another has 800, a game of 700 ranks 3, as the first player
    // counts once. The sender's own better games are left out, so a game that isn't their best
    // gets the place it would have if it were. The tie rules must match those of BestOfEach. Gives
    // nothing unless the game is verified.
    std::optional<int> RankOf(std::int64_t id) override {
        Lease connection(*this);
        SqliteStatement query(
            *connection,
            "SELECT 1 + (SELECT COUNT(DISTINCT o.player) FROM games o WHERE o.rules = g.rules "
            "AND o.status = 1 AND o.player <> g.player AND (o.score > g.score OR (o.score = "
            "g.score AND (o.frames < g.frames OR (o.frames = g.frames AND (o.sent < g.sent OR "
            "(o.sent = g.sent AND o.id < g.id))))))) FROM games g WHERE g.id = ?1 AND g.status "
            "= 1");
        query.Bind(1, id);
        if (!query.Step()) {
            return std::nullopt;
        }
        return static_cast<int>(query.Int(0));
    }

    std::vector<std::int64_t> VerifiedGames() override {
        Lease connection(*this);
        SqliteStatement query(*connection, "SELECT id FROM games WHERE status = 1 ORDER BY id");
        std::vector<std::int64_t> ids;
        while (query.Step()) {
            ids.push_back(query.Int(0));
        }
        return ids;
    }

    // Rises when a game is verified or a player removed, so an unchanged number tells a caller
    // that the boards' rows are the same.
    std::int64_t BoardVersion() override {
        Lease connection(*this);
        SqliteStatement query(*connection, "SELECT value FROM counters WHERE name = 'board'");
        return query.Step() ? query.Int(0) : 0;
    }

  private:
    // A connection of the pool for the length of one call.
    class Lease {
      public:
        // Takes a connection on construction and gives it back on destruction, also when the call
        // throws.
        explicit Lease(SqliteStore& store) : store_(store), connection_(store.Take()) {}
        ~Lease() { store_.Give(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqliteConnection* operator->() const { return connection_.get(); }
        SqliteConnection& operator*() const { return *connection_; }

      private:
        SqliteStore& store_;
        std::unique_ptr<SqliteConnection> connection_;
    };

    // Reuses the connection given back last, or opens a new one. Opening happens outside the lock,
    // so a slow open doesn't hold up other calls. The pool has no upper limit: it grows to the
    // largest number of calls that ran at once.
    std::unique_ptr<SqliteConnection> Take() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<SqliteConnection> connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
        }
        auto connection = std::make_unique<SqliteConnection>(path_);
        connection->Execute("PRAGMA synchronous=FULL");
        return connection;
    }

    void Give(std::unique_ptr<SqliteConnection> connection) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

    static std::optional<Player> ReadPlayer(SqliteStatement& query) {
        if (!query.Step()) {
            return std::nullopt;
        }
        return Player{query.Int(0), query.Text(1)};
    }

    static std::vector<BoardRow> ReadBoard(SqliteStatement& query, int limit, int offset) {
        query.Bind(2, static_cast<std::int64_t>(limit)).Bind(3, static_cast<std::int64_t>(offset));
        std::vector<BoardRow> rows;
        while (query.Step()) {
            BoardRow row;
            // Counts on from the offset: with an offset of 20 the first row is rank 21. No two
            // rows share a rank, even with equal scores.
            row.rank = offset + static_cast<int>(rows.size()) + 1;
            row.id = query.Int(0);
            row.name = query.Text(1);
            row.score = static_cast<int>(query.Int(2));
            row.wave = static_cast<int>(query.Int(3));
            row.frames = static_cast<std::uint32_t>(query.Int(4));
            row.played = query.Int(5);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Belongs inside the caller's transaction, so that the number and the rows it stands for
    // change together.
    static void BumpBoard(SqliteConnection& connection) {
        SqliteStatement(connection, "UPDATE counters SET value = value + 1 WHERE name = 'board'")
            .Run();
    }

    std::string path_;
    // Guards idle_ alone; path_ doesn't change after construction.
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

}  // namespace

// Opens the database and updates its tables before returning, so a file that can't be used throws
// StoreError here.
std::unique_ptr<Store> MakeSqliteStore(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

// Works on two connections of its own, apart from a store's pool. The file at to is created when
// missing, and its content is replaced.
void BackupSqlite(const std::string& path, const std::string& to) {
    SqliteConnection from(path);
    SqliteConnection copy(to);
    sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", from.Handle(), "main");
    if (!backup) {
        copy.Fail("cannot start the backup");
    }
    int result = SQLITE_OK;
    // A few pages at a time, so writers of the live database are held up only briefly.
    while ((result = sqlite3_backup_step(backup, 256)) == SQLITE_OK || result == SQLITE_BUSY ||
           result == SQLITE_LOCKED) {
        // OK means pages remain. Busy or locked is no failure: it waits 20 ms and tries the step
        // again. Whatever else comes back ends the loop.
        if (result != SQLITE_OK) {
            sqlite3_sleep(20);
        }
    }
    // Has to come before Fail: finishing frees the backup and leaves the error of a failed step on
    // the copy's connection, where Fail reads it.
    sqlite3_backup_finish(backup);
    if (result != SQLITE_DONE) {
        copy.Fail(("cannot copy the database to " + to).c_str());
    }
}

}  // namespace zf::server
