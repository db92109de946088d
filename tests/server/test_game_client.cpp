// The game's own side against the real server: its network client and outbox register a name,
// send recorded games, and read what the server answers, as a player's game would.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/Network.h"
#include "server/ApiFixture.h"
#include "server/ServerProcess.h"
#include "shell/Outbox.h"
#include "support/TempHome.h"

namespace zf::server::test {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(GameClient, TheOutboxRegistersSendsAndReadsTheRealServersAnswers) {
    zf::test::TempHome home;
    // Long enough a wait for the verdict that the longest recorded game gets its rank.
    ServerProcess server(home.File("hall.sqlite"), {"--verdict-wait", "20000"});
    ASSERT_NE(server.Port(), 0);
    auto client = MakeHttpClient();
    Outbox outbox(home.File("outbox"), *client);
    HallAccount account{"http://127.0.0.1:" + std::to_string(server.Port()) + "/", "Ace", ""};

    const std::string late = GameFile("late-wave");
    ASSERT_TRUE(outbox.Add("1-late-wave.zfr", Bytes(late)));
    ASSERT_TRUE(
        outbox.Add("2-forged.zfr", Bytes(Forged(late, [](ReplayHeader& h) { h.score += 10; }))));
    ASSERT_TRUE(outbox.Add("3-late-wave-again.zfr", Bytes(late)));

    std::vector<std::string> lines;
    std::vector<std::string> secrets;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    for (std::int64_t nowMs = 0; lines.size() < 3 && Clock::now() < deadline; nowMs += 16) {
        OutboxNews news = outbox.Poll(account, nowMs);
        lines.insert(lines.end(), news.lines.begin(), news.lines.end());
        if (news.secret) {
            secrets.push_back(*news.secret);
            account.secret = *news.secret;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "RANK 1");
    EXPECT_TRUE(lines[1].starts_with("REFUSED: ")) << lines[1];
    EXPECT_EQ(lines[2], "RANK 1") << "the same file again is the same entry";
    ASSERT_EQ(secrets.size(), 1u);
    EXPECT_FALSE(secrets[0].empty());
    EXPECT_TRUE(outbox.Waiting().empty());

    const Answer board = Exchange(server.Port(), RequestText("GET", "/api/board"));
    EXPECT_EQ(board.status, 200);
    boost::json::object body = Body({board.status, "", board.body, {}});
    EXPECT_EQ(body["entries"].as_array().size(), 1u) << board.body;
}

}  // namespace
}  // namespace zf::server::test
