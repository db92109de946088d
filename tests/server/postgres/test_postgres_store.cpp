// The store's behaviour on PostgreSQL: players and their names, games as sent and as
// verified, the board, and what several processes on one database see of each other.

#include <gtest/gtest.h>

#include <numeric>

#include "server/PostgresStore.h"
#include "server/postgres/ScratchDatabase.h"

namespace zf::server {
namespace {

using testing::OnPostgres;

// The store takes the bytes as they are, so five arbitrary ones will do; the digest is what makes
// two sent games the same one. The time of play is always 100 before the time of sending: sent at
// 500 gives played 400, and sent at 2 gives played -98, which the board test expects.
NewGame SentGame(std::int64_t player, const std::string& digest, std::int64_t sent, int rules = 1) {
    NewGame game;
    game.player = player;
    game.bytes = {'Z', 'F', 0, 1, 2};
    game.digest = digest;
    game.rules = rules;
    game.programVersion = "1.0.0";
    game.played = sent - 100;
    game.sent = sent;
    return game;
}

// The wave follows from the score by whole division, so a score of 2340 gives wave 3 and 700 gives
// wave 1. Reason and seconds stay at their defaults unless the caller fills them in.
GameOutcome Verified(int score, std::uint32_t frames) {
    GameOutcome outcome;
    outcome.status = GameStatus::Verified;
    outcome.score = score;
    outcome.wave = score / 1000 + 1;
    outcome.frames = frames;
    return outcome;
}

// The name must still be free in this store: AddPlayer gives an empty result for a taken one, and
// the result is dereferenced here unchecked.
std::int64_t Player(Store& store, const std::string& name) {
    return store.AddPlayer(name, "secret of " + name, 1)->id;
}

// The digest is made of player and sending time, so a second game of the same player needs another
// sent value. With the same one AddGame would hand back the earlier game, and FinishGame would
// replace its verdict.
std::int64_t VerifiedGame(Store& store, std::int64_t player, int score, std::uint32_t frames,
                          std::int64_t sent, int rules = 1) {
    const auto digest = std::to_string(player) + "/" + std::to_string(sent);
    const auto id = store.AddGame(SentGame(player, digest, sent, rules)).id;
    store.FinishGame(id, Verified(score, frames));
    return id;
}

TEST_F(OnPostgres, NamesAreUniqueWithoutRegardToCaseUntilTheirPlayerIsRemoved) {
    auto store = MakePostgresStore(url);
    const auto ada = store->AddPlayer("Ada", "digest-1", 10);
    ASSERT_TRUE(ada);
    EXPECT_FALSE(store->AddPlayer("aDA", "digest-2", 11));
    EXPECT_EQ(store->PlayerByName("ADA")->id, ada->id);
    EXPECT_EQ(store->PlayerByName("ada")->name, "Ada");
    EXPECT_EQ(store->PlayerBySecret("digest-1")->id, ada->id);
    // A refused registration must leave nothing behind, not even its secret.
    EXPECT_FALSE(store->PlayerBySecret("digest-2"));

    const auto game = store->AddGame(SentGame(ada->id, "game-1", 100)).id;
    store->RemovePlayer(ada->id);
    EXPECT_FALSE(store->Game(game));
    EXPECT_FALSE(store->PlayerBySecret("digest-1"));
    EXPECT_TRUE(store->AddPlayer("ADA", "digest-3", 12));
    // The digest game-1 counts as new again because removing the player took the game with it; a
    // leftover row would make existed true.
    EXPECT_FALSE(store->AddGame(SentGame(store->PlayerByName("ada")->id, "game-1", 200)).existed);
}

TEST_F(OnPostgres, AGameKeepsItsBytesAsSentAndItsVerdict) {
    auto store = MakePostgresStore(url);
    const auto ada = Player(*store, "Ada");
    auto sent = SentGame(ada, "every-byte", 500, 3);
    sent.bytes.resize(512);
    // The counter is one byte wide and wraps after 255, so the 512 bytes hold each value twice,
    // zero included. A column or parameter that treated them as text would not return them
    // unchanged.
    std::iota(sent.bytes.begin(), sent.bytes.end(), std::uint8_t{0});
    const auto added = store->AddGame(sent);
    EXPECT_FALSE(added.existed);
    // Same digest, but another player, other bytes and another time: the first game wins and keeps
    // its id, bytes and owner.
    const auto again = store->AddGame(SentGame(Player(*store, "Bob"), "every-byte", 600));
    EXPECT_TRUE(again.existed);
    EXPECT_EQ(again.id, added.id);
    EXPECT_EQ(store->GameBytes(added.id), sent.bytes);
    EXPECT_EQ(store->Game(added.id)->status, GameStatus::Pending);

    auto outcome = Verified(2340, 7200);
    outcome.seconds = {{0, 3}, {150, 3}, {2340, 1}};
    store->FinishGame(added.id, outcome);
    const auto entry = store->Game(added.id);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->status, GameStatus::Verified);
    EXPECT_EQ(entry->name, "Ada");
    EXPECT_EQ(entry->player, ada);
    EXPECT_EQ(entry->score, 2340);
    EXPECT_EQ(entry->wave, 3);
    EXPECT_EQ(entry->frames, 7200u);
    EXPECT_EQ(entry->seconds, outcome.seconds);
    EXPECT_EQ(entry->rules, 3);
    EXPECT_EQ(entry->programVersion, "1.0.0");
    EXPECT_EQ(entry->played, 400);
    EXPECT_EQ(entry->sent, 500);
    EXPECT_EQ(store->VerifiedGames(), std::vector<std::int64_t>{added.id});

    // Relies on a new GameOutcome having the status Refused. A second verdict replaces the first,
    // so the game must also leave the list of verified games.
    GameOutcome refused;
    refused.reason = "frame 12 differs";
    store->FinishGame(added.id, refused);
    EXPECT_EQ(store->Game(added.id)->status, GameStatus::Refused);
    EXPECT_EQ(store->Game(added.id)->reason, "frame 12 differs");
    EXPECT_TRUE(store->VerifiedGames().empty());
    EXPECT_FALSE(store->Game(added.id + 1000));
    EXPECT_FALSE(store->GameBytes(added.id + 1000));
}

TEST_F(OnPostgres, PlayerGamesComeNewestFirst) {
    auto store = MakePostgresStore(url);
    const auto ada = Player(*store, "Ada");
    const auto first = store->AddGame(SentGame(ada, "a", 100)).id;
    const auto last = store->AddGame(SentGame(ada, "b", 300)).id;
    // Added last but sent between the other two, so sorting by id instead of by sending time would
    // fail.
    const auto middle = store->AddGame(SentGame(ada, "c", 200)).id;
    std::vector<std::int64_t> ids;
    for (const auto& game : store->PlayerGames(ada)) {
        ids.push_back(game.id);
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{last, middle, first}));
    EXPECT_TRUE(store->PlayerGames(ada + 1000).empty());
}

TEST_F(OnPostgres, TheBoardHoldsEachPlayersBestVerifiedGameByScoreThenFramesThenSending) {
    auto store = MakePostgresStore(url);
    const auto ada = Player(*store, "Ada");
    const auto bob = Player(*store, "Bob");
    const auto cy = Player(*store, "Cy");
    const auto dee = Player(*store, "Dee");
    VerifiedGame(*store, ada, 500, 100, 1);
    const auto adaBest = VerifiedGame(*store, ada, 700, 300, 2);
    const auto bobBest = VerifiedGame(*store, bob, 700, 200, 4);
    const auto cyBest = VerifiedGame(*store, cy, 700, 200, 5);
    // Equal to Cy's best in score and frames but sent later, so the earlier game at 5 must stay
    // the one listed.
    VerifiedGame(*store, cy, 700, 200, 6);
    const auto deeOther = VerifiedGame(*store, dee, 900, 100, 7, 2);
    store->AddGame(SentGame(dee, "pending", 8));
    // A refused game that carries a score above all the others shows that the board goes by status
    // and not by score alone.
    auto refused = Verified(5000, 10);
    refused.status = GameStatus::Refused;
    store->FinishGame(store->AddGame(SentGame(dee, "refused", 9)).id, refused);

    // All three stand at 700. Bob and Cy took 200 frames and come before Ada with 300; Bob sent at
    // 4 and Cy at 5, which settles the tie.
    const auto board = store->Board(1, 10, 0);
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].id, bobBest);
    EXPECT_EQ(board[1].id, cyBest);
    EXPECT_EQ(board[2].id, adaBest);
    EXPECT_EQ(board[2].name, "Ada");
    EXPECT_EQ(board[2].score, 700);
    EXPECT_EQ(board[2].frames, 300u);
    EXPECT_EQ(board[2].played, -98);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(board[static_cast<std::size_t>(i)].rank, i + 1);
    }

    // One entry after skipping one: the rank counts from the top of the whole board, so the first
    // entry of this page has rank 2.
    const auto page = store->Board(1, 1, 1);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].id, cyBest);
    EXPECT_EQ(page[0].rank, 2);
    ASSERT_EQ(store->Board(2, 10, 0).size(), 1u);
    EXPECT_EQ(store->Board(2, 10, 0)[0].id, deeOther);
    EXPECT_TRUE(store->Board(3, 10, 0).empty());
}

TEST_F(OnPostgres, EveryProcessSeesTheBoardVersionMoveWithEachChangeOfABoard) {
    auto one = MakePostgresStore(url);
    // Two stores on one database stand for two server processes: one makes the changes, the other
    // must see them.
    auto other = MakePostgresStore(url);
    const auto ada = Player(*one, "Ada");
    const auto game = one->AddGame(SentGame(ada, "a", 100)).id;
    // Read after the game was added, so that the verdict alone has to account for the difference
    // below.
    const auto before = other->BoardVersion();

    one->FinishGame(game, Verified(100, 60));
    const auto verified = other->BoardVersion();
    EXPECT_NE(verified, before);
    ASSERT_EQ(other->Board(1, 10, 0).size(), 1u);

    one->RemovePlayer(ada);
    EXPECT_NE(other->BoardVersion(), verified);
    EXPECT_TRUE(other->Board(1, 10, 0).empty());
}

}  // namespace
}  // namespace zf::server
