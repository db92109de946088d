#include <cstdio>

#include "server/ApiFixture.h"
#include "server/Digest.h"
#include "server/GameJudge.h"
#include "server/Reverify.h"

namespace zf::server::test {
namespace {

// Stores a game as listed with the outcome given, whatever its bytes would give now.
std::int64_t Listed(Store& store, std::int64_t player, const std::string& bytes,
                    GameOutcome outcome) {
    NewGame game{player, {bytes.begin(), bytes.end()}, Sha256Hex(bytes), 1, "1.0.0", 0, 0, {}};
    const std::int64_t id = store.AddGame(game).id;
    outcome.status = GameStatus::Verified;
    store.FinishGame(id, outcome);
    return id;
}

// A change of play that forgot to raise the rules version shows as listed games that now
// give other figures, or no longer verify.
TEST(Reverify, NamesEveryListedGameThatPlayNoLongerGivesAsListed) {
    zf::test::TempHome home;
    std::unique_ptr<Store> store = OpenStore(home.File("hall.sqlite"));
    const auto ace = store->AddPlayer("Ace", "a", 0);
    ReplayVerifier verifier;
    const auto judge = [&verifier](const std::string& file) {
        return Judge(verifier,
                     std::span<const std::uint8_t>(
                         reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    };
    const std::string late = GameFile("late-wave");
    const std::string sweep = GameFile("sweep-and-fire");
    const GameOutcome honest = judge(late);
    ASSERT_EQ(honest.status, GameStatus::Verified) << honest.reason;
    Listed(*store, ace->id, late, honest);
    GameOutcome otherScore = judge(sweep);
    otherScore.score -= 10;
    const std::int64_t changed = Listed(*store, ace->id, sweep, otherScore);
    const std::int64_t broken =
        Listed(*store, ace->id, Forged(late, [](ReplayHeader& h) { h.score += 50; }), honest);
    store->AddGame({ace->id, {1}, "pending", 1, "1.0.0", 0, 0, {}});  // not listed: not played

    std::FILE* out = std::tmpfile();
    const ReverifyCount count = Reverify(*store, out);
    std::rewind(out);
    std::string said(4096, '\0');
    said.resize(std::fread(said.data(), 1, said.size(), out));
    std::fclose(out);

    EXPECT_EQ(count.played, 3);
    EXPECT_EQ(count.failed, 2);
    EXPECT_NE(said.find("game " + std::to_string(broken) + " (Ace): "), std::string::npos) << said;
    EXPECT_NE(said.find("game " + std::to_string(changed) + " (Ace): play now gives score"),
              std::string::npos)
        << said;
}

}  // namespace
}  // namespace zf::server::test
