// The hall of fame's answers as the game reads them: the little JSON reader, what each reply
// means for a sent game or a name, and that the server's words reach the overlay tamed.

#include <gtest/gtest.h>

#include <string>

#include "shell/FlatJson.h"
#include "shell/HallAnswers.h"

namespace zf {
namespace {

// Values come back as text whatever their JSON type, so 12, true and null are compared as the
// characters that were written, while strings come back unescaped.
TEST(FlatJson, ReadsTopLevelStringsAndNumbersAndStepsOverNestedValues) {
    // The string "]" inside chart catches a reader that counts brackets without minding quotes: it
    // would end the array there and lose its place before "reason".
    auto fields = ReadFlatJson(
        R"( {"id": 12, "status":"verified", "chart": [1, {"a": [2]}, "]"], "o": {},)"
        R"( "reason": "bad \"frame\"\n\u00e9\ud83d\ude00\/", "ok": true, "n": null} )");
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->at("id"), "12");
    EXPECT_EQ(fields->at("status"), "verified");
    EXPECT_EQ(fields->at("reason"), "bad \"frame\"\n\xc3\xa9\xf0\x9f\x98\x80/");
    EXPECT_EQ(fields->at("ok"), "true");
    EXPECT_EQ(fields->at("n"), "null");
    // A nested value is stepped over and its key is left out altogether, so a caller sees it as
    // missing rather than empty.
    EXPECT_FALSE(fields->contains("chart"));
    EXPECT_FALSE(fields->contains("o"));
}

TEST(FlatJson, RefusesWhatIsNotOneWholeObject) {
    for (const char* text :
         {"", "[]", "{", R"({"a": 1,})", R"({"a" 1})", R"({"a": "x)", R"({"a": "\q"})",
          R"({"a": 1} {})", "{\"a\": \"\x01\"}", R"({"a": [1, 2})", R"({"a": "\u12"})"}) {
        EXPECT_FALSE(ReadFlatJson(text)) << text;
    }
    // The brackets balance, so depth alone is the ground for refusing this text.
    std::string deep = "{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_FALSE(ReadFlatJson(deep)) << "a hundred levels deep";
}

TEST(FlatJson, WritesAStringThatReadsBackAsItWas) {
    std::string name = "Z\"E\\D\n\x01 \xc3\xa9";
    std::string json = "{\"name\": " + JsonString(name) + "}";
    EXPECT_EQ(JsonString("a\"b\\c\n"), R"("a\"b\\c\u000a")");
    auto fields = ReadFlatJson(json);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->at("name"), name);
}

// Status 0 stands for a request that got no HTTP answer, and only then is a failure set.
HttpReply Reply(int status, std::string body, std::vector<HttpHeader> headers = {}) {
    HttpReply reply;
    reply.status = status;
    reply.body.assign(body.begin(), body.end());
    reply.headers = std::move(headers);
    if (status == 0) {
        reply.failure = HttpFailure::Refused;
    }
    return reply;
}

TEST(HallAnswers, EachAnswerToASentGameIsDoneLaterOrHeld) {
    struct Case {
        HttpReply reply;
        HallOutcome outcome;
        std::string line;
        int retrySeconds;
    };
    const std::string verified = R"({"id":3,"status":"verified","score":1230,"rank":12})";
    // The rows hold the edges. A rank of "12; rm" is not a number, so the line falls back to SENT.
    // Retry-After is found in either case; 120 is taken as it is, 999999 is cut to 3600, and a
    // date gives the default kRetrySeconds.
    const Case cases[] = {
        {Reply(201, verified), HallOutcome::Done, "RANK 12", 0},
        {Reply(200, verified), HallOutcome::Done, "RANK 12", 0},
        {Reply(202, R"({"id":3,"status":"pending"})"), HallOutcome::Done, "SENT: RANK WHEN CHECKED",
         0},
        {Reply(200, R"({"id":3,"status":"pending"})"), HallOutcome::Done, "SENT: RANK WHEN CHECKED",
         0},
        {Reply(422, R"({"status":"refused","reason":"differs at frame 120"})"), HallOutcome::Done,
         "REFUSED: DIFFERS AT FRAME 120", 0},
        {Reply(200, R"({"status":"refused","reason":"rules 9 unknown"})"), HallOutcome::Done,
         "REFUSED: RULES 9 UNKNOWN", 0},
        {Reply(422, "not json"), HallOutcome::Done, "REFUSED", 0},
        {Reply(413, ""), HallOutcome::Done, "REFUSED: HTTP 413", 0},
        {Reply(201, R"({"rank":"12; rm"})"), HallOutcome::Done, "SENT", 0},
        {Reply(401, ""), HallOutcome::Held, "THE HALL OF FAME DOES NOT KNOW YOU", 0},
        {Reply(0, ""), HallOutcome::TryLater, "GAME WILL BE SENT LATER", kRetrySeconds},
        {Reply(503, "", {{"Retry-After", "120"}}), HallOutcome::TryLater, "GAME WILL BE SENT LATER",
         120},
        {Reply(429, "", {{"retry-after", "999999"}}), HallOutcome::TryLater,
         "GAME WILL BE SENT LATER", 3600},
        {Reply(429, "", {{"Retry-After", "Wed, 21 Oct 2026 07:28:00 GMT"}}), HallOutcome::TryLater,
         "GAME WILL BE SENT LATER", kRetrySeconds},
        {Reply(500, ""), HallOutcome::TryLater, "GAME WILL BE SENT LATER", kRetrySeconds},
    };
    for (const Case& c : cases) {
        HallVerdict verdict = JudgeSentGame(c.reply);
        std::string body(c.reply.body.begin(), c.reply.body.end());
        EXPECT_EQ(verdict.outcome, c.outcome) << c.reply.status << " " << body;
        EXPECT_EQ(verdict.line, c.line) << c.reply.status << " " << body;
        // The wait matters only for TryLater, so the zeros in the other rows are not compared.
        if (c.outcome == HallOutcome::TryLater) {
            EXPECT_EQ(verdict.retryAfterSeconds, c.retrySeconds) << c.reply.status;
        }
    }
}

TEST(HallAnswers, ARegisteredNameGivesItsSecretAndATakenOneHolds) {
    HallVerdict given = JudgeRegistration(Reply(201, R"({"name":"ZED","secret":"k3y"})"), "ZED");
    EXPECT_EQ(given.outcome, HallOutcome::Done);
    EXPECT_EQ(given.secret, "k3y");
    EXPECT_EQ(given.line, "");

    HallVerdict taken = JudgeRegistration(Reply(409, "{}"), "Zed");
    EXPECT_EQ(taken.outcome, HallOutcome::Held);
    EXPECT_EQ(taken.line, "NAME ZED IS TAKEN");

    HallVerdict bad = JudgeRegistration(Reply(400, R"({"reason":"too long"})"), "Z");
    EXPECT_EQ(bad.outcome, HallOutcome::Held);
    EXPECT_EQ(bad.line, "NAME REFUSED: TOO LONG");

    // A 201 without a secret leaves the player nothing to sign later sends with, so it is treated
    // like no answer at all and tried again.
    EXPECT_EQ(JudgeRegistration(Reply(201, "{}"), "ZED").outcome, HallOutcome::TryLater);
    EXPECT_EQ(JudgeRegistration(Reply(0, ""), "ZED").outcome, HallOutcome::TryLater);
}

TEST(HallAnswers, OutsideTextReachesTheOverlayAsShortPrintableCapitals) {
    EXPECT_EQ(OverlayText("rank 3", 40), "RANK 3");
    // The two bytes of the accented letter and the escape byte after them are three unprintable
    // bytes in a row, and the run gives a single question mark.
    EXPECT_EQ(OverlayText("caf\xc3\xa9\x1b[2J!", 40), "CAF?[2J!");
    // The limit counts the dots: 37 letters and 3 dots make 40.
    EXPECT_EQ(OverlayText(std::string(100, 'x'), 40), std::string(37, 'X') + "...");
}

}  // namespace
}  // namespace zf
