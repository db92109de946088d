// Several server processes on one database: what one changes, the others see; a name or a
// file sent through two at once is taken once; and a game whose holder was killed is taken
// again once its lease runs out, never before.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <thread>

#include "server/PostgresStore.h"
#include "server/ScratchDatabase.h"

namespace zf::server {
namespace {

using test::OnPostgres;

std::int64_t SendGame(Store& store, std::int64_t player, const std::string& digest) {
    NewGame game;
    game.player = player;
    game.bytes = {1, 2, 3};
    game.digest = digest;
    game.rules = 1;
    game.programVersion = "1.0.0";
    return store.AddGame(game).id;
}

std::optional<std::int64_t> Taken(Store& store, const std::string& owner, std::int64_t now,
                                  std::int64_t leaseUntil) {
    const auto game = store.TakePending(owner, now, leaseUntil);
    if (!game) {
        return std::nullopt;
    }
    return game->id;
}

TEST_F(OnPostgres, EveryProcessSeesTheBoardVersionMoveWithEachChangeOfABoard) {
    auto one = MakePostgresStore(url);
    auto other = MakePostgresStore(url);
    const auto ada = one->AddPlayer("Ada", "digest", 1)->id;
    const auto game = SendGame(*one, ada, "game");
    const auto before = other->BoardVersion();

    GameOutcome verified;
    verified.status = GameStatus::Verified;
    verified.score = 100;
    one->FinishGame(game, verified);
    const auto listed = other->BoardVersion();
    EXPECT_NE(listed, before);
    ASSERT_EQ(other->Board(1, 10, 0).size(), 1u);

    one->RemovePlayer(ada);
    EXPECT_NE(other->BoardVersion(), listed);
    EXPECT_TRUE(other->Board(1, 10, 0).empty());
}

TEST_F(OnPostgres, AGameWhoseHolderIsKilledIsTakenAgainOnlyAfterItsLease) {
    std::int64_t game = 0;
    {
        auto store = MakePostgresStore(url);
        game = SendGame(*store, store->AddPlayer("Ada", "digest", 1)->id, "game");
    }
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        auto store = MakePostgresStore(url);
        const bool took = store->TakePending("holder", 100, 160).has_value();
        if (took) {
            raise(SIGKILL);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the holder did not take the game";

    auto store = MakePostgresStore(url);
    EXPECT_EQ(Taken(*store, "heir", 159, 219), std::nullopt);
    EXPECT_EQ(Taken(*store, "heir", 161, 221), game);
}

// Registering one name and sending one file through two processes at once: the name goes to
// one player, the file to one entry that every sender is given.
TEST_F(OnPostgres, TheSameNameOrFileThroughTwoProcessesAtOnceIsTakenOnce) {
    auto one = MakePostgresStore(url);
    auto other = MakePostgresStore(url);
    const auto player = one->AddPlayer("Ada", "digest", 1)->id;
    std::mutex mutex;
    int registered = 0;
    int firstEntries = 0;
    std::set<std::int64_t> ids;
    std::vector<std::thread> senders;
    for (int i = 0; i < 8; ++i) {
        Store& store = i % 2 ? *one : *other;
        senders.emplace_back([&, i] {
            const bool named = store.AddPlayer("BOB", "secret " + std::to_string(i), 2).has_value();
            NewGame game;
            game.player = player;
            game.bytes = {7, 7, 7};
            game.digest = "the same file";
            const auto added = store.AddGame(game);
            std::lock_guard lock(mutex);
            registered += named ? 1 : 0;
            firstEntries += added.existed ? 0 : 1;
            ids.insert(added.id);
        });
    }
    for (auto& sender : senders) {
        sender.join();
    }
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(firstEntries, 1);
    EXPECT_EQ(ids.size(), 1u);
}

}  // namespace
}  // namespace zf::server
