// The hall of fame screen against a server on the loopback: the board's top ten, the player's
// own best and today's board; an entry's replay watched, or refused with the reader's reason;
// and the one line that stands for it all when there is no network or no server.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/World.h"
#include "platform/Network.h"
#include "replay/DemoGame.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/ScriptedRun.h"

namespace zf {
namespace {

using test::ProgramRun;
using test::ScriptedRun;
using test::SeenRequest;

// Runs the whole program headless against a small HTTP server in the same process and checks what
// the hall of fame's view holds afterwards. Hall answers the requests with canned JSON, HallRun
// points the program's account and client at it, and RunUntil opens the screen with F4 and plays
// frames until a condition holds. The handler and the test share what the server saw, so both take
// a mutex around it. The last two tests use a plain ProgramRun, because there the account has to
// come from zf.hof as the program starts.
constexpr const char* kOpenHall = "5 press F4\n";
constexpr CalendarDate kDay{2027, 1, 4};

std::string Entry(int rank, const std::string& id, const std::string& name, int score) {
    return R"({"rank":)" + std::to_string(rank) + R"(,"id":)" + id + R"(,"name":")" + name +
           R"(","score":)" + std::to_string(score) +
           R"(,"wave":3,"frames":4000,"played":"2027-01-04T10:00:00Z"})";
}

// Twelve games on the board, ZED's best eleventh; one game today, and one entry whose id
// would change the address its replay is asked at.
std::string Board() {
    std::string entries;
    // Scores fall by 100 a rank: rank 1 has 1900, and ZED at rank 11 has 2000 - 1100 = 900. Ids
    // are 100 plus the rank, so the first entry is game 101.
    for (int rank = 1; rank <= 12; ++rank) {
        const std::string name = rank == 11  ? "ZED"
                                 : rank == 2 ? "zo\\u00eb<b>"
                                             : "P" + std::to_string(rank);
        entries += (entries.empty() ? "" : ",") +
                   Entry(rank, std::to_string(100 + rank), name, 2000 - rank * 100);
    }
    return R"({"rules":1,"limit":100,"offset":0,"entries":[)" + entries + "," +
           Entry(13, R"("7/../../players")", "SLY", 1) + "]}";
}

// Members are destroyed in reverse order, so the server, declared last, goes before the mutex, the
// list and the replay its handler uses. Keep it last.
struct Hall {
    std::mutex mutex;
    std::vector<std::string> targets;
    std::string replay;
    test::LoopbackServer server{[this](const SeenRequest& request) {
        std::lock_guard lock(mutex);
        targets.push_back(request.target);
        if (request.target.starts_with("/api/board?rules=")) {
            return test::Reply(200, Board());
        }
        if (request.target == "/api/board?day=2027-01-04") {
            return test::Reply(
                200, R"({"day":"2027-01-04","entries":[)" + Entry(1, "7", "DAY", 555) + "]}");
        }
        // The space in the name arrives percent-encoded. The best verified score here is 70,
        // listed after a lower one and after a refused game with no score, so taking the first or
        // stopping at the refused one gives the wrong answer.
        if (request.target == "/api/players/LOW%20ONE/games") {
            return test::Reply(200, R"({"name":"LOW ONE","games":[)"
                                    R"({"id":3,"status":"verified","score":40,"wave":1},)"
                                    R"({"id":4,"status":"refused","reason":"no"},)"
                                    R"({"id":5,"status":"verified","score":70,"wave":2}]})");
        }
        // Game 101 is the board's first entry. It is the one id with a replay here, so choosing
        // another entry would get the 404 below.
        if (request.target == "/api/games/101/replay") {
            return test::Reply(200, replay, {"Content-Type: application/octet-stream"});
        }
        return test::Reply(404, R"({"error":"no such thing"})");
    }};
};

// A program whose account is ZED at the given server. The account is set straight into the world,
// with no secret and no zf.hof written.
struct HallRun : ProgramRun {
    std::unique_ptr<HttpClient> client = MakeHttpClient();

    explicit HallRun(const std::string& server) {
        world->hall.client = client.get();
        world->hall.account = {server, "ZED", ""};
        // Fixes the day, so that the request for today's board matches the one date Hall answers.
        world->dailyDate = kDay;
    }

    // Until done says so, with the network given real time between the headless frames.
    void RunUntil(const std::function<bool()>& done, const std::function<void()>& each = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        ScriptedRun(*platform, kOpenHall)
            .EachFrame([&](long) {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                if (each) {
                    each();
                }
            })
            .StopWhen([&](long) { return done() || std::chrono::steady_clock::now() > deadline; })
            .RunProgram(*world, home.Path());
    }

    // The two boards come from separate requests, so one can be filled while the other is still
    // empty.
    bool BoardsIn() const {
        return !world->hallView.board.entries.empty() && !world->hallView.today.entries.empty();
    }
};

TEST(HallScreen, ShowsTheTopTenTheirOwnBestAndTodaysBoard) {
    // Declared before run and so destroyed after it: the server is still there while the program
    // shuts down.
    Hall hall;
    HallRun run(hall.server.Url());
    run.RunUntil([&] { return run.BoardsIn(); });

    const HallView& view = run.world->hallView;
    EXPECT_EQ(run.world->shell.screen, ActiveScreen::HallOfFame);
    ASSERT_EQ(view.board.entries.size(), 10u);
    EXPECT_EQ(view.board.entries[0], (BoardEntry{1, "101", "P1", 1900, 3}));
    // The letter outside the font turns into a question mark and the rest into capitals, while the
    // angle brackets stay as they are.
    EXPECT_EQ(view.board.entries[1].name, "ZO?<B>") << "a name from outside in the font's capitals";
    EXPECT_EQ(BoardEntryText(view.board.entries[0]), "   1 P1            01900    3");
    // Rank 11 isn't among the ten entries shown, so this line has to come from the full answer,
    // not from the view's list.
    EXPECT_EQ(view.own, "YOUR BEST: 900  RANK 11");
    EXPECT_EQ(view.today.heading, "TODAY 2027-01-04");
    ASSERT_EQ(view.today.entries.size(), 1u);
    EXPECT_EQ(view.today.entries[0].name, "DAY");
    std::lock_guard lock(hall.mutex);
    EXPECT_TRUE(std::any_of(hall.targets.begin(), hall.targets.end(), [](const std::string& t) {
        return t.starts_with("/api/board?rules=1&limit=");
    }));
}

// A player below the board's best hundred has their best from their own games.
TEST(HallScreen, APlayerBelowTheBoardHasTheirBestFromTheirGames) {
    Hall hall;
    HallRun run(hall.server.Url());
    run.world->hall.account.name = "LOW ONE";
    run.RunUntil([&] { return run.world->hallView.own.starts_with("YOUR BEST"); });
    // LOW ONE is in none of the board's entries, so the score is the better of 40 and 70 from the
    // player's games, and the rank is given as below the limit of 100.
    EXPECT_EQ(run.world->hallView.own, "YOUR BEST: 70  BELOW RANK 100");
}

TEST(HallScreen, AChosenEntryIsWatchedOrRefusedWithTheReadersReason) {
    struct Case {
        const char* name;
        std::string replay;
        bool watched;
    };
    const std::span<const std::uint8_t> demo = BuiltinDemoGame();
    for (const Case& c : {Case{"a game", std::string(demo.begin(), demo.end()), true},
                          Case{"not a game", "nonsense", false}}) {
        Hall hall;
        hall.replay = c.replay;
        HallRun run(hall.server.Url());
        bool chosen = false;
        // Stops at either outcome, so a case that goes the wrong way fails at once instead of
        // waiting for the deadline.
        run.RunUntil(
            [&] {
                const std::string& notice = run.world->hallView.notice;
                return run.world->shell.screen == ActiveScreen::Watching ||
                       notice.starts_with("REFUSED");
            },
            [&] {
                // Enter has to wait until there are entries to choose from, and is pressed once:
                // further presses on later frames would reach whatever screen came next.
                if (!chosen && run.BoardsIn()) {
                    chosen = true;
                    run.platform->PressKey(Key::Enter);
                }
            });
        EXPECT_EQ(run.world->shell.screen == ActiveScreen::Watching, c.watched) << c.name;
        if (!c.watched) {
            // REFUSED alone is seven characters, so more than ten means that some reason follows
            // it.
            EXPECT_GT(run.world->hallView.notice.size(), 10u) << c.name;
            EXPECT_EQ(run.world->shell.screen, ActiveScreen::HallOfFame) << c.name;
        }
    }
}

TEST(HallScreen, OfflineOrWithNoServerItSaysSoInOneLine) {
    // Takes the address of a server that has really run and then closes it at the end of the
    // block, leaving a well-formed address with nobody behind it.
    std::string nobody;
    {
        test::LoopbackServer gone{[](const SeenRequest&) { return test::Reply(200); }};
        nobody = gone.Url();
    }
    struct Case {
        const char* name;
        bool client;
        std::string server;
        std::string line;
    };
    // The first case has an address but no client, and the missing network is what gets reported.
    // The last gives just the start of the line, since the rest depends on how the connection
    // fails.
    for (const Case& c :
         {Case{"no network", false, "http://127.0.0.1:9", "OFFLINE: NO NETWORK IN THIS GAME"},
          Case{"no server", true, "", "OFFLINE: NO SERVER SET (F5: SETUP)"},
          Case{"nobody there", true, nobody, "OFFLINE: "}}) {
        HallRun run(c.server);
        if (!c.client) {
            run.world->hall.client = nullptr;
        }
        run.RunUntil([&] { return run.world->hallView.board.line.starts_with("OFFLINE"); });
        EXPECT_TRUE(run.world->hallView.board.line.starts_with(c.line))
            << c.name << ": " << run.world->hallView.board.line;
        EXPECT_EQ(run.world->hallView.today.line, run.world->hallView.board.line) << c.name;
    }
}

// F5 on the replay list sends the chosen game, with sending every game off: the player asked
// for this one.
TEST(HallScreen, TheReplayListSendsTheChosenGame) {
    std::mutex mutex;
    std::vector<std::string> sent;
    test::LoopbackServer server{[&](const SeenRequest& request) {
        std::lock_guard lock(mutex);
        if (request.target == "/api/players") {
            return test::Reply(201, R"({"name":"ZED","secret":"k3y"})");
        }
        // Whatever isn't a registration counts as a game, so the single entry expected at the end
        // also rules out any other kind of request.
        sent.push_back(request.body);
        return test::Reply(201, R"({"id":1,"status":"verified","rank":4})");
    }};
    ProgramRun run;
    auto client = MakeHttpClient();
    run.world->hall.client = client.get();
    run.Write("zf.hof", "server = " + server.Url() + "\nname = ZED\nsend = off\n");
    const std::span<const std::uint8_t> demo = BuiltinDemoGame();
    std::filesystem::create_directories(run.data / "replays");
    // The list holds this one replay, so F5 at frame 10 can mean no other game.
    test::WriteWholeFile(run.data / "replays" / "kept.zfr", std::string(demo.begin(), demo.end()));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    ScriptedRun(*run.platform, "5 press F2\n10 press F5\n")
        .EachFrame([](long) { std::this_thread::sleep_for(std::chrono::microseconds(500)); })
        .StopWhen([&](long) {
            return run.world->hall.notice == "RANK 4" ||
                   std::chrono::steady_clock::now() > deadline;
        })
        .RunProgram(*run.world, run.home.Path());

    EXPECT_EQ(run.world->hall.notice, "RANK 4");
    EXPECT_EQ(run.world->shell.screen, ActiveScreen::Replays);
    std::lock_guard lock(mutex);
    ASSERT_EQ(sent.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure doesn't print the replay's raw bytes.
    EXPECT_TRUE(sent.front() == std::string(demo.begin(), demo.end()));
}

// The setup screen, from the hall of fame's F5, with the name typed on a keyboard or entered
// with Up, Down and a pad's Fire; saved, the old name's secret goes and the run's account
// takes the new choice at once.
TEST(HallSetup, TheChoiceIsSavedTypedOrArcadeStyle) {
    // Both entries start from the name AB. The typed one deletes two letters and writes ZED-M. The
    // arcade one keeps AB and presses a three times for two new characters, A and _, so one press
    // adds nothing to the name.
    struct Case {
        const char* name;
        const char* entry;  // from frame 20, the name line being entered
        const char* entered;
    };
    for (const Case& c : {
             Case{"typed",
                  "20 press Backspace\n22 press Backspace\n24 press Z\n26 press E\n"
                  "28 press D\n30 press Minus\n32 press M\n34 press Enter\n",
                  "ZED-M"},
             Case{"arcade-style",
                  "20 press Down\n22 press Down\n24 joybutton a\n26 press Up\n"
                  "28 press Up\n30 press Up\n32 press Up\n34 joybutton a\n"
                  "36 press Down\n38 press Down\n40 joybutton a\n",
                  "ABA_"},
         }) {
        ProgramRun run;
        auto client = MakeHttpClient();
        run.world->hall.client = client.get();
        run.Write("zf.hof", "server = http://127.0.0.1:9\nname = AB\nsend = off\n");
        run.Write("zf.secret", "old\n");
        // The shared steps open setup from the hall and start on the name at frame 15. Each entry
        // is over by frame 40. From frame 50 the script moves down one line and turns sending on,
        // then goes two lines further and presses Enter to save, which leads back to the hall. A
        // new line in the setup menu would shift these presses.
        const std::string script = std::string("5 press F4\n10 press F5\n15 press Enter\n") +
                                   c.entry +
                                   "50 press Down\n52 press Enter\n54 press Down\n"
                                   "56 press Down\n58 press Enter\n";
        ScriptedRun(*run.platform, script).StopAt(70).RunProgram(*run.world, run.home.Path());

        EXPECT_EQ(run.world->shell.screen, ActiveScreen::HallOfFame) << c.name;
        std::string file = run.File("zf.hof");
        // Dropping the carriage returns lets the name be matched up to its line end, so a longer
        // name wouldn't pass.
        std::erase(file, '\r');
        for (const char* line : {"name = ", "send = on", "server = http://127.0.0.1:9"}) {
            EXPECT_NE(file.find(line), std::string::npos) << c.name << ": " << file;
        }
        EXPECT_NE(file.find(std::string("name = ") + c.entered + "\n"), std::string::npos)
            << c.name << ": " << file;
        // The file was written before the run, so its absence shows that saving the new name
        // removed it.
        EXPECT_FALSE(std::filesystem::exists(run.data / "zf.secret")) << c.name;
        EXPECT_EQ(run.world->hall.account.name, c.entered) << c.name;
        EXPECT_EQ(run.world->hall.account.secret, "") << c.name;
        EXPECT_TRUE(run.world->hall.sendEvery) << c.name;
        // The Minus typed in ZED-M is the key to watch here: it must land in the name and not
        // bring up the volume notice.
        EXPECT_EQ(run.world->volume.noticeFrames, 0) << c.name << ": typed keys reach no other key";
    }
}

}  // namespace
}  // namespace zf
