#include "server/PostgresStatements.h"

#include <array>
#include <utility>

namespace zf::server {
namespace {

// The columns of a GameEntry, in the order the store reads them.
#define ZF_GAME_COLUMNS                                                                     \
    "g.id, g.player, p.name, g.status, g.reason, g.score, g.wave, g.frames, g.rules, "      \
    "g.program_version, g.played, g.sent, g.seconds, g.day FROM games g JOIN players p ON " \
    "p.id = g.player "

// The best game of each player among the verified ones of rules $1 where says, then the
// best of those, $2 of them from $3 on.
#define ZF_BEST_OF_EACH(where)                                                                  \
    "SELECT id, name, score, wave, frames, played FROM ("                                       \
    "SELECT DISTINCT ON (g.player) g.id, p.name, g.score, g.wave, g.frames, g.played, g.sent "  \
    "FROM games g JOIN players p ON p.id = g.player WHERE g.status = 1 AND g.rules = $1 " where \
    " ORDER BY g.player, g.score DESC, g.frames, g.sent, g.id) best "                           \
    "ORDER BY score DESC, frames, sent, id LIMIT $2 OFFSET $3"

// Pending is 0, verified 1, refused 2 (PostgresStore.cpp writes them).
constexpr std::array<std::pair<const char*, const char*>, 17> kStatements = {{
    {statement::kAddPlayer,
     "INSERT INTO players (name, secret_digest, registered) VALUES ($1, $2, $3) "
     "ON CONFLICT DO NOTHING RETURNING id"},
    {statement::kPlayerBySecret, "SELECT id, name FROM players WHERE secret_digest = $1"},
    {statement::kPlayerByName, "SELECT id, name FROM players WHERE lower(name) = lower($1)"},
    {statement::kRemovePlayer, "DELETE FROM players WHERE id = $1"},
    {statement::kAddGame,
     "INSERT INTO games (player, digest, bytes, rules, program_version, played, sent, day) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (digest) DO NOTHING RETURNING id"},
    {statement::kGameByDigest, "SELECT id FROM games WHERE digest = $1"},
    // A row another process is taking at this moment is passed over rather than waited for.
    {statement::kTakePending,
     "UPDATE games SET lease_owner = $1, lease_until = $3 WHERE id = ("
     "SELECT id FROM games WHERE status = 0 AND (lease_until IS NULL OR lease_until < $2) "
     "ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING id, bytes"},
    {statement::kFinishGame,
     "UPDATE games SET status = $2, reason = $3, score = $4, wave = $5, frames = $6, "
     "seconds = $7, lease_owner = NULL, lease_until = NULL WHERE id = $1 AND status = 0"},
    {statement::kGame, "SELECT " ZF_GAME_COLUMNS "WHERE g.id = $1"},
    {statement::kGameBytes, "SELECT bytes FROM games WHERE id = $1"},
    {statement::kPlayerGames,
     "SELECT " ZF_GAME_COLUMNS "WHERE g.player = $1 ORDER BY g.sent DESC, g.id DESC"},
    {statement::kBoard, ZF_BEST_OF_EACH("")},
    {statement::kDailyBoard, ZF_BEST_OF_EACH("AND g.day = $4")},
    // Each other player counts once, whichever of their games come first.
    {statement::kRankOf,
     "SELECT 1 + count(DISTINCT o.player) FROM games g LEFT JOIN games o ON o.rules = g.rules "
     "AND o.status = 1 AND o.player <> g.player "
     "AND (-o.score, o.frames, o.sent, o.id) < (-g.score, g.frames, g.sent, g.id) "
     "WHERE g.id = $1 AND g.status = 1 GROUP BY g.id"},
    {statement::kVerifiedGames, "SELECT id FROM games WHERE status = 1 ORDER BY id"},
    {statement::kBumpBoardVersion, "UPDATE board_version SET version = version + 1"},
    {statement::kBoardVersion, "SELECT version FROM board_version"},
}};

#undef ZF_GAME_COLUMNS
#undef ZF_BEST_OF_EACH

}  // namespace

void PreparePostgresStatements(pqxx::connection& connection) {
    for (const auto& [name, sql] : kStatements) {
        connection.prepare(name, sql);
    }
}

}  // namespace zf::server
