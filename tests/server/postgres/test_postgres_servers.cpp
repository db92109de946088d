// Two zentaflorix-server processes on one database share the sent games. One is killed while
// it verifies: the game it held is verified by the other once its lease runs out, and every
// game either accepted is listed exactly once. What is changed through one process shows on
// the board of another.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "server/ApiFixture.h"
#include "server/ScratchDatabase.h"
#include "server/ServerProcess.h"

namespace zf::server::test {
namespace {

const std::vector<std::string> kOptions = {
    "--verifiers", "1", "--lease", "2", "--verdict-wait", "0", "--games-per-minute", "10000"};

struct Sent {
    std::string name;
    std::string secret;
};

std::string Register(int port, const std::string& name) {
    const Answer answer =
        Exchange(port, RequestText("POST", "/api/players", R"({"name": ")" + name + "\"}"));
    EXPECT_EQ(answer.status, 201) << answer.body;
    return std::string(Body({answer.status, "", answer.body, {}})["secret"].as_string());
}

std::multiset<std::int64_t> BoardIds(int port) {
    const Answer answer = Exchange(port, RequestText("GET", "/api/board?limit=100"));
    EXPECT_EQ(answer.status, 200) << answer.body;
    const boost::json::object board = Body({answer.status, "", answer.body, {}});
    std::multiset<std::int64_t> ids;
    for (const auto& entry : board.at("entries").as_array()) {
        ids.insert(entry.at("id").as_int64());
    }
    return ids;
}

// The game the server of pid holds while it verifies it, waited for up to 10 s.
std::optional<std::int64_t> HeldGame(pqxx::connection& connection, pid_t pid) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        pqxx::nontransaction work(connection);
        const auto held = work.exec_params(
            "SELECT id FROM games WHERE status = 0 AND lease_owner LIKE $1 LIMIT 1",
            "%:" + std::to_string(pid) + "/%");
        if (!held.empty()) {
            return held[0][0].as<std::int64_t>();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

// True once the board served on port no longer lists game id, waited for up to 10 s: a server
// looks at the store's change count now and then for changes made by another.
bool LeavesTheBoard(int port, std::int64_t id) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        if (BoardIds(port).count(id) == 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// True once no game waits for a verdict, waited for up to 60 s.
bool AllJudged(pqxx::connection& connection) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        pqxx::nontransaction work(connection);
        if (work.exec("SELECT count(*) FROM games WHERE status = 0")[0][0].as<int>() == 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST_F(OnPostgres, TwoServersShareTheGamesAndOneKilledWhileItVerifiesLosesNone) {
    ServerProcess doomed(url, kOptions);
    ServerProcess heir(url, kOptions);
    ASSERT_NE(doomed.Port(), 0);
    ASSERT_NE(heir.Port(), 0);

    const std::string late = GameFile("late-wave");
    std::map<std::int64_t, Sent> accepted;
    for (int i = 0; i < 24; ++i) {
        const int port = i % 2 ? heir.Port() : doomed.Port();
        Sent sent{"Player " + std::to_string(i), ""};
        sent.secret = Register(port, sent.name);
        const std::string bytes = Forged(late, [i](ReplayHeader& h) { h.startTime += i; });
        const Answer answer = Exchange(port, RequestText("POST", "/api/games", bytes, sent.secret));
        ASSERT_TRUE(answer.status == 201 || answer.status == 202) << answer.body;
        accepted[Body({answer.status, "", answer.body, {}})["id"].as_int64()] = sent;
    }

    pqxx::connection watcher(url);
    const auto held = HeldGame(watcher, doomed.Pid());
    ASSERT_TRUE(held) << "the first server never held a game";
    doomed.Kill();
    ASSERT_TRUE(AllJudged(watcher)) << "games were left pending after the kill";

    std::multiset<std::int64_t> ids;
    for (const auto& [id, sent] : accepted) {
        ids.insert(id);
    }
    EXPECT_EQ(BoardIds(heir.Port()), ids);
    EXPECT_TRUE(ids.count(*held));

    ServerProcess third(url, kOptions);
    ASSERT_NE(third.Port(), 0);
    EXPECT_EQ(BoardIds(third.Port()).count(*held), 1u);
    const Sent& gone = accepted.at(*held);
    const Answer removed = Exchange(
        heir.Port(),
        RequestText("DELETE", "/api/players/Player%20" + gone.name.substr(7), "", gone.secret));
    EXPECT_EQ(removed.status, 200) << removed.body;
    EXPECT_TRUE(LeavesTheBoard(third.Port(), *held));
}

}  // namespace
}  // namespace zf::server::test
