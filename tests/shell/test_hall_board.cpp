// A board as the game reads the server's answer: the entries' list, each entry kept only
// when whole, names tamed, ids that could change a later address left out, and one line for
// an answer that is no board.

#include <gtest/gtest.h>

#include <string>

#include "shell/FlatJson.h"
#include "shell/HallBoard.h"

namespace zf {
namespace {

HttpReply Answer(int status, const std::string& body) {
    HttpReply reply;
    reply.status = status;
    reply.body.assign(body.begin(), body.end());
    return reply;
}

TEST(HallBoard, ReadsTheEntriesListAndLeavesOutWhatIsNotWhole) {
    // Only ranks 1 and 5 are whole. Rank 2 has an id that is text with slashes, rank 3 has no
    // score and rank 4 has a negative one.
    const BoardRead read = ReadBoard(Answer(
        200, R"({"rules":1,"entries":[)"
             R"({"rank":1,"id":5,"name":"ada","score":900,"wave":4,"chart":[1,2]},)"
             R"({"rank":2,"id":"5/../../x","name":"SLY","score":800,"wave":3},)"
             R"({"rank":3,"id":7,"name":"NO SCORE","wave":3},)"
             R"({"rank":4,"id":8,"name":"\u0007a very long name indeed","score":-1,"wave":3},)"
             R"({"rank":5,"id":9,"name":"\u0007a very long name indeed","score":10,"wave":2}],)"
             R"("offset":0})"));
    // Dropped entries are not a problem of the board: three are left out here and the problem line
    // stays empty.
    EXPECT_EQ(read.problem, "");
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0], (BoardEntry{1, "5", "ADA", 900, 4}));
    // The control character becomes a question mark, and the name is cut to 12 characters, 9 kept
    // and 3 dots.
    EXPECT_EQ(read.entries[1].name, "?A VERY L...");
}

TEST(HallBoard, AnAnswerThatIsNoBoardSaysWhyInOneLine) {
    HttpReply lost;
    lost.failure = HttpFailure::Refused;
    lost.error = "nothing listens at that address";
    struct Case {
        HttpReply reply;
        const char* line;
    };
    // A 200 is not enough to be a board: a list whose items are not objects is nonsense just as a
    // web page is. The client's own error text is tamed and cut like the server's words.
    for (const Case& c :
         {Case{lost, "OFFLINE: NOTHING LISTENS AT THAT AD..."},
          Case{Answer(404, R"({"error":"no"})"), "THE HALL OF FAME HAS NONE OF THAT"},
          Case{Answer(503, ""), "THE HALL OF FAME SAID 503"},
          Case{Answer(200, R"({"entries":[1,2]})"), "THE HALL OF FAME ANSWERED NONSENSE"},
          Case{Answer(200, "<html>"), "THE HALL OF FAME ANSWERED NONSENSE"}}) {
        const BoardRead read = ReadBoard(c.reply);
        EXPECT_EQ(read.problem, c.line);
        EXPECT_TRUE(read.entries.empty()) << c.line;
    }
    EXPECT_EQ(ReadJsonList(R"({"day":"2027-01-04"})", "entries"), JsonList{})
        << "a board with no list holds no entry";
}

// The slashes, the space and the question mark are percent-encoded, so a name cannot add a path
// step or begin a query. The dots may stay, since without a bare slash they are no step of their
// own.
TEST(HallBoard, APlayersGamesAreAskedByTheirNameAsOnePartOfThePath) {
    EXPECT_EQ(PlayerGamesRequest("http://h", "A B/../x?y").url,
              "http://h/api/players/A%20B%2F..%2Fx%3Fy/games");
    // The pending 50 is passed over because only verified games count, which leaves 9 as the best
    // of 5 and 9. No games, or no such player, gives no value rather than 0.
    EXPECT_EQ(BestOfPlayerGames(Answer(200, R"({"name":"A","games":[)"
                                            R"({"status":"verified","score":5},)"
                                            R"({"status":"pending","score":50},)"
                                            R"({"status":"verified","score":9}]})")),
              9);
    EXPECT_EQ(BestOfPlayerGames(Answer(200, R"({"name":"A","games":[]})")), std::nullopt);
    EXPECT_EQ(BestOfPlayerGames(Answer(404, "")), std::nullopt);
}

}  // namespace
}  // namespace zf
