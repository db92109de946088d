// A finished game goes to the hall of fame when sending is on: into the outbox, then to the
// server, registering the name first, with the answer over the picture. With sending off the
// game keeps nothing for the server.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/World.h"
#include "platform/Network.h"
#include "replay/KeptGames.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/ScriptedRun.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::ProgramRun;
using test::ScriptedRun;
using test::SeenRequest;

constexpr const char* kOneGame = "10 press Space\n11 press Escape\n";

struct Hall {
    std::mutex mutex;
    std::vector<std::string> games;
    test::LoopbackServer server{[this](const SeenRequest& request) {
        std::lock_guard lock(mutex);
        if (request.target == "/api/players") {
            return test::Reply(201, R"({"name":"ZED","secret":"k3y"})");
        }
        games.push_back(request.body);
        return test::Reply(201, R"({"id":1,"status":"verified","rank":1})");
    }};
};

TEST(HallSending, AFinishedGameIsSentOnceAndItsRankShows) {
    Hall hall;
    auto client = MakeHttpClient();
    ProgramRun run;
    std::vector<std::string> kept;
    run.world->recordings.keepGames = true;
    run.world->hall.client = client.get();
    run.world->hall.account = {hall.server.Url(), "ZED", ""};
    run.world->hall.keepSecret = [&](const std::string& secret) { kept.push_back(secret); };

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    ScriptedRun(*run.platform, kOneGame)
        .EachFrame([&](long) {
            // The network runs at its own pace; the headless frames take no time at all.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        })
        .StopWhen([&](long) {
            return run.world->hall.notice == "RANK 1" ||
                   std::chrono::steady_clock::now() > deadline;
        })
        .RunProgram(*run.world, run.home.Path());

    EXPECT_EQ(run.world->hall.notice, "RANK 1");
    EXPECT_GT(run.world->hall.noticeFrames, 0);
    EXPECT_EQ(kept, std::vector<std::string>{"k3y"});
    std::vector<KeptGame> games = ListKeptGames(run.data.string());
    ASSERT_EQ(games.size(), 1u);
    std::lock_guard lock(hall.mutex);
    ASSERT_EQ(hall.games.size(), 1u);
    EXPECT_TRUE(hall.games.front() == test::ReadWholeFile(games.front().path))
        << "the server got the kept file as it is";
    EXPECT_TRUE(std::filesystem::is_empty(run.data / "outbox"));
}

// A zf.hof written by hand, with no secret kept yet: the name is registered at the first send
// and its secret kept beside it, for the player alone.
TEST(HallSending, TheChoiceWrittenInZfHofIsTakenAtStart) {
    Hall hall;
    auto client = MakeHttpClient();
    ProgramRun run;
    run.Write("zf.hof", "server = " + hall.server.Url() + "\r\nname = ZED\r\nsend = on\r\n");
    run.world->recordings.keepGames = true;
    run.world->hall.client = client.get();

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    ScriptedRun(*run.platform, kOneGame)
        .EachFrame([&](long) { std::this_thread::sleep_for(std::chrono::microseconds(500)); })
        .StopWhen([&](long) {
            return run.world->hall.notice == "RANK 1" ||
                   std::chrono::steady_clock::now() > deadline;
        })
        .RunProgram(*run.world, run.home.Path());

    EXPECT_EQ(run.world->hall.notice, "RANK 1");
    EXPECT_EQ(run.File("zf.secret").substr(0, 4), "k3y\r");
    EXPECT_EQ(
        std::filesystem::status(run.data / "zf.secret").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::lock_guard lock(hall.mutex);
    EXPECT_EQ(hall.games.size(), 1u);
}

TEST(HallSending, WithSendingOffAGameLeavesNothingForTheServer) {
    auto client = MakeHttpClient();
    struct Case {
        const char* name;
        HttpClient* client;
        HallAccount account;
    };
    for (const Case& c :
         {Case{"no client, as in the runner", nullptr, {"http://127.0.0.1:9", "ZED", ""}},
          Case{"no address", client.get(), {"", "ZED", ""}},
          Case{"no name", client.get(), {"http://127.0.0.1:9", "", ""}}}) {
        ProgramRun run;
        run.world->recordings.keepGames = true;
        run.world->hall.client = c.client;
        run.world->hall.account = c.account;
        ScriptedRun(*run.platform, kOneGame).StopAt(600).RunProgram(*run.world, run.home.Path());
        EXPECT_EQ(ListKeptGames(run.data.string()).size(), 1u) << c.name;
        EXPECT_FALSE(std::filesystem::exists(run.data / "outbox")) << c.name;
        EXPECT_FALSE(run.world->hall.outbox) << c.name;
    }
}

// Named in zf.hof with sending left off, the account is there for the games the player sends by
// hand, and a finished game stays at home.
TEST(HallSending, WithSendOffInZfHofAFinishedGameStaysAtHome) {
    Hall hall;
    auto client = MakeHttpClient();
    ProgramRun run;
    run.Write("zf.hof", "server = " + hall.server.Url() + "\nname = ZED\nsend = off\n");
    run.world->recordings.keepGames = true;
    run.world->hall.client = client.get();
    ScriptedRun(*run.platform, kOneGame).StopAt(600).RunProgram(*run.world, run.home.Path());
    EXPECT_EQ(run.world->hall.account.name, "ZED");
    EXPECT_EQ(ListKeptGames(run.data.string()).size(), 1u);
    EXPECT_EQ(hall.server.RequestsSeen(), 0);
}

TEST(HallSending, AGameFileThatCannotBeReadSaysSoOverThePicture) {
    auto client = MakeHttpClient();
    test::TempHome home;
    World world;
    world.shell.DataDirectory = home.Path().string();
    world.hall.client = client.get();
    world.hall.account = {"http://127.0.0.1:9", "ZED", ""};
    SendGameFile(world, home.File("missing.zfr"));
    EXPECT_EQ(world.hall.notice, "THIS GAME CANNOT BE SENT");
    EXPECT_GT(world.hall.noticeFrames, 0);
}

}  // namespace
}  // namespace zf
