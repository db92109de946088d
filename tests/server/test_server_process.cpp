#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "server/ApiFixture.h"
#include "server/ServerProcess.h"

namespace zf::server::test {
namespace {

std::string Register(int port, const std::string& name) {
    const Answer answer =
        Exchange(port, RequestText("POST", "/api/players", R"({"name": ")" + name + "\"}"));
    EXPECT_EQ(answer.status, 201) << answer.head << answer.body;
    boost::system::error_code error;
    const boost::json::value body = boost::json::parse(answer.body, error);
    return error || !body.is_object() ? "" : std::string(body.at("secret").as_string());
}

// A 201 or a 202 means the game is on disk: killed right after its answers, the server
// finds every game again.
TEST(ServerProcess, KeepsEveryAnsweredGameThroughAKill) {
    zf::test::TempHome home;
    const std::string db = home.File("hall.sqlite");
    std::vector<std::pair<std::int64_t, std::string>> sent;
    std::string secret;
    {
        ServerProcess server(db, {"--verdict-wait", "0"});
        ASSERT_NE(server.Port(), 0);
        secret = Register(server.Port(), "Ace");
        const std::string late = GameFile("late-wave");
        const std::vector<std::string> games = {
            GameFile("escape-with-saucer"),
            GameFile("sweep-and-fire"),
            GameFile("pause-and-abandon"),
            late,
            Forged(late, [](ReplayHeader& h) { h.score += 10; }),
            Forged(late, [](ReplayHeader& h) { h.startTime += 1; }),
        };
        for (const std::string& bytes : games) {
            const Answer answer =
                Exchange(server.Port(), RequestText("POST", "/api/games", bytes, secret));
            ASSERT_TRUE(answer.status == 201 || answer.status == 202) << answer.body;
            sent.emplace_back(Body({answer.status, "", answer.body, {}})["id"].as_int64(), bytes);
        }
        server.Kill();
    }
    ServerProcess again(db, {});
    ASSERT_NE(again.Port(), 0);
    for (const auto& [id, bytes] : sent) {
        const Answer replay = Exchange(
            again.Port(), RequestText("GET", "/api/games/" + std::to_string(id) + "/replay"));
        EXPECT_EQ(replay.status, 200) << id;
        EXPECT_EQ(replay.body, bytes) << id;
        const Answer resent =
            Exchange(again.Port(), RequestText("POST", "/api/games", bytes, secret));
        EXPECT_EQ(resent.status, 200) << id << ": " << resent.body;
    }
}

struct CommandRun {
    int status = -1;
    std::string output;
};

// The server run as a command that ends by itself, with its output and exit status.
CommandRun RunCommand(const std::string& arguments) {
    CommandRun run;
    std::FILE* pipe =
        popen((std::string(ZF_SERVER_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) {
        return run;
    }
    char chunk[4096];
    while (std::fgets(chunk, sizeof chunk, pipe)) {
        run.output += chunk;
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ServerCommands, BackUpReverifyAndRemoveAPlayer) {
    zf::test::TempHome home;
    const std::string db = home.File("hall.sqlite");
    const std::string copy = home.File("copy.sqlite");
    {
        ServerProcess server(db, {});
        ASSERT_NE(server.Port(), 0);
        const std::string secret = Register(server.Port(), "Ace");
        ASSERT_EQ(Exchange(server.Port(),
                           RequestText("POST", "/api/games", GameFile("late-wave"), secret))
                      .status,
                  201);
        const CommandRun backup = RunCommand("--db " + db + " --backup " + copy);
        EXPECT_EQ(backup.status, 0) << backup.output;
    }
    const struct {
        std::string arguments;
        int status;
        const char* said;
    } steps[] = {
        {"--db " + copy + " --reverify", 0, "1 of 1 listed games verify"},
        {"--db " + copy + " --remove-player ace", 0, "removed Ace"},
        {"--db " + copy + " --remove-player ace", 1, "no player is named ace"},
        {"--db " + copy + " --reverify", 0, "0 of 0 listed games"},
        {"--db " + home.File("none.sqlite") + " --reverify", 1, "there is no database"},
        {"--db " + db + " --listen nowhere", 2, "ADDRESS:PORT"},
    };
    for (const auto& step : steps) {
        const CommandRun run = RunCommand(step.arguments);
        EXPECT_EQ(run.status, step.status) << step.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(step.said), std::string::npos) << run.output;
    }
}

// One server with a one-second deadline for the hostile cases.
class HostileClients : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        home_ = new zf::test::TempHome;
        std::filesystem::create_directory(home_->File("web"));
        zf::test::WriteWholeFile(home_->File("web/index.html"), "game page");
        server_ = new ServerProcess(
            home_->File("hall.sqlite"),
            {"--timeout", "1", "--web", home_->File("web"), "--games-per-minute", "1000"});
        secret_ = Register(server_->Port(), "Ace");
    }
    static void TearDownTestSuite() {
        delete server_;
        delete home_;
    }
    static int Port() { return server_->Port(); }

    static inline zf::test::TempHome* home_ = nullptr;
    static inline ServerProcess* server_ = nullptr;
    static inline std::string secret_;
};

TEST_F(HostileClients, EachGetsAClearAnswer) {
    const std::string late = GameFile("late-wave");
    const std::string head = "POST /api/games HTTP/1.1\r\nHost: h\r\nAuthorization: Bearer ";
    const struct {
        const char* what;
        std::string request;
        int status;
        const char* said;
    } cases[] = {
        {"a board", RequestText("GET", "/api/board"), 200, "entries"},
        {"the game's page", RequestText("GET", "/"), 200, "game page"},
        {"headers over 8 KB",
         "GET / HTTP/1.1\r\nHost: h\r\nX-Filler: " + std::string(9000, 'x') + "\r\n\r\n", 431, ""},
        {"a body larger than any replay",
         head + secret_ + "\r\nContent-Length: " + std::to_string(kMostReplayBytes + 1) +
             "\r\n\r\n",
         413, ""},
        {"not HTTP", "HELLO THERE\r\n\r\n", 400, ""},
        {"a bad Content-Length", head + secret_ + "\r\nContent-Length: -4\r\n\r\n", 400, ""},
        {"broken JSON", RequestText("POST", "/api/players", R"({"name": "Bo)"), 400, "not JSON"},
        {"a control character", RequestText("POST", "/api/players", R"({"name": "B\u0000o"})"), 400,
         "only letters"},
        {"a thousand bytes of name",
         RequestText("POST", "/api/players", R"({"name": ")" + std::string(1000, 'B') + "\"}"), 400,
         "at most 12"},
        {"a damaged file", RequestText("POST", "/api/games", late.substr(0, 100), secret_), 422,
         "refused"},
        {"a forged score",
         RequestText("POST", "/api/games", Forged(late, [](ReplayHeader& h) { h.score = 99990; }),
                     secret_),
         422, "the final score is"},
        {"no secret", RequestText("POST", "/api/games", late), 401, ""},
        {"a finished game", RequestText("POST", "/api/games", late, secret_), 201, "verified"},
        {"..", RequestText("GET", "/../../etc/passwd"), 400, ""},
        {"encoded ..", RequestText("GET", "/%2e%2e/%2e%2e/etc/passwd"), 400, ""},
        {"an encoded slash", RequestText("GET", "/hall/..%2f..%2fetc%2fpasswd"), 400, ""},
    };
    for (const auto& c : cases) {
        const Answer answer = Exchange(Port(), c.request);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.head;
        EXPECT_NE(answer.body.find(c.said), std::string::npos) << c.what << ": " << answer.body;
    }
}

// Each damage the reader refuses reaches the sender as the reader's own reason.
TEST_F(HostileClients, ADamagedFileGetsTheReadersReason) {
    const std::string good = GameFile("late-wave");
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x20;
    const std::string damaged[] = {
        "",
        "ZFR",
        good.substr(0, 12),
        good.substr(0, good.size() - 1),
        flipped,
        good + "trailing bytes",
        std::string(good.size(), '\0'),
    };
    for (const std::string& bytes : damaged) {
        const ReplayRead read = ReadReplay(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_FALSE(read.ok) << bytes.size();
        const Answer answer = Exchange(Port(), RequestText("POST", "/api/games", bytes, secret_));
        EXPECT_EQ(answer.status, 422) << answer.body;
        boost::system::error_code error;
        const boost::json::value body = boost::json::parse(answer.body, error);
        ASSERT_FALSE(error) << answer.body;
        EXPECT_EQ(body.at("reason").as_string(), read.error);
    }
}

// Senders at once on connections of their own: every game is taken, played and listed.
TEST_F(HostileClients, ManySendersAtOnceHaveEachGameVerified) {
    const std::string late = GameFile("late-wave");
    std::vector<Answer> answers(12);
    std::vector<std::thread> senders;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        senders.emplace_back([&, i] {
            const auto other = [i](ReplayHeader& h) { h.startTime += 1000 + std::int64_t(i); };
            answers[i] =
                Exchange(Port(), RequestText("POST", "/api/games", Forged(late, other), secret_));
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    for (const Answer& answer : answers) {
        ASSERT_TRUE(answer.status == 201 || answer.status == 202) << answer.body;
        const std::string entry =
            "/api/games/" + std::to_string(Body({200, "", answer.body, {}})["id"].as_int64());
        std::string status;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (status != "verified" && Clock::now() < deadline) {
            status = Body({200, "", Exchange(Port(), RequestText("GET", entry)).body, {}})["status"]
                         .as_string();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(status, "verified") << entry;
    }
}

TEST_F(HostileClients, HeadIsAnsweredAsGetWithoutTheBody) {
    Connection connection(Port());
    connection.Send(RequestText("HEAD", "/") + RequestText("GET", "/"));
    const Answer head = connection.Read(std::chrono::seconds(30), true);
    EXPECT_EQ(head.status, 200);
    EXPECT_NE(head.head.find("Content-Length: 9"), std::string::npos) << head.head;
    EXPECT_EQ(connection.Read().body, "game page");
}

TEST_F(HostileClients, ABodyLongerThanItsLengthEndsTheConnectionAfterItsAnswer) {
    Connection connection(Port());
    const std::string body = R"({"name": "Longer"})";
    connection.Send(RequestText("POST", "/api/players", body) + "TRAILING\r\n\r\n");
    EXPECT_EQ(connection.Read().status, 201);
    EXPECT_EQ(connection.Read().status, 400);
    EXPECT_TRUE(connection.ClosedWithin(std::chrono::seconds(10)));
}

TEST_F(HostileClients, ABodyShorterThanItsLengthIsTimedOut) {
    Connection connection(Port());
    connection.Send(
        "POST /api/players HTTP/1.1\r\nHost: h\r\nContent-Length: 100\r\n\r\n{\"name\":");
    EXPECT_TRUE(connection.ClosedWithin(std::chrono::seconds(10)));
    EXPECT_EQ(Exchange(Port(), RequestText("GET", "/api/board")).status, 200);
}

// A sender of a byte a second is cut off at the deadline, and nobody waits for it meanwhile.
TEST_F(HostileClients, ASlowSenderIsCutOffWhileOthersAreServed) {
    std::vector<std::unique_ptr<Connection>> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<Connection>(Port()));
        slow.back()->Send("G");
    }
    std::atomic<bool> stop = false;
    std::thread trickle([&] {
        const std::string rest = "ET /api/board HTTP/1.1\r\nHost: h\r\n\r\n";
        for (std::size_t i = 0; i < rest.size() && !stop; ++i) {
            for (auto& connection : slow) {
                connection->Send(rest.substr(i, 1));
            }
            for (int tick = 0; tick < 10 && !stop; ++tick) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    });
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Exchange(Port(), RequestText("GET", "/api/board")).status, 200) << i;
    }
    for (auto& connection : slow) {
        EXPECT_TRUE(connection->ClosedWithin(std::chrono::seconds(10)));
    }
    stop = true;
    trickle.join();
}

// Every connection of a crowd is answered. A thousand were measured by hand; CI's two cores
// take a few hundred.
TEST(ServerProcess, AnswersACrowdOfConnectionsAtOnce) {
    zf::test::TempHome home;
    ServerProcess server(home.File("hall.sqlite"), {});
    ASSERT_NE(server.Port(), 0);
    std::vector<std::unique_ptr<Connection>> crowd;
    for (int i = 0; i < 300; ++i) {
        crowd.push_back(std::make_unique<Connection>(server.Port()));
        ASSERT_TRUE(crowd.back()->Open()) << i;
    }
    EXPECT_EQ(Exchange(server.Port(), RequestText("GET", "/api/board")).status, 200);
    for (auto& connection : crowd) {
        connection->Send(RequestText("GET", "/api/board"));
    }
    int answered = 0;
    for (auto& connection : crowd) {
        answered += connection->Read().status == 200 ? 1 : 0;
    }
    EXPECT_EQ(answered, 300);
}

}  // namespace
}  // namespace zf::server::test
