// What the PostgreSQL store does when the database is missing, lost or newer than the server.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "server/PostgresSchema.h"
#include "server/PostgresStore.h"
#include "server/ScratchDatabase.h"

namespace zf::server {
namespace {

using test::OnPostgres;

std::string StoreErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const StoreError& error) {
        return error.what();
    }
    return "";
}

std::string DatabaseOf(const std::string& url) {
    const auto name = url.find(":///") + 4;
    return url.substr(name, url.find('?') - name);
}

// Waits until a connection to the database waits for a lock, then ends it. The activity is
// read outside any transaction, which would see it as it was at its first look.
bool CutWaitingConnection(const std::string& database) {
    auto connection = test::AdminConnection();
    pqxx::nontransaction admin(connection);
    const auto waiting = "FROM pg_stat_activity WHERE datname = " + admin.quote(database) +
                         " AND wait_event_type = 'Lock'";
    for (int wait = 0; wait < 1000; ++wait) {
        if (!admin.exec("SELECT pid " + waiting).empty()) {
            admin.exec("SELECT pg_terminate_backend(pid) " + waiting);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A connection that breaks while the store waits for PostgreSQL's answer fails that request;
// one that broke while idle is made again before the next request begins.
TEST_F(OnPostgres, ALostConnectionFailsTheRequestInFlightWithASentenceAndTheNextConnectsAgain) {
    auto store = MakePostgresStore(url);
    const auto player = store->AddPlayer("Ada", "digest", 1)->id;
    std::string error;
    {
        pqxx::connection connection(url);
        pqxx::work admin(connection);
        admin.exec("LOCK TABLE players IN ACCESS EXCLUSIVE MODE");
        std::thread request([&] { error = StoreErrorOf([&] { store->PlayerByName("Ada"); }); });
        const bool cut = CutWaitingConnection(DatabaseOf(url));
        admin.abort();
        request.join();
        ASSERT_TRUE(cut) << "the store's request never came to wait for the lock";
    }
    EXPECT_EQ(error, "The connection to PostgreSQL was lost; the next request connects again.");
    ASSERT_TRUE(store->PlayerByName("Ada"));
    EXPECT_EQ(store->PlayerByName("Ada")->id, player);

    // Given a time-out, PostgreSQL waits for the connection to be gone before it answers.
    auto admin = test::AdminConnection();
    pqxx::nontransaction(admin).exec(
        "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = " +
        admin.quote(DatabaseOf(url)));
    EXPECT_EQ(store->PlayerByName("Ada")->id, player);
}

// Stops the cluster (as a fast shutdown) or starts it again: verb is --stop or --start.
bool ControlCluster(const char* verb) {
    const char* control = std::getenv("ZF_TEST_POSTGRES_CONTROL");
    if (!control) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        execl(control, control, verb, nullptr);
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(OnPostgres, WhilePostgresIsDownRequestsFailWithASentenceAndGoOnOnceItIsBack) {
    auto store = MakePostgresStore(url);
    const auto player = store->AddPlayer("Ada", "digest", 1)->id;
    ASSERT_TRUE(ControlCluster("--stop"));
    const auto error = StoreErrorOf([&] { store->PlayerByName("Ada"); });
    ASSERT_TRUE(ControlCluster("--start"));
    EXPECT_EQ(error.rfind("Cannot connect to PostgreSQL: ", 0), 0u) << error;
    EXPECT_EQ(store->PlayerByName("Ada")->id, player);
}

TEST_F(OnPostgres, ServersStartingTogetherOnANewDatabaseMakeItsTablesOnce) {
    std::vector<std::thread> servers;
    std::vector<std::string> errors(4);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        servers.emplace_back(
            [&, i] { errors[i] = StoreErrorOf([&] { MakePostgresStore(url)->BoardVersion(); }); });
    }
    for (auto& server : servers) {
        server.join();
    }
    EXPECT_EQ(errors, std::vector<std::string>(4));
}

TEST_F(OnPostgres, ADatabaseOfANewerServerIsRefusedUntouched) {
    MakePostgresStore(url);
    {
        pqxx::connection connection(url);
        pqxx::work work(connection);
        work.exec("UPDATE schema_version SET version = 1000");
        work.commit();
    }
    EXPECT_EQ(StoreErrorOf([&] { MakePostgresStore(url); }),
              "The database was made by a newer server (tables of version 1000; this server "
              "knows up to " +
                  std::to_string(PostgresSchemaVersion()) + ").");
}

// Tables of the first version, from before games had a day, keep their games.
TEST_F(OnPostgres, TheTablesOfAnOlderServerAreBroughtUpToDate) {
    MakePostgresStore(url);
    {
        pqxx::connection connection(url);
        pqxx::work work(connection);
        work.exec("ALTER TABLE games DROP COLUMN day");
        work.exec("UPDATE schema_version SET version = 1");
        work.exec("INSERT INTO players (name, secret_digest, registered) VALUES ('Ace', 'a', 1)");
        work.exec(
            "INSERT INTO games (player, digest, bytes, rules, program_version, played, "
            "sent, status, score) SELECT id, 'old', '\\x01', 1, '1.0.0', 1000, 5, 1, 700 "
            "FROM players");
        work.commit();
    }
    const auto store = MakePostgresStore(url);
    const std::int64_t old = store->VerifiedGames().at(0);
    EXPECT_EQ(store->Game(old)->score, 700);
    EXPECT_FALSE(store->Game(old)->day);
    const std::int64_t player = store->PlayerByName("Ace")->id;
    const std::int64_t daily =
        store->AddGame({player, {2}, "daily", 1, "1.0.0", 1000, 6, CalendarDate{2027, 1, 4}}).id;
    GameOutcome verified;
    verified.status = GameStatus::Verified;
    store->FinishGame(daily, verified);
    ASSERT_EQ(store->DailyBoard(1, {2027, 1, 4}, 10, 0).size(), 1u);
    EXPECT_EQ(store->Game(daily)->day, (CalendarDate{2027, 1, 4}));
}

TEST(PostgresStore, ADatabaseThatCannotBeReachedIsASentence) {
    const auto error = StoreErrorOf(
        [] { MakePostgresStore("postgresql:///zf?host=/nonexistent/zf-folder&user=zf"); });
    EXPECT_EQ(error.rfind("Cannot connect to PostgreSQL: ", 0), 0u) << error;
}

}  // namespace
}  // namespace zf::server
