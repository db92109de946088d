// The game's outbox against a real zentaflorix-server: a game finished while the server is
// down waits in the outbox, and once the server is back it arrives within a minute of the
// outbox's clock, once.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Network.h"
#include "server/ApiFixture.h"
#include "server/ServerProcess.h"
#include "shell/Outbox.h"

namespace zf::server::test {
namespace {

constexpr std::int64_t kMinuteMs = 60000;

// Frames of the game: the outbox polled with a clock that runs 16 ms a frame, while the real
// network gets a moment between frames.
struct Frames {
    Outbox& outbox;
    HallAccount account;
    std::int64_t nowMs = 0;
    std::vector<std::string> lines;

    void Step() {
        nowMs += 16;
        OutboxNews news = outbox.Poll(account, nowMs);
        lines.insert(lines.end(), news.lines.begin(), news.lines.end());
        if (news.secret) {
            account.secret = *news.secret;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Steps until done says so or a minute of real time has gone.
    template <typename Done>
    bool Until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step();
        }
        return done();
    }
};

TEST(HallArrival, AGameFinishedWhileTheServerIsDownArrivesOnceItIsBackWithinAMinute) {
    zf::test::TempHome home;
    const std::string db = home.File("hall.sqlite");
    std::optional<ServerProcess> server(std::in_place, db, std::vector<std::string>{});
    const int port = server->Port();
    ASSERT_NE(port, 0);
    server.reset();

    auto client = MakeHttpClient();
    Outbox outbox(home.File("outbox"), *client);
    Frames frames{outbox, {"http://127.0.0.1:" + std::to_string(port), "ZED", ""}, 0, {}};
    const std::string game = GameFile("late-wave");
    ASSERT_TRUE(outbox.Add("late-wave.zfr", std::vector<std::uint8_t>(game.begin(), game.end())));
    ASSERT_TRUE(frames.Until([&] { return !frames.lines.empty(); }));
    EXPECT_EQ(frames.lines.back(), "GAME WILL BE SENT LATER");

    server.emplace(db, std::vector<std::string>{}, "127.0.0.1:" + std::to_string(port));
    ASSERT_EQ(server->Port(), port) << "the port was taken in between";
    const std::int64_t backAt = frames.nowMs;
    ASSERT_TRUE(frames.Until([&] { return outbox.Waiting().empty(); }))
        << "the game never left the outbox";
    EXPECT_LE(frames.nowMs - backAt, kMinuteMs);
    EXPECT_EQ(frames.lines.back(), "RANK 1");

    // A minute more of the game sends nothing again.
    const std::int64_t arrivedAt = frames.nowMs;
    ASSERT_TRUE(frames.Until([&] { return frames.nowMs > arrivedAt + kMinuteMs; }));
    const Answer games = Exchange(port, RequestText("GET", "/api/players/ZED/games"));
    ASSERT_EQ(games.status, 200) << games.body;
    EXPECT_EQ(Body({games.status, "", games.body, {}})["games"].as_array().size(), 1u);
    EXPECT_EQ(frames.lines.size(), 2u);
}

}  // namespace
}  // namespace zf::server::test
