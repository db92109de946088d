#include "server/PostgresSchema.h"

#include <array>
#include <string>

#include <pqxx/transaction>

#include "server/Store.h"

namespace zf::server {
namespace {

// Any number the server alone uses: every process that updates the tables holds this lock
// for it, so two of them starting together never make the same table twice.
constexpr long kSchemaLock = 0x7a66686f66;

// Step n brings the tables from version n to n + 1. A step once released never changes; a
// change of the tables is a step of its own, appended.
constexpr std::array<const char*, 2> kSteps = {
    R"(
CREATE TABLE players (
    id bigserial PRIMARY KEY,
    name text NOT NULL,
    secret_digest text NOT NULL UNIQUE,
    registered bigint NOT NULL
);
CREATE UNIQUE INDEX players_name ON players (lower(name));
CREATE TABLE games (
    id bigserial PRIMARY KEY,
    player bigint NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    digest text NOT NULL UNIQUE,
    bytes bytea NOT NULL,
    rules integer NOT NULL,
    program_version text NOT NULL,
    played bigint NOT NULL,
    sent bigint NOT NULL,
    status smallint NOT NULL DEFAULT 0,
    reason text NOT NULL DEFAULT '',
    score integer NOT NULL DEFAULT 0,
    wave integer NOT NULL DEFAULT 0,
    frames bigint NOT NULL DEFAULT 0,
    seconds bytea NOT NULL DEFAULT '',
    lease_owner text,
    lease_until bigint
);
CREATE INDEX games_pending ON games (id) WHERE status = 0;
CREATE INDEX games_board ON games (rules, player, score DESC, frames, sent, id) WHERE status = 1;
CREATE INDEX games_of_player ON games (player, sent DESC, id DESC);
CREATE TABLE board_version (
    only_row boolean PRIMARY KEY DEFAULT true CHECK (only_row),
    version bigint NOT NULL
);
INSERT INTO board_version (version) VALUES (0);
)",
    R"(
ALTER TABLE games ADD COLUMN day text;
CREATE INDEX games_daily ON games (day, rules, player, score DESC, frames, sent, id)
    WHERE status = 1 AND day IS NOT NULL;
)",
};

}  // namespace

int PostgresSchemaVersion() {
    return static_cast<int>(kSteps.size());
}

void UpdatePostgresSchema(pqxx::connection& connection) {
    pqxx::work work(connection);
    work.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kSchemaLock) + ")");
    work.exec("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)");
    const auto rows = work.exec("SELECT version FROM schema_version");
    const int found = rows.empty() ? 0 : rows[0][0].as<int>();
    if (found > PostgresSchemaVersion()) {
        throw StoreError("The database was made by a newer server (tables of version " +
                         std::to_string(found) + "; this server knows up to " +
                         std::to_string(PostgresSchemaVersion()) + ").");
    }
    for (int step = found; step < PostgresSchemaVersion(); ++step) {
        work.exec(kSteps[static_cast<std::size_t>(step)]);
    }
    if (rows.empty()) {
        work.exec("INSERT INTO schema_version (version) VALUES (0)");
    }
    work.exec("UPDATE schema_version SET version = " + std::to_string(PostgresSchemaVersion()));
    work.commit();
}

}  // namespace zf::server
