// The whole program's outbox against a real zentaflorix-server: a game finished while the
// server is down waits in the outbox, and once the server is back it arrives within a minute
// of the outbox's clock, once.

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/World.h"
#include "platform/Network.h"
#include "server/ServerProcess.h"
#include "support/ProgramRun.h"
#include "support/ScriptedRun.h"

namespace zf::server::test {
namespace {

// A game started on the title, then paused and left: it ends a second and a half later.
constexpr const char* kOneGame = "10 press Space\n40 press Escape\n50 press Escape\n";
constexpr long kFramesPerMinute = 60 * 60;

boost::json::array GamesOf(int port, const std::string& name) {
    const Answer answer = Exchange(port, RequestText("GET", "/api/players/" + name + "/games"));
    boost::system::error_code error;
    const boost::json::value body = boost::json::parse(answer.body, error);
    if (answer.status != 200 || error || !body.is_object()) {
        return {};
    }
    return body.at("games").as_array();
}

TEST(HallArrival, AGameFinishedWhileTheServerIsDownArrivesOnceItIsBackWithinAMinute) {
    zf::test::TempHome serverHome;
    const std::string db = serverHome.File("hall.sqlite");
    std::optional<ServerProcess> server(std::in_place, db, std::vector<std::string>{});
    const int port = server->Port();
    ASSERT_NE(port, 0);
    server.reset();  // down before the game starts

    auto client = MakeHttpClient();
    zf::test::ProgramRun run;
    run.Write("zf.hof",
              "server = http://127.0.0.1:" + std::to_string(port) + "\nname = ZED\nsend = on\n");
    run.world->recordings.keepGames = true;
    run.world->hall.client = client.get();

    long backAt = 0;
    long arrivedAt = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    zf::test::ScriptedRun(*run.platform, kOneGame)
        .EachFrame([&](long frame) {
            // The network runs at its own pace; the headless frames take no time at all.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            const Outbox* outbox = run.world->hall.outbox.get();
            if (backAt == 0 && outbox && !outbox->Waiting().empty() &&
                run.world->hall.notice == "GAME WILL BE SENT LATER") {
                server.emplace(db, std::vector<std::string>{}, "127.0.0.1:" + std::to_string(port));
                backAt = frame;
            }
            if (backAt > 0 && arrivedAt == 0 && outbox->Waiting().empty()) {
                arrivedAt = frame;
            }
        })
        .StopWhen([&](long frame) {
            // Ten seconds longer once it arrived, for a second send to show.
            return (arrivedAt > 0 && frame > arrivedAt + 600) ||
                   std::chrono::steady_clock::now() > deadline;
        })
        .RunProgram(*run.world, run.home.Path());

    ASSERT_GT(backAt, 0) << "the game never waited for the server: " << run.world->hall.notice;
    ASSERT_EQ(server->Port(), port);
    ASSERT_GT(arrivedAt, 0) << "the game never left the outbox: " << run.world->hall.notice;
    EXPECT_LE(arrivedAt - backAt, kFramesPerMinute);
    EXPECT_EQ(GamesOf(port, "ZED").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(run.data / "outbox"));
}

}  // namespace
}  // namespace zf::server::test
