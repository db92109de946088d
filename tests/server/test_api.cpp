/*
 * Puts requests to the server's API and checks the status, body and headers that come back, along
 * with what the store then holds. A test usually registers a player, sends recorded or altered
 * replay files with the secret it got, and reads the result back through the game, player and
 * board addresses. Store, board cache and clock are shared within a test, so order matters: a file
 * sent twice is one game, and testNow must be set before the request it is meant for. Tests that
 * need another limit or queue build their own Services and call Handle.
 */
#include <filesystem>

#include "replay/CalendarDate.h"
#include "server/ApiFixture.h"
#include "server/Digest.h"

namespace zf::server::test {
namespace {

// Names are compared exactly, case included, and the first match wins. A missing header and an
// empty one both come back as an empty string.
std::string Header(const Response& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) {
            return value;
        }
    }
    return "";
}

TEST_F(ApiTest, APlayerIsRegisteredOnceWithANameTheFontDraws) {
    const struct {
        std::string body;
        int status;
        const char* said;
    } cases[] = {
        {R"({"name": "Ace_1.-x Y"})", 201, ""},
        {R"({"name": "ACE_1.-X y"})", 409, "taken"},
        {R"({"name": ""})", 400, "at least one"},
        {R"({"name": "ThirteenChars"})", 400, "at most 12"},
        {R"({"name": ")" + std::string(1000, 'A') + R"("})", 400, "at most 12"},
        {R"({"name": "Bad\u0007Bell"})", 400, "only letters"},
        {R"({"name": "Tab\there"})", 400, "only letters"},
        {R"({"name": "Caf\u00e9"})", 400, "only letters"},
        {R"({"name": " Ace"})", 400, "space"},
        {R"({"name": 12})", 400, "send {"},
        {R"(["Ace"])", 400, "send {"},
        {R"({"name": "Ace")", 400, "not JSON"},
        {"", 400, "not JSON"},
        {"\xff\xfe", 400, "not JSON"},
    };
    for (const auto& c : cases) {
        const Response response = Send("POST", "/api/players", c.body).response;
        EXPECT_EQ(response.status, c.status) << c.body << ": " << response.body;
        if (c.status != 201) {
            EXPECT_NE(response.body.find(c.said), std::string::npos) << response.body;
        }
    }
    EXPECT_EQ(Send("GET", "/api/players").response.status, 405);
}

// A copy of the database gives nobody a player's secret.
TEST_F(ApiTest, OnlyTheSecretsDigestIsKept) {
    const std::string secret = Register("Ace");
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_NE(Register("Bob"), secret);
    // The lookup works by digest: hashing the secret the player was given must lead back to the
    // player.
    EXPECT_EQ(store_->PlayerBySecret(Sha256Hex(secret))->name, "Ace");
    // Looks through each regular file directly in the test's home directory, not just one named
    // database file, since a database may keep data in files beside its main one.
    for (const auto& file : std::filesystem::directory_iterator(home_.Path())) {
        if (file.is_regular_file()) {
            EXPECT_EQ(zf::test::ReadWholeFile(file.path()).find(secret), std::string::npos)
                << file.path();
        }
    }
}

TEST_F(ApiTest, AGameIsListedWithWhatPlayGaveAndOnce) {
    const std::string secret = Register("Ace");
    const std::string bytes = GameFile("late-wave");
    const Response sent = SendGame(bytes, secret);
    ASSERT_EQ(sent.status, 201) << sent.body;
    // Not const, because operator[] on a JSON object adds a null for a missing key. A field the
    // server left out then fails its comparison instead of ending the test with an exception, as
    // at() would.
    boost::json::object verdict = Body(sent);
    EXPECT_EQ(verdict["status"], "verified");
    EXPECT_EQ(verdict["score"], 1800);
    EXPECT_EQ(verdict["wave"], 3);
    EXPECT_EQ(verdict["frames"], 20648);
    EXPECT_EQ(verdict["rank"], 1);
    const std::int64_t id = verdict["id"].as_int64();

    // Bob sends the very bytes Ace sent. He gets 200 instead of 201 and the id of the existing
    // game, and the entry read below still carries Ace's name.
    const Response again = SendGame(bytes, Register("Bob"));
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(Body(again)["id"], id);

    const std::string self = "/api/games/" + std::to_string(id);
    boost::json::object entry = Body(Send("GET", self).response);
    EXPECT_EQ(entry["name"], "Ace");
    EXPECT_EQ(entry["score"], 1800);
    EXPECT_EQ(entry["rules"], kReplayRulesVersion);
    EXPECT_EQ(entry["program"], "1.0.0");
    EXPECT_EQ(entry["played"], "2027-01-04T13:51:58Z");
    EXPECT_EQ(entry["sent"], "2027-01-15T08:00:00Z");

    const Response replay = Send("GET", self + "/replay").response;
    EXPECT_EQ(replay.contentType, "application/octet-stream");
    EXPECT_EQ(replay.body, bytes);
    const Response chart = Send("GET", self + "/chart.svg").response;
    EXPECT_EQ(chart.contentType, "image/svg+xml");
    EXPECT_TRUE(chart.body.starts_with("<svg")) << chart.body;

    // The name in the address is matched without regard to case, as it is at registration.
    boost::json::object games = Body(Send("GET", "/api/players/ACE/games").response);
    ASSERT_EQ(games["games"].as_array().size(), 1u);
    EXPECT_EQ(games["games"].as_array()[0].as_object().at("id"), id);
    EXPECT_EQ(Send("GET", "/api/players/Nobody/games").response.status, 404);
}

// Each row must give 422 with a reason. Where said is empty the search for it matches any text, so
// those rows only ask that the reason is not empty. The changed byte is combined with 0x55 by
// exclusive or, which alters it whatever it was. For the forged score the reason must speak of the
// final score, so the refusal has to come from comparing results and not from a damaged file.
TEST_F(ApiTest, AFileThatDoesNotHoldAFinishedGameThatVerifiesIsRefused) {
    const std::string secret = Register("Ace");
    const std::string good = GameFile("late-wave");
    const struct {
        const char* what;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"an empty body", "", ""},
        {"not a replay", "GET / HTTP/1.1\r\n\r\n", ""},
        {"cut off", good.substr(0, good.size() / 2), ""},
        {"a byte changed", good.substr(0, 40) + char(good[40] ^ 0x55) + good.substr(41), ""},
        {"another score", Forged(good, [](ReplayHeader& h) { h.score += 500; }),
         "the final score is"},
        {"another wave", Forged(good, [](ReplayHeader& h) { h.wave += 1; }), "wave"},
        {"cut short", GameFile("saucer-hit"), "cut short"},
    };
    for (const auto& c : cases) {
        const Response response = SendGame(c.bytes, secret);
        EXPECT_EQ(response.status, 422) << c.what << ": " << response.body;
        boost::json::object body = Body(response);
        EXPECT_EQ(body["status"], "refused") << c.what;
        const std::string reason(body["reason"].as_string());
        EXPECT_FALSE(reason.empty()) << c.what;
        EXPECT_NE(reason.find(c.said), std::string::npos) << c.what << ": " << reason;
    }
    EXPECT_EQ(Body(Send("GET", "/api/board").response)["entries"].as_array().size(), 0u);
}

TEST_F(ApiTest, AGameNeedsTheSecretOfAPlayer) {
    Register("Ace");
    // In turn: no credentials, the scheme without a secret, a secret no player has, and another
    // scheme. Handle is called directly because the header has to go in exactly as written here.
    for (const char* authorization : {"", "Bearer ", "Bearer nosuchsecret", "Basic abc"}) {
        const Response response =
            Handle(services_,
                   {"POST", "/api/games", std::string(authorization), GameFile("late-wave"), "a"})
                .response;
        EXPECT_EQ(response.status, 401) << authorization;
        EXPECT_EQ(Header(response, "WWW-Authenticate"), "Bearer");
    }
}

TEST_F(ApiTest, TheBoardListsEachPlayersBestVerifiedGame) {
    const std::string ace = Register("Ace");
    const std::string bob = Register("Bob");
    EXPECT_EQ(SendGame(GameFile("sweep-and-fire"), ace).status, 201);      // 560
    EXPECT_EQ(SendGame(GameFile("escape-with-saucer"), bob).status, 201);  // 130
    // Asked while Ace leads with 560 to 130, so a page may already be cached when Bob's 1800
    // arrives; the same request must then show the new order.
    const std::string before = Send("GET", "/api/board").response.body;
    const Response late = SendGame(GameFile("late-wave"), bob);  // 1800
    EXPECT_EQ(Body(late)["rank"], 1);

    boost::json::object board = Body(Send("GET", "/api/board").response);
    EXPECT_NE(boost::json::serialize(board), before);  // the cache saw the change
    EXPECT_EQ(board["rules"], kReplayRulesVersion);
    const boost::json::array& entries = board["entries"].as_array();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].as_object().at("name"), "Bob");
    EXPECT_EQ(entries[0].as_object().at("score"), 1800);
    EXPECT_EQ(entries[1].as_object().at("name"), "Ace");
    EXPECT_EQ(entries[1].as_object().at("rank"), 2);

    boost::json::object page = Body(Send("GET", "/api/board?limit=1&offset=1").response);
    ASSERT_EQ(page["entries"].as_array().size(), 1u);
    EXPECT_EQ(page["entries"].as_array()[0].as_object().at("name"), "Ace");
    // Rules nobody has played give an empty list, not an error.
    EXPECT_EQ(Body(Send("GET", "/api/board?rules=99").response)["entries"].as_array().size(), 0u);
    // Limits of 0 and 1000 are out of range, and 1e3 is refused because the value must be a plain
    // whole number.
    for (const char* bad : {"?limit=0", "?limit=1000", "?offset=-1", "?rules=x", "?limit=1e3"}) {
        EXPECT_EQ(Send("GET", std::string("/api/board") + bad).response.status, 400) << bad;
    }
}

// The first second after the board of 2027-01-04 closes.
constexpr std::int64_t kDailyClosed = 1799193600;  // 2027-01-06T00:00:00Z
// Two days before closing, which is 2027-01-04T00:00:00Z: a daily board takes games on its own
// date and through the following day.
constexpr std::int64_t kDailyStart = kDailyClosed - 2 * kSecondsPerDay;

// The recorded daily game of 2027-01-04, started at startTime whenever it was recorded.
std::string DailyGame(std::int64_t startTime) {
    // Only the start time in the header changes; the recorded play stays the same, so the game can
    // still verify.
    return Forged(GameFile("daily-ended"), [&](ReplayHeader& h) { h.startTime = startTime; });
}

TEST_F(ApiTest, ADailyGameIsOnTheBoardOfItsDate) {
    const std::string ace = Register("Ace");
    const std::string bob = Register("Bob");
    // The last second in which the board still takes games; one second later the same game is
    // refused, as the next test shows.
    testNow = kDailyClosed - 1;
    const Response sent = SendGame(DailyGame(kDailyStart + 3600), ace);
    ASSERT_EQ(sent.status, 201) << sent.body;
    const std::string self = "/api/games/" + std::to_string(Body(sent)["id"].as_int64());
    EXPECT_EQ(Body(Send("GET", self).response)["day"], "2027-01-04");
    // An ordinary game sent while the daily board is open, and with a higher score, must stay off
    // that board.
    EXPECT_EQ(SendGame(GameFile("late-wave"), bob).status, 201);

    boost::json::object board = Body(Send("GET", "/api/board?day=2027-01-04").response);
    EXPECT_EQ(board["day"], "2027-01-04");
    const boost::json::array& entries = board["entries"].as_array();
    ASSERT_EQ(entries.size(), 1u) << boost::json::serialize(board);
    EXPECT_EQ(entries[0].as_object().at("name"), "Ace");
    EXPECT_EQ(entries[0].as_object().at("score"), 110);
    EXPECT_EQ(entries[0].as_object().at("rank"), 1);
    EXPECT_TRUE(
        Body(Send("GET", "/api/board?day=2027-01-05").response)["entries"].as_array().empty());
    // The game counts on the board of its rules too, below Bob's.
    const boost::json::array all = Body(Send("GET", "/api/board").response)["entries"].as_array();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].as_object().at("name"), "Ace");

    // An empty day is an error too and does not fall back to the general board. 2027-02-30 has the
    // right shape but is no date, 2027-1-4 lacks its zeros, and 99999-01-01 has a year of five
    // digits.
    for (const char* bad :
         {"", "x", "2027-1-4", "2027-02-30", "2027-01-04T00:00:00Z", "99999-01-01"}) {
        const Response response = Send("GET", std::string("/api/board?day=") + bad).response;
        EXPECT_EQ(response.status, 400) << bad;
        EXPECT_NE(response.body.find("YYYY-MM-DD"), std::string::npos) << response.body;
    }
}

// The first two rows lie just outside the date at either end: one second before its midnight, and
// the first second after closing. In the second row the board is closed as well, yet the reason
// must name the start time, so that check has to come first. The third starts on the right date
// and fails only because it is sent at the first closed second.
TEST_F(ApiTest, ADailyGameStartedOffItsDateOrSentAfterItsBoardClosedIsRefused) {
    const std::string secret = Register("Ace");
    const struct {
        const char* what;
        std::int64_t startTime;
        std::int64_t now;
        const char* said;
    } cases[] = {
        {"started the day before", kDailyStart - 1, kDailyStart + 60,
         "was started at 2027-01-03T23:59:59Z"},
        {"started two days after", kDailyClosed, kDailyClosed,
         "was started at 2027-01-06T00:00:00Z"},
        {"sent once its board closed", kDailyStart + 60, kDailyClosed, "its board is closed"},
    };
    for (const auto& c : cases) {
        testNow = c.now;
        const Response response = SendGame(DailyGame(c.startTime), secret);
        EXPECT_EQ(response.status, 422) << c.what << ": " << response.body;
        const std::string reason(Body(response)["reason"].as_string());
        EXPECT_NE(reason.find(c.said), std::string::npos) << c.what << ": " << reason;
    }
    // A refused daily game leaves no entry in its player's list.
    EXPECT_TRUE(store_->PlayerGames(store_->PlayerByName("Ace")->id).empty());
}

TEST_F(ApiTest, APlayerIsRemovedWithTheirOwnSecret) {
    const std::string ace = Register("Ace");
    const std::string bob = Register("Bob");
    const std::int64_t id = Body(SendGame(GameFile("late-wave"), ace))["id"].as_int64();

    // The answers tell the cases apart: no secret is 401, another player's secret 403, and a name
    // nobody has 404 even with a valid secret. The last request succeeds with the name in lower
    // case.
    EXPECT_EQ(Send("DELETE", "/api/players/Ace").response.status, 401);
    EXPECT_EQ(Send("DELETE", "/api/players/Ace", "", bob).response.status, 403);
    EXPECT_EQ(Send("DELETE", "/api/players/Nobody", "", ace).response.status, 404);
    EXPECT_EQ(Send("DELETE", "/api/players/ace", "", ace).response.status, 200);

    EXPECT_EQ(Send("GET", "/api/games/" + std::to_string(id)).response.status, 404);
    EXPECT_EQ(Body(Send("GET", "/api/board").response)["entries"].as_array().size(), 0u);
    // The secret goes with its player, so the same file that was accepted before is now turned
    // away with 401.
    EXPECT_EQ(SendGame(GameFile("late-wave"), ace).status, 401);
    Register("ACE");
}

TEST_F(ApiTest, AnAddressSendsASetNumberOfGamesAMinute) {
    const std::string secret = Register("Ace");
    // Two games a minute for one address. The test has its own limit so that it can run into it
    // with three sends.
    RateLimit two(2);
    Services limited{*store_, pool_, two, board_, {}, {}, &TestNow};
    // Hides the fixture's SendGame, so that the calls below go through the limited services and
    // can name the sender's address.
    const auto SendGame = [&](const std::string& bytes, const std::string& key,
                              const std::string& address = "10.0.0.1") {
        return Handle(limited, {"POST", "/api/games", "Bearer " + key, bytes, address}).response;
    };
    // With these services the first send is answered 202, accepted but without a verdict yet,
    // where the fixture's own gets 201.
    EXPECT_EQ(SendGame(GameFile("late-wave"), secret).status, 202);
    // The file is already known, hence 200, but the send still uses up the second of the two
    // allowed; the third is over the limit.
    EXPECT_EQ(SendGame(GameFile("late-wave"), secret).status, 200);
    const Response third = SendGame(GameFile("late-wave"), secret);
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(Header(third, "Retry-After"), "60");
    // Another address has a count of its own and is served while the first one is still held back.
    EXPECT_EQ(SendGame(GameFile("late-wave"), secret, "10.0.0.2").status, 200);
    // Moves the clock by just the 60 seconds Retry-After named, after which the first address may
    // send again.
    testNow += 60;
    EXPECT_EQ(SendGame(GameFile("late-wave"), secret).status, 200);
}

TEST_F(ApiTest, AFullQueueAsksTheSenderToComeBack) {
    // Admit turns every game away, which is how the handler learns that there is no room; the
    // other two have nothing to do.
    struct FullQueue final : GameQueue {
        bool Admit() override { return false; }
        void Release() override {}
        void Wake() override {}
    } full;
    const std::string secret = Register("Ace");
    Services fullServices{*store_, full, rateLimit_, board_, {}, {}, &TestNow};
    const Response response =
        Handle(fullServices, {"POST", "/api/games", "Bearer " + secret, GameFile("late-wave"), "a"})
            .response;
    EXPECT_EQ(response.status, 503);
    EXPECT_FALSE(Header(response, "Retry-After").empty());
    // The game must not be stored when it finds no room, or it would be listed although its sender
    // was told to come back.
    EXPECT_TRUE(store_->PlayerGames(store_->PlayerByName("Ace")->id).empty());
}

// An id that is zero, not a number or too large is answered 404 like a game that does not exist,
// not 400. A wrong method on a known address is 405, for game 1 as well although the store holds
// no game: the method is judged before the game is looked up. The encoded slash must give 404
// whether it is read as part of a name or as a separator.
TEST_F(ApiTest, UnknownAddressesAndMethodsAreRefused) {
    const struct {
        const char* method;
        const char* target;
        int status;
    } cases[] = {
        {"GET", "/api/nothing", 404},
        {"GET", "/api/games/0", 404},
        {"GET", "/api/games/abc", 404},
        {"GET", "/api/games/99999999999999", 404},
        {"GET", "/api/games/1/other", 404},
        {"GET", "/api/games/1", 404},
        {"PUT", "/api/games/1", 405},
        {"GET", "/api/games", 405},
        {"POST", "/api/board", 405},
        {"POST", "/", 405},
        {"GET", "/api/players/A%2fB/games", 404},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Send(c.method, c.target).response.status, c.status)
            << c.method << " " << c.target;
    }
}

}  // namespace
}  // namespace zf::server::test
