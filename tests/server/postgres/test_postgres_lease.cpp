// Verifiers in several processes share the pending games: each is taken by one at a time,
// under a lease, and taken again only once the lease runs out.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "server/PostgresStore.h"
#include "server/postgres/ScratchDatabase.h"

namespace zf::server {
namespace {

using testing::OnPostgres;

// The bytes are the same for every game, so callers pass a different digest for each one they want
// stored separately.
std::int64_t SendGame(Store& store, std::int64_t player, const std::string& digest) {
    NewGame game;
    game.player = player;
    game.bytes = {1, 2, 3};
    game.digest = digest;
    game.rules = 1;
    game.programVersion = "1.0.0";
    return store.AddGame(game).id;
}

// Reduces the taken game to its id so that tests can compare it directly. The caller supplies the
// time, so leases run out without any real waiting.
std::optional<std::int64_t> Taken(Store& store, const std::string& owner, std::int64_t now,
                                  std::int64_t leaseUntil) {
    const auto game = store.TakePending(owner, now, leaseUntil);
    if (!game) {
        return std::nullopt;
    }
    return game->id;
}

TEST_F(OnPostgres, PendingGamesAreTakenOldestFirstAndHeldUntilTheirLeaseRunsOut) {
    auto one = MakePostgresStore(url);
    auto other = MakePostgresStore(url);
    const auto player = one->AddPlayer("Ada", "digest", 1)->id;
    const auto first = SendGame(*one, player, "first");
    const auto second = SendGame(*other, player, "second");

    // The first game is leased until 130 and the second until 140. At 129 both are still held, so
    // nothing is given; at 131 only the first has run out, and it goes to the other store.
    EXPECT_EQ(Taken(*one, "one", 100, 130), first);
    EXPECT_EQ(Taken(*other, "other", 110, 140), second);
    EXPECT_EQ(Taken(*other, "other", 129, 159), std::nullopt);
    EXPECT_EQ(Taken(*other, "other", 131, 161), first);

    GameOutcome refused;
    refused.reason = "damaged";
    other->FinishGame(first, refused);
    other->FinishGame(second, refused);
    // Both leases are long over by 10,000, so only the outcomes recorded above keep the games from
    // being taken again.
    EXPECT_EQ(Taken(*one, "one", 10'000, 10'030), std::nullopt);
}

TEST_F(OnPostgres, AGameWhoseHolderIsKilledIsTakenAgainOnlyAfterItsLease) {
    std::int64_t game = 0;
    {
        // This store is gone before the fork, so the child doesn't inherit a database connection
        // that both processes would then use.
        auto store = MakePostgresStore(url);
        game = SendGame(*store, store->AddPlayer("Ada", "digest", 1)->id, "game");
    }
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        auto store = MakePostgresStore(url);
        const bool took = store->TakePending("holder", 100, 160).has_value();
        if (took) {
            // SIGKILL lets no destructor run, so the holder has no chance to give the game back.
            // Exit code 1 marks the other case, in which nothing was taken, and the parent tells
            // the two apart with WIFSIGNALED.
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

TEST_F(OnPostgres, VerifiersOfTwoProcessesTakingAtOnceTakeEachGameOnce) {
    auto one = MakePostgresStore(url);
    auto other = MakePostgresStore(url);
    const auto player = one->AddPlayer("Ada", "digest", 1)->id;
    std::vector<std::int64_t> sent;
    for (int i = 0; i < 60; ++i) {
        sent.push_back(SendGame(*one, player, "game " + std::to_string(i)));
    }

    std::mutex mutex;
    std::vector<std::int64_t> taken;
    std::vector<std::thread> verifiers;
    for (int i = 0; i < 8; ++i) {
        // Four threads share each store, so takes compete both within one store and between the
        // two.
        Store& store = i % 2 ? *one : *other;
        verifiers.emplace_back([&, i] {
            const auto owner = "verifier " + std::to_string(i);
            // Every take happens at time 100 with a lease until 1000, so no lease can run out
            // during the test and a repeated id would mean a game was given twice. The lock covers
            // only the list, leaving the takes themselves to overlap.
            while (const auto game = store.TakePending(owner, 100, 1000)) {
                std::lock_guard lock(mutex);
                taken.push_back(game->id);
            }
        });
    }
    for (auto& verifier : verifiers) {
        verifier.join();
    }
    std::sort(taken.begin(), taken.end());
    // Fails on a missing game as well as on a doubled one. Only taken is sorted, so this also
    // counts on ids growing in the order the games were added.
    EXPECT_EQ(taken, sent);
}

}  // namespace
}  // namespace zf::server
