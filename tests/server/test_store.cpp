#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "server/Sqlite.h"
#include "server/SqliteStore.h"
#include "server/StoreTest.h"

namespace zf::server::test {
namespace {

constexpr int kRules = 1;
constexpr CalendarDate kDay{2027, 1, 4};

NewGame Game(std::int64_t player, const std::string& digest, std::int64_t sent, int rules = kRules,
             std::optional<CalendarDate> day = std::nullopt) {
    return {player, {1, 2, 3, static_cast<std::uint8_t>(sent)}, digest, rules, "1.0.0", 1000, sent,
            day};
}

GameOutcome Verified(int score, std::uint32_t frames) {
    GameOutcome outcome;
    outcome.status = GameStatus::Verified;
    outcome.score = score;
    outcome.wave = 2;
    outcome.frames = frames;
    outcome.seconds = {{0, 3}, {score / 2, 3}, {score, 2}};
    return outcome;
}

// Adds a game and gives it a verdict at once, as a verifier would.
std::int64_t Listed(Store& store, std::int64_t player, const std::string& digest, std::int64_t sent,
                    const GameOutcome& outcome, int rules = kRules,
                    std::optional<CalendarDate> day = std::nullopt) {
    const std::int64_t id = store.AddGame(Game(player, digest, sent, rules, day)).id;
    store.FinishGame(id, outcome);
    return id;
}

TEST_P(StoreBehaviour, NamesAreUniqueWithoutRegardToCase) {
    const auto ace = store_->AddPlayer("Ace", "digest-ace", 1);
    ASSERT_TRUE(ace);
    EXPECT_FALSE(store_->AddPlayer("ACE", "digest-other", 2));
    EXPECT_EQ(store_->PlayerByName("aCe")->id, ace->id);
    EXPECT_EQ(store_->PlayerByName("aCe")->name, "Ace");
    EXPECT_EQ(store_->PlayerBySecret("digest-ace")->id, ace->id);
    EXPECT_FALSE(store_->PlayerBySecret("digest-other"));
    EXPECT_FALSE(store_->PlayerByName("Bob"));
}

TEST_P(StoreBehaviour, AFileSentAgainGivesItsFirstEntry) {
    const auto ace = store_->AddPlayer("Ace", "a", 1);
    const auto bob = store_->AddPlayer("Bob", "b", 1);
    const AddedGame first = store_->AddGame(Game(ace->id, "same", 10));
    EXPECT_FALSE(first.existed);
    for (const auto& player : {ace, bob}) {
        const AddedGame again = store_->AddGame(Game(player->id, "same", 11));
        EXPECT_TRUE(again.existed);
        EXPECT_EQ(again.id, first.id);
    }
    EXPECT_EQ(store_->PlayerGames(bob->id).size(), 0u);
}

TEST_P(StoreBehaviour, APendingGameIsLeasedToOneVerifierUntilItsLeaseRunsOut) {
    const auto ace = store_->AddPlayer("Ace", "a", 1);
    const std::int64_t first = store_->AddGame(Game(ace->id, "g1", 10)).id;
    const std::int64_t second = store_->AddGame(Game(ace->id, "g2", 11)).id;

    EXPECT_EQ(store_->TakePending("one", 100, 160)->id, first);
    const auto taken = store_->TakePending("two", 100, 160);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->id, second);
    EXPECT_EQ(taken->bytes, Game(ace->id, "g2", 11).bytes);
    EXPECT_FALSE(store_->TakePending("three", 150, 210));

    // The first verifier died: its game goes to another once the lease is over.
    store_->FinishGame(second, Verified(100, 600));
    EXPECT_EQ(store_->TakePending("three", 161, 221)->id, first);
    store_->FinishGame(first, Verified(100, 600));
    EXPECT_FALSE(store_->TakePending("four", 10000, 10060));
}

TEST_P(StoreBehaviour, VerifiersOnManyThreadsTakeEachGameOnce) {
    const auto ace = store_->AddPlayer("Ace", "a", 1);
    std::set<std::int64_t> added;
    for (int i = 0; i < 40; ++i) {
        added.insert(store_->AddGame(Game(ace->id, "g" + std::to_string(i), i)).id);
    }
    std::mutex mutex;
    std::multiset<std::int64_t> taken;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            while (auto game = store_->TakePending("t" + std::to_string(t), 100, 1000)) {
                std::lock_guard lock(mutex);
                taken.insert(game->id);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(std::set<std::int64_t>(taken.begin(), taken.end()), added);
    EXPECT_EQ(taken.size(), added.size());
}

TEST_P(StoreBehaviour, TheBoardListsEachPlayersBestGameTiesGoingToFewerFramesThenTheFirstSent) {
    const auto ace = store_->AddPlayer("Ace", "a", 1);
    const auto bob = store_->AddPlayer("Bob", "b", 1);
    const auto cat = store_->AddPlayer("Cat", "c", 1);
    const auto dan = store_->AddPlayer("Dan", "d", 1);
    const std::int64_t before = store_->BoardVersion();

    const std::int64_t aceLow = Listed(*store_, ace->id, "a1", 1, Verified(500, 900));
    const std::int64_t aceBest = Listed(*store_, ace->id, "a2", 2, Verified(800, 2000));
    const std::int64_t cat800 = Listed(*store_, cat->id, "c1", 4, Verified(800, 1500));
    const std::int64_t bob800 = Listed(*store_, bob->id, "b1", 3, Verified(800, 1500));
    GameOutcome refused;
    refused.reason = "does not verify";
    refused.score = 9999;
    Listed(*store_, dan->id, "d1", 5, refused);
    store_->AddGame(Game(dan->id, "d2", 6));  // still pending
    const std::int64_t otherRules = Listed(*store_, dan->id, "d3", 7, Verified(10, 60), 2);
    EXPECT_GT(store_->BoardVersion(), before);

    const std::vector<BoardRow> board = store_->Board(kRules, 10, 0);
    ASSERT_EQ(board.size(), 3u);
    const std::int64_t order[] = {bob800, cat800, aceBest};
    for (std::size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board[i].id, order[i]) << i;
        EXPECT_EQ(board[i].rank, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(board[0].name, "Bob");
    EXPECT_EQ(board[0].frames, 1500u);
    EXPECT_EQ(board[0].played, 1000);

    const std::vector<BoardRow> page = store_->Board(kRules, 1, 1);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].id, cat800);
    EXPECT_EQ(page[0].rank, 2);
    ASSERT_EQ(store_->Board(2, 10, 0).size(), 1u);
    EXPECT_EQ(store_->Board(2, 10, 0)[0].id, otherRules);

    EXPECT_EQ(store_->RankOf(bob800), 1);
    EXPECT_EQ(store_->RankOf(aceBest), 3);
    EXPECT_EQ(store_->RankOf(aceLow), 3);  // Bob and Cat stand before it; Ace's own do not
    EXPECT_FALSE(store_->RankOf(store_->AddGame(Game(dan->id, "d4", 8)).id));
}

TEST_P(StoreBehaviour, TheBoardOfADayListsEachPlayersBestDailyGameOfThatDay) {
    const auto ace = store_->AddPlayer("Ace", "a", 1);
    const auto bob = store_->AddPlayer("Bob", "b", 1);
    const auto cat = store_->AddPlayer("Cat", "c", 1);
    const CalendarDate nextDay{2027, 1, 5};
    const std::int64_t aceDaily =
        Listed(*store_, ace->id, "a1", 1, Verified(300, 900), kRules, kDay);
    Listed(*store_, ace->id, "a2", 2, Verified(200, 100), kRules, kDay);
    const std::int64_t bobDaily =
        Listed(*store_, bob->id, "b1", 3, Verified(300, 800), kRules, kDay);
    const std::int64_t bobBest = Listed(*store_, bob->id, "b2", 4, Verified(5000, 800));
    Listed(*store_, cat->id, "c1", 5, Verified(900, 800), kRules, nextDay);
    Listed(*store_, cat->id, "c2", 6, Verified(950, 800), 2, kDay);
    store_->AddGame(Game(cat->id, "c3", 7, kRules, kDay));  // still pending

    const std::vector<BoardRow> board = store_->DailyBoard(kRules, kDay, 10, 0);
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].id, bobDaily);  // the same score in fewer frames
    EXPECT_EQ(board[1].id, aceDaily);
    EXPECT_EQ(board[1].rank, 2);
    const std::vector<BoardRow> page = store_->DailyBoard(kRules, kDay, 5, 1);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].id, aceDaily);
    EXPECT_EQ(page[0].rank, 2);
    EXPECT_EQ(store_->DailyBoard(kRules, nextDay, 10, 0).size(), 1u);
    EXPECT_EQ(store_->DailyBoard(2, kDay, 10, 0).size(), 1u);
    EXPECT_TRUE(store_->DailyBoard(kRules, {2027, 1, 3}, 10, 0).empty());

    // A daily game is a game like any other on the board of its rules.
    const std::vector<BoardRow> all = store_->Board(kRules, 10, 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].id, bobBest);
    EXPECT_EQ(store_->Game(aceDaily)->day, kDay);
    EXPECT_FALSE(store_->Game(bobBest)->day);
}

TEST_P(StoreBehaviour, AnEntryKeepsTheBytesAsSentAndWhatVerificationGave) {
    const auto ace = store_->AddPlayer("Ace", "a", 1);
    const std::int64_t older = store_->AddGame(Game(ace->id, "g1", 10)).id;
    const std::int64_t newer = Listed(*store_, ace->id, "g2", 20, Verified(1230, 7200));

    const std::optional<GameEntry> entry = store_->Game(newer);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "Ace");
    EXPECT_EQ(entry->status, GameStatus::Verified);
    EXPECT_EQ(entry->score, 1230);
    EXPECT_EQ(entry->wave, 2);
    EXPECT_EQ(entry->frames, 7200u);
    EXPECT_EQ(entry->rules, kRules);
    EXPECT_EQ(entry->programVersion, "1.0.0");
    EXPECT_EQ(entry->played, 1000);
    EXPECT_EQ(entry->sent, 20);
    EXPECT_EQ(entry->seconds, Verified(1230, 7200).seconds);
    EXPECT_EQ(*store_->GameBytes(newer), Game(ace->id, "g2", 20).bytes);
    EXPECT_EQ(store_->Game(older)->status, GameStatus::Pending);
    EXPECT_FALSE(store_->Game(newer + 100));

    const std::vector<GameEntry> games = store_->PlayerGames(ace->id);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].id, newer);
    EXPECT_EQ(games[1].id, older);
    EXPECT_EQ(store_->VerifiedGames(), std::vector<std::int64_t>{newer});
}

TEST_P(StoreBehaviour, RemovingAPlayerRemovesTheirGamesAndFreesTheName) {
    const auto ace = store_->AddPlayer("Ace", "a", 1);
    const auto bob = store_->AddPlayer("Bob", "b", 1);
    const std::int64_t aceGame = Listed(*store_, ace->id, "a1", 1, Verified(900, 600));
    const std::int64_t bobGame = Listed(*store_, bob->id, "b1", 2, Verified(100, 600));
    const std::int64_t before = store_->BoardVersion();

    store_->RemovePlayer(ace->id);
    EXPECT_GT(store_->BoardVersion(), before);
    EXPECT_FALSE(store_->PlayerByName("Ace"));
    EXPECT_FALSE(store_->PlayerBySecret("a"));
    EXPECT_FALSE(store_->Game(aceGame));
    EXPECT_FALSE(store_->GameBytes(aceGame));
    ASSERT_EQ(store_->Board(kRules, 10, 0).size(), 1u);
    EXPECT_EQ(store_->Board(kRules, 10, 0)[0].id, bobGame);
    EXPECT_TRUE(store_->AddPlayer("ACE", "a2", 3));
    // The same file may be sent again, by anyone.
    EXPECT_FALSE(store_->AddGame(Game(bob->id, "a1", 4)).existed);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreBehaviour,
                         ::testing::Values(StoreMaker{"Sqlite",
                                                      [](const std::string& folder) {
                                                          return OpenStore(folder + "/hall.sqlite");
                                                      }}),
                         StoreName);

TEST(OpenStore, SaysWhyItCannotOpen) {
    const struct {
        std::string where;
        const char* said;
    } cases[] = {
        {"postgresql:///hall?host=/nonexistent-folder", "PostgreSQL"},
        {"/nonexistent-folder/hall.sqlite", "cannot open the database"},
    };
    for (const auto& c : cases) {
        try {
            OpenStore(c.where);
            ADD_FAILURE() << c.where;
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
}

// A hall.sqlite written before games had a day keeps its games and takes daily ones.
TEST(SqliteSchema, ADatabaseOfAnOlderServerIsBroughtUpToDate) {
    zf::test::TempHome home;
    const std::string path = home.File("hall.sqlite");
    {
        SqliteConnection old(path);
        old.Execute(R"(
CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,
    secret_digest TEXT NOT NULL UNIQUE, created INTEGER NOT NULL);
CREATE TABLE games (id INTEGER PRIMARY KEY, player INTEGER NOT NULL REFERENCES players(id),
    digest TEXT NOT NULL UNIQUE, bytes BLOB NOT NULL, rules INTEGER NOT NULL,
    program_version TEXT NOT NULL, played INTEGER NOT NULL, sent INTEGER NOT NULL,
    status INTEGER NOT NULL DEFAULT 0, reason TEXT NOT NULL DEFAULT '',
    score INTEGER NOT NULL DEFAULT 0, wave INTEGER NOT NULL DEFAULT 0,
    frames INTEGER NOT NULL DEFAULT 0, seconds BLOB, lease_owner TEXT, lease_until INTEGER);
CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT INTO counters VALUES ('board', 3);
INSERT INTO players VALUES (1, 'Ace', 'ace', 'a', 1);
INSERT INTO games (player, digest, bytes, rules, program_version, played, sent, status, score)
    VALUES (1, 'old', x'01', 1, '1.0.0', 1000, 5, 1, 700);
)");
    }
    for (int opening = 0; opening < 2; ++opening) {
        std::unique_ptr<Store> store = OpenStore(path);
        EXPECT_EQ(store->Game(1)->score, 700);
        EXPECT_FALSE(store->Game(1)->day);
        EXPECT_EQ(store->Board(kRules, 10, 0).size(), 1u);
        if (opening == 0) {
            Listed(*store, 1, "daily", 6, Verified(100, 60), kRules, kDay);
        }
        ASSERT_EQ(store->DailyBoard(kRules, kDay, 10, 0).size(), 1u) << opening;
    }
}

// What a copy made while the server runs holds: everything committed before it.
TEST(SqliteBackup, CopiesTheLiveDatabase) {
    zf::test::TempHome home;
    const std::string path = home.File("hall.sqlite");
    std::unique_ptr<Store> live = OpenStore(path);
    const auto ace = live->AddPlayer("Ace", "a", 1);
    const std::int64_t id = Listed(*live, ace->id, "g", 1, Verified(300, 600));
    BackupSqlite(path, home.File("copy.sqlite"));
    live->AddPlayer("Bob", "b", 2);

    std::unique_ptr<Store> copy = OpenStore(home.File("copy.sqlite"));
    EXPECT_EQ(copy->Game(id)->score, 300);
    EXPECT_FALSE(copy->PlayerByName("Bob"));
}

}  // namespace
}  // namespace zf::server::test
