// Several server processes on one database: what one changes, the others see, and a game
// whose holder was killed is taken again once its lease runs out, never before.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace zf::server
