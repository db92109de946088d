// The outbox against a hall of fame on the loopback, through the system's real client: a game
// played offline waits and goes once the server is up, exactly once; a refused one leaves; a
// send cut off before its reply goes again at the next start and the server's "already have
// it" counts as done; a taken name holds everything until the name changes.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Network.h"
#include "shell/Outbox.h"
#include "support/LoopbackServer.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::Answer;
using test::LoopbackServer;
using test::SeenRequest;

// Frames::Step checks that no line meant for the player contains this text.
const std::string kSecret = "s3cret-never-shown";

// The server's side, as the game sees it: names, and one entry per distinct file.
struct FakeHall {
    // What the hall does with a file it does not hold yet. A file it already holds gets its entry
    // back in every mode.
    enum class Games { Take, Refuse, TakeButNeverAnswer, Busy };

    std::mutex mutex;
    Games games = Games::Take;
    std::map<std::string, int> entries;  // file bytes -> rank
    int registrations = 0;

    // The order of the checks matters. Registration comes first because a new player has no secret
    // yet, then the secret is checked, then known files are looked up, and only a new file depends
    // on the mode.
    Answer Handle(const SeenRequest& request) {
        std::lock_guard lock(mutex);
        if (request.target == "/api/players") {
            if (request.body.find("TAKEN") != std::string::npos) {
                return test::Reply(409, R"({"reason":"name taken"})");
            }
            ++registrations;
            return test::Reply(201, R"({"name":"x","secret":")" + kSecret + "\"}");
        }
        if (request.Header("authorization") != "Bearer " + kSecret) {
            return test::Reply(401);
        }
        // The whole file is the key, so the same bytes sent twice stay one entry and get the rank
        // they had, with 200 instead of 201.
        if (auto known = entries.find(request.body); known != entries.end()) {
            return test::Reply(200, Entry(known->second));
        }
        switch (games) {
            case Games::Refuse:
                return test::Reply(422, R"({"status":"refused","reason":"differs at frame 12"})");
            case Games::Busy:
                return test::Reply(503, "", {"Retry-After: 120"});
            case Games::TakeButNeverAnswer:
                // The right side is evaluated before the key is inserted, so the first file gets
                // rank 1. The entry is kept although the sender never hears of it.
                entries[request.body] = static_cast<int>(entries.size()) + 1;
                return test::NoAnswer();
            case Games::Take:
                break;
        }
        int rank = static_cast<int>(entries.size()) + 1;
        entries[request.body] = rank;
        return test::Reply(201, Entry(rank));
    }

    static std::string Entry(int rank) {
        return R"({"id":1,"status":"verified","score":10,"wave":1,"frames":9,"rank":)" +
               std::to_string(rank) + "}";
    }

    std::size_t Entries() {
        std::lock_guard lock(mutex);
        return entries.size();
    }
};

// The two games differ in their bytes, so the hall counts them as two entries.
const std::vector<std::uint8_t> kGameA = {'Z', 'F', 'R', 1, 2, 3};
const std::vector<std::uint8_t> kGameB = {'Z', 'F', 'R', 4, 5, 6};

// Frames of the game: the outbox polled with a clock that runs 16 ms a frame, while the real
// network gets a moment between frames.
struct Frames {
    // The outbox is only referred to and must outlive this object. The account is a copy that a
    // test may change between frames.
    Frames(Outbox& box, HallAccount player) : outbox(box), account(std::move(player)) {}

    Outbox& outbox;
    HallAccount account;
    std::int64_t nowMs = 0;
    std::vector<std::string> lines;
    std::vector<std::string> secrets;

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(16);
        }
    }
    // Runs frames until the outbox has said as many lines (at most 20 s of real time).
    void UntilLines(std::size_t count) {
        // The deadline is real time, while the outbox sees only nowMs. A frame adds 16 ms to that
        // clock and sleeps at least 2 ms, so 20 s of waiting can move it by up to 160 s.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
            Step(16);
        }
        ASSERT_GE(lines.size(), count) << "the outbox said too little";
    }
    // However large the jump, this is a single poll. A request begun in it is answered in real
    // time, so the news of it tends to come in a later step, which is why tests run more frames
    // after a long jump.
    void Step(std::int64_t ms) {
        nowMs += ms;
        OutboxNews news = outbox.Poll(account, nowMs);
        for (const std::string& line : news.lines) {
            EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
            lines.push_back(line);
        }
        if (news.secret) {
            secrets.push_back(*news.secret);
            // A newly given secret goes into the account at once, so the next poll can send the
            // waiting game with it.
            account.secret = *news.secret;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

// A hall on the loopback and an outbox in a fresh folder that sends to it.
struct OutboxOnLoopback {
    // The order of the members matters. They are destroyed from the last to the first, so the
    // outbox goes before the client it refers to, and the server before the hall its handler
    // calls.
    test::TempHome home;
    FakeHall hall;
    LoopbackServer server{[this](const SeenRequest& r) { return hall.Handle(r); }};
    std::unique_ptr<HttpClient> client = MakeHttpClient();
    Outbox outbox{home.File("outbox"), *client};
};

TEST(Outbox, AGamePlayedOfflineWaitsAndIsSentOnceTheServerIsUpExactlyOnce) {
    test::TempHome home;
    FakeHall hall;
    int port = test::ClosedPort();
    auto client = MakeHttpClient();
    Outbox outbox(home.File("outbox"), *client);
    // The secret is empty, so the outbox has to register the name before it can send the game.
    Frames frames(outbox, {"http://127.0.0.1:" + std::to_string(port) + "/", "ZED", ""});

    ASSERT_TRUE(outbox.Add("2027-01-04_10-00-00_score-10.zfr", kGameA));
    frames.UntilLines(1);
    EXPECT_EQ(frames.lines.back(), "GAME WILL BE SENT LATER");
    EXPECT_EQ(outbox.Waiting(), std::vector<std::string>{"2027-01-04_10-00-00_score-10.zfr"});
    EXPECT_EQ(test::ReadWholeFile(home.File("outbox/2027-01-04_10-00-00_score-10.zfr")),
              std::string(kGameA.begin(), kGameA.end()));

    LoopbackServer server([&](const SeenRequest& r) { return hall.Handle(r); }, port);
    ASSERT_TRUE(server.Listening()) << "port " << port << " was taken in between";
    // The first jump stays inside the minute's wait. The second brings the clock to 61 s after the
    // failed try, just past it.
    frames.Step(30000);
    EXPECT_EQ(server.RequestsSeen(), 0) << "tried again before its minute was up";
    frames.Step(31000);
    frames.UntilLines(2);
    EXPECT_EQ(frames.lines.back(), "RANK 1");
    EXPECT_EQ(frames.secrets, std::vector<std::string>{kSecret}) << "the new secret, handed over";
    EXPECT_TRUE(outbox.Waiting().empty());

    // Two more minutes with an empty outbox must bring no request and no further line.
    frames.Step(120000);
    frames.Run(30);
    EXPECT_EQ(hall.Entries(), 1u);
    EXPECT_EQ(hall.registrations, 1);
    EXPECT_EQ(server.RequestsSeen(), 2) << "one registration, one game, nothing more";
    EXPECT_EQ(frames.lines.size(), 2u);
}

TEST(Outbox, ARefusedGameLeavesAndTheNextOneGoes) {
    OutboxOnLoopback o;
    o.hall.games = FakeHall::Games::Refuse;
    Frames frames(o.outbox, {o.server.Url(), "ZED", kSecret});

    ASSERT_TRUE(o.outbox.Add("a.zfr", kGameA));
    frames.UntilLines(1);
    EXPECT_EQ(frames.lines.back(), "REFUSED: DIFFERS AT FRAME 12");
    EXPECT_TRUE(o.outbox.Waiting().empty());
    EXPECT_TRUE(test::ReadWholeFile(o.home.File("outbox/a.zfr")).empty());

    // The refused game never became an entry, so the second one is the first in the hall and gets
    // rank 1.
    o.hall.games = FakeHall::Games::Take;
    ASSERT_TRUE(o.outbox.Add("b.zfr", kGameB));
    frames.UntilLines(2);
    EXPECT_EQ(frames.lines.back(), "RANK 1");
    EXPECT_EQ(o.hall.registrations, 0) << "a name with a secret is not registered again";
}

// The process is killed while the server holds the reply: the next start sends the file again,
// and the server's 200 for a file it has counts as the answer.
TEST(Outbox, ASendCutOffBeforeItsReplyGoesAgainAndCountsOnce) {
    test::TempHome home;
    FakeHall hall;
    hall.games = FakeHall::Games::TakeButNeverAnswer;
    LoopbackServer server([&](const SeenRequest& r) { return hall.Handle(r); });
    HallAccount account{server.Url(), "ZED", kSecret};
    {
        // The end of this block destroys the outbox and its client with the request still
        // unanswered, which plays the part of the killed process. Only the folder carries over to
        // the second outbox.
        auto client = MakeHttpClient();
        Outbox outbox(home.File("outbox"), *client);
        Frames frames(outbox, account);
        ASSERT_TRUE(outbox.Add("a.zfr", kGameA));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // UntilLines cannot be used here: without a reply there is no line to wait for, so the
        // hall's own count shows that the file has arrived.
        while (hall.Entries() == 0 && std::chrono::steady_clock::now() < deadline) {
            frames.Step(16);
        }
        ASSERT_EQ(hall.Entries(), 1u);
    }
    hall.games = FakeHall::Games::Take;
    auto client = MakeHttpClient();
    Outbox outbox(home.File("outbox"), *client);
    Frames frames(outbox, account);
    frames.UntilLines(1);
    // The hall finds the same bytes among its entries and answers 200 with the old rank, so the
    // game leaves the outbox and the count stays at 1.
    EXPECT_EQ(frames.lines.back(), "RANK 1");
    EXPECT_TRUE(outbox.Waiting().empty());
    EXPECT_EQ(hall.Entries(), 1u);
}

TEST(Outbox, ABusyServerIsAskedAgainOnlyWhenItSaid) {
    OutboxOnLoopback o;
    o.hall.games = FakeHall::Games::Busy;
    Frames frames(o.outbox, {o.server.Url(), "ZED", kSecret});

    ASSERT_TRUE(o.outbox.Add("a.zfr", kGameA));
    frames.UntilLines(1);
    EXPECT_EQ(frames.lines.back(), "GAME WILL BE SENT LATER");
    o.hall.games = FakeHall::Games::Take;
    ASSERT_TRUE(o.outbox.Add("b.zfr", kGameB));
    // After 90 s and 30 frames of 16 ms the clock stands about 90.5 s past the busy answer: beyond
    // the usual minute but short of the 120 s asked for. The next jump of 31 s passes that too.
    frames.Step(90000);
    frames.Run(30);
    EXPECT_EQ(o.server.RequestsSeen(), 1) << "a new game does not override the server's 120 s";
    frames.Step(31000);
    frames.UntilLines(3);
    // The games go in the order of their names, a.zfr and then b.zfr.
    EXPECT_EQ(frames.lines[1], "RANK 1");
    EXPECT_EQ(frames.lines[2], "RANK 2");
    EXPECT_EQ(frames.lines.size(), 3u) << "the second game is not said to be late again";
}

TEST(Outbox, ATakenNameHoldsEverythingUntilTheNameChanges) {
    OutboxOnLoopback o;
    Frames frames(o.outbox, {o.server.Url(), "TAKEN", ""});

    ASSERT_TRUE(o.outbox.Add("a.zfr", kGameA));
    frames.UntilLines(1);
    EXPECT_EQ(frames.lines.back(), "NAME TAKEN IS TAKEN");
    // A held outbox does not wait for a time to pass: ten minutes later it still has asked only
    // once, and the game is still there.
    frames.Step(600000);
    frames.Run(30);
    EXPECT_EQ(o.server.RequestsSeen(), 1);
    EXPECT_EQ(o.outbox.Waiting().size(), 1u);

    // The new name alone releases the hold. The secret is still empty, so ZED is registered first
    // and then the game is sent.
    frames.account.name = "ZED";
    frames.UntilLines(2);
    EXPECT_EQ(frames.lines.back(), "RANK 1");
    EXPECT_EQ(frames.secrets, std::vector<std::string>{kSecret});
}

TEST(Outbox, AGameThatDoesNotReadIsSaidOnceAndTheNextOneGoes) {
    OutboxOnLoopback o;
    std::filesystem::create_directory(o.home.File("outbox"));
    // An empty file stands for a game that cannot be read. Its name sorts before b.zfr, so it
    // would block the good game if the outbox did not pass over it.
    test::WriteWholeFile(o.home.File("outbox/a.zfr"), "");
    ASSERT_TRUE(o.outbox.Add("b.zfr", kGameB));
    Frames frames(o.outbox, {o.server.Url(), "ZED", kSecret});
    frames.UntilLines(2);
    frames.Step(120000);
    frames.Run(30);
    EXPECT_EQ(frames.lines,
              (std::vector<std::string>{"A GAME IN THE OUTBOX CANNOT BE READ", "RANK 1"}));
    EXPECT_EQ(o.server.RequestsSeen(), 1);
}

TEST(Outbox, AskNothingOfAnAddressThatIsNotAPlainWebAddress) {
    OutboxOnLoopback o;
    // A game has to be waiting, or the silence checked below would prove nothing about the
    // addresses.
    ASSERT_TRUE(o.outbox.Add("a.zfr", kGameA));
    // A name may not lead out of the folder and must end in .zfr, so both of these are refused.
    EXPECT_FALSE(o.outbox.Add("../a.zfr", kGameA));
    EXPECT_FALSE(o.outbox.Add("a.txt", kGameA));
    for (const std::string& address :
         std::vector<std::string>{"ftp://127.0.0.1/", "file:///etc/passwd", "",
                                  o.server.Url() + "/x?y=", o.server.Url() + " x",
                                  "http://user@" + o.server.Url().substr(7)}) {
        Frames frames(o.outbox, {address, "ZED", kSecret});
        frames.Run(20);
        EXPECT_TRUE(frames.lines.empty()) << address;
    }
    EXPECT_EQ(o.server.RequestsSeen(), 0);
}

}  // namespace
}  // namespace zf
