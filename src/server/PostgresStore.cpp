/*
 * Runs each operation of the store as one transaction of prepared statements. A method hands its
 * queries as a lambda to Transact, which borrows a connection from the shared pool, begins,
 * commits, and turns failures into StoreErrors. Rows are read by column position, so the helpers
 * here and the column lists in PostgresStatements.cpp must change together. Removing a player or
 * verifying a game raises the board version in the same transaction, so the change and its new
 * version become visible at once.
 */
#include "server/PostgresStore.h"

#include <type_traits>
#include <utility>

#include <pqxx/pqxx>

#include "server/PostgresConnections.h"
#include "server/PostgresErrors.h"
#include "server/PostgresSchema.h"
#include "server/PostgresStatements.h"
#include "server/SecondsBlob.h"

namespace zf::server {
namespace {

// Enough for a server's verifiers and requests to rarely wait for one another, and few
// enough that several processes stay far below PostgreSQL's limit of connections.
constexpr std::size_t kConnections = 4;

// These numbers are stored in rows and also written out in the SQL and the partial indexes (status
// = 0, status = 1), so an existing one can't be renumbered here alone.
int StatusCode(GameStatus status) {
    switch (status) {
        case GameStatus::Pending:
            return 0;
        case GameStatus::Verified:
            return 1;
        case GameStatus::Refused:
            return 2;
    }
    return 0;
}

GameStatus StatusOf(int code) {
    switch (code) {
        case 0:
            return GameStatus::Pending;
        case 1:
            return GameStatus::Verified;
        case 2:
            return GameStatus::Refused;
    }
    // Not a pqxx failure, so it passes through RethrowAsStoreError unchanged, and the transaction
    // it interrupts is rolled back.
    throw StoreError("A stored game has a status this server does not know.");
}

std::vector<std::uint8_t> BytesOf(const pqxx::field& field) {
    const pqxx::binarystring bytes(field);
    return {bytes.data(), bytes.data() + bytes.size()};
}

Player PlayerOf(const pqxx::row& row) {
    return {row[0].as<std::int64_t>(), row[1].as<std::string>()};
}

// The positions follow ZF_GAME_COLUMNS, from g.id at 0 to g.day at 13. A column put in the middle
// there shifts every later index here; one appended leaves them as they are.
GameEntry EntryOf(const pqxx::row& row) {
    GameEntry entry;
    entry.id = row[0].as<std::int64_t>();
    entry.player = row[1].as<std::int64_t>();
    entry.name = row[2].as<std::string>();
    entry.status = StatusOf(row[3].as<int>());
    entry.reason = row[4].as<std::string>();
    entry.score = row[5].as<int>();
    entry.wave = row[6].as<int>();
    entry.frames = row[7].as<std::uint32_t>();
    entry.rules = row[8].as<int>();
    entry.programVersion = row[9].as<std::string>();
    entry.played = row[10].as<std::int64_t>();
    entry.sent = row[11].as<std::int64_t>();
    entry.seconds = DecodeSeconds(BytesOf(row[12]));
    // The day is NULL for a game sent without one, and for rows stored before the second schema
    // step added the column.
    if (!row[13].is_null()) {
        entry.day = ParseCalendarDate(row[13].as<std::string>());
    }
    return entry;
}

// An empty optional reaches PostgreSQL as NULL, which keeps the game out of the daily boards and
// their index.
std::optional<std::string> DayText(const std::optional<CalendarDate>& day) {
    return day ? std::optional<std::string>(DateText(*day)) : std::nullopt;
}

// Rows come already sorted, so a rank is just the position counted from the offset: with offset 20
// the first row gets 20 + 0 + 1 = 21. The size is read before the row is added.
std::vector<BoardRow> BoardOf(const pqxx::result& rows, int offset) {
    std::vector<BoardRow> board;
    for (const auto& row : rows) {
        board.push_back({offset + static_cast<int>(board.size()) + 1, row[0].as<std::int64_t>(),
                         row[1].as<std::string>(), row[2].as<int>(), row[3].as<int>(),
                         row[4].as<std::uint32_t>(), row[5].as<std::int64_t>()});
    }
    return board;
}

// One row at most can match, since both the secret digest and the lower-cased name have unique
// indexes.
std::optional<Player> OnePlayer(const pqxx::result& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    return PlayerOf(rows[0]);
}

// Runs body in a transaction on a connection borrowed from pool and commits it: when this
// returns, the change is in PostgreSQL for good.
template <typename Body>
auto Transact(PostgresConnections& pool, Body&& body) {
    // Declared outside the try so that the connection is still borrowed when the handler examines
    // or closes it. The transaction lives inside, so it has ended, rolled back if uncommitted,
    // before the handler runs.
    BorrowedConnection connection(pool);
    try {
        const auto work = connection.Begin();
        if constexpr (std::is_void_v<decltype(body(*work))>) {
            body(*work);
            work->commit();
        } else {
            // The result is built before the commit but returned only after it succeeds, so a
            // caller never gets an id or a lease that was not stored. It must own its data, since
            // the transaction ends here.
            auto result = body(*work);
            work->commit();
            return result;
        }
    } catch (...) {
        RethrowAsStoreError(*connection);
    }
}

// Each call borrows a connection of its own, so several threads can use one store; the pool is the
// only state they share.
class PostgresStore final : public Store {
  public:
    explicit PostgresStore(const std::string& url) {
        pool_.url = WithConnectTimeout(url);
        pool_.limit = kConnections;
        auto first = ConnectToPostgres(pool_.url);
        try {
            UpdatePostgresSchema(*first);
        } catch (...) {
            // A StoreError about tables made by a newer server comes through as it is; a pqxx
            // failure gets its sentence here.
            RethrowAsStoreError(*first);
        }
        // No lock is taken because no other thread can know the store yet. The connection counts
        // as open, which leaves three more to be made under the limit of four.
        pool_.idle.push_back(std::move(first));
        pool_.open = 1;
    }

    std::optional<Player> AddPlayer(const std::string& name, const std::string& secretDigest,
                                    std::int64_t now) override {
        return Transact(pool_, [&](pqxx::work& work) -> std::optional<Player> {
            const auto rows = work.exec_prepared(statement::kAddPlayer, name, secretDigest, now);
            // No row means a conflict: the secret digest is taken, or the name is, whatever its
            // case, so "ann" is refused once "Ann" exists.
            if (rows.empty()) {
                return std::nullopt;
            }
            return Player{rows[0][0].as<std::int64_t>(), name};
        });
    }

    std::optional<Player> PlayerBySecret(const std::string& secretDigest) override {
        return Transact(pool_, [&](pqxx::work& work) {
            return OnePlayer(work.exec_prepared(statement::kPlayerBySecret, secretDigest));
        });
    }

    std::optional<Player> PlayerByName(const std::string& name) override {
        return Transact(pool_, [&](pqxx::work& work) {
            return OnePlayer(work.exec_prepared(statement::kPlayerByName, name));
        });
    }

    // Deleting the player deletes their games too, through ON DELETE CASCADE, so the boards may
    // change and their version goes up. It goes up even when no such player exists.
    void RemovePlayer(std::int64_t player) override {
        Transact(pool_, [&](pqxx::work& work) {
            work.exec_prepared(statement::kRemovePlayer, player);
            work.exec_prepared(statement::kBumpBoardVersion);
        });
    }

    // The digest alone decides whether a game is new. A repeat gets the id of the stored game and
    // true, even when another player sent it first.
    AddedGame AddGame(const NewGame& game) override {
        return Transact(pool_, [&](pqxx::work& work) {
            const pqxx::binarystring bytes(game.bytes.data(), game.bytes.size());
            const auto added =
                work.exec_prepared(statement::kAddGame, game.player, game.digest, bytes, game.rules,
                                   game.programVersion, game.played, game.sent, DayText(game.day));
            if (!added.empty()) {
                return AddedGame{added[0][0].as<std::int64_t>(), false};
            }
            // The same file came before; the insert waited for it to be committed.
            const auto first = work.exec_prepared(statement::kGameByDigest, game.digest);
            // Each statement sees what was committed before it began, so a removal committed
            // between the insert and this lookup leaves nothing to find.
            if (first.empty()) {
                throw StoreError("The same game was removed as it was sent again; send it anew.");
            }
            return AddedGame{first[0][0].as<std::int64_t>(), true};
        });
    }

    // Takes the pending game with the lowest id whose lease is absent or past. The comparison is
    // strict: a lease until 100 still holds at 100 and can be taken over at 101. None also comes
    // back when the remaining candidates are locked by others at this moment.
    std::optional<PendingGame> TakePending(const std::string& owner, std::int64_t now,
                                           std::int64_t leaseUntil) override {
        return Transact(pool_, [&](pqxx::work& work) -> std::optional<PendingGame> {
            const auto rows = work.exec_prepared(statement::kTakePending, owner, now, leaseUntil);
            if (rows.empty()) {
                return std::nullopt;
            }
            return PendingGame{rows[0][0].as<std::int64_t>(), BytesOf(rows[0][1])};
        });
    }

    // Only a pending game is changed, and its lease is cleared with the verdict. The lease owner
    // is not compared, so a verifier whose lease ran out can still finish the game if nobody else
    // has.
    void FinishGame(std::int64_t id, const GameOutcome& outcome) override {
        Transact(pool_, [&](pqxx::work& work) {
            const auto seconds = EncodeSeconds(outcome.seconds);
            const auto finished =
                work.exec_prepared(statement::kFinishGame, id, StatusCode(outcome.status),
                                   outcome.reason, outcome.score, outcome.wave, outcome.frames,
                                   pqxx::binarystring(seconds.data(), seconds.size()));
            // A verdict on a game already judged (its lease ran out under a slow verifier,
            // and another judged it first) changes nothing.
            if (finished.affected_rows() > 0 && outcome.status == GameStatus::Verified) {
                work.exec_prepared(statement::kBumpBoardVersion);
            }
        });
    }

    std::optional<GameEntry> Game(std::int64_t id) override {
        return Transact(pool_, [&](pqxx::work& work) -> std::optional<GameEntry> {
            const auto rows = work.exec_prepared(statement::kGame, id);
            if (rows.empty()) {
                return std::nullopt;
            }
            return EntryOf(rows[0]);
        });
    }

    std::optional<std::vector<std::uint8_t>> GameBytes(std::int64_t id) override {
        return Transact(pool_, [&](pqxx::work& work) -> std::optional<std::vector<std::uint8_t>> {
            const auto rows = work.exec_prepared(statement::kGameBytes, id);
            if (rows.empty()) {
                return std::nullopt;
            }
            return BytesOf(rows[0][0]);
        });
    }

    // Latest sent first, with the higher id first among equals; games of every status are
    // included.
    std::vector<GameEntry> PlayerGames(std::int64_t player) override {
        return Transact(pool_, [&](pqxx::work& work) {
            std::vector<GameEntry> games;
            for (const auto& row : work.exec_prepared(statement::kPlayerGames, player)) {
                games.push_back(EntryOf(row));
            }
            return games;
        });
    }

    // Lists each player once, with their best game: higher score, then fewer frames, then sent
    // earlier, then lower id. Limit and offset therefore count players, not games.
    std::vector<BoardRow> Board(int rules, int limit, int offset) override {
        return Transact(pool_, [&](pqxx::work& work) {
            return BoardOf(work.exec_prepared(statement::kBoard, rules, limit, offset), offset);
        });
    }

    std::vector<BoardRow> DailyBoard(int rules, CalendarDate day, int limit, int offset) override {
        return Transact(pool_, [&](pqxx::work& work) {
            return BoardOf(
                work.exec_prepared(statement::kDailyBoard, rules, limit, offset, DateText(day)),
                offset);
        });
    }

    // One more than the number of other players with a better verified game under the same rules,
    // on any day. If one rival has three better games and another has one, the rank is 3. None
    // when the game is missing or not verified.
    std::optional<int> RankOf(std::int64_t id) override {
        return Transact(pool_, [&](pqxx::work& work) -> std::optional<int> {
            const auto rows = work.exec_prepared(statement::kRankOf, id);
            if (rows.empty()) {
                return std::nullopt;
            }
            return rows[0][0].as<int>();
        });
    }

    std::vector<std::int64_t> VerifiedGames() override {
        return Transact(pool_, [&](pqxx::work& work) {
            std::vector<std::int64_t> ids;
            for (const auto& row : work.exec_prepared(statement::kVerifiedGames)) {
                ids.push_back(row[0].as<std::int64_t>());
            }
            return ids;
        });
    }

    std::int64_t BoardVersion() override {
        return Transact(pool_, [&](pqxx::work& work) {
            // Relies on the single row the first schema step inserts; the table's check and
            // primary key keep it from getting a second.
            return work.exec_prepared(statement::kBoardVersion)[0][0].as<std::int64_t>();
        });
    }

  private:
    PostgresConnections pool_;
};

}  // namespace

std::unique_ptr<Store> MakePostgresStore(const std::string& url) {
    return std::make_unique<PostgresStore>(url);
}

}  // namespace zf::server
