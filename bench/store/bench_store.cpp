// The store's costs on SQLite (a file in a scratch folder) and, beside a cluster, on
// PostgreSQL: keeping a sent game (what a 202 waits for), a verifier's turn (taking a game and
// keeping its verdict) and reading a page of a board of 1000 players.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <pqxx/pqxx>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace zf::server {
namespace {

// Empty when the variable is unset, which main takes as no cluster and so registers the sqlite
// figures alone. Otherwise the value becomes the host of each PostgreSQL connection.
std::string Cluster() {
    const char* folder = std::getenv("ZF_TEST_POSTGRES_DIR");
    return folder ? folder : "";
}

// A fresh, empty store of the kind named, "sqlite" or "postgres"; a SQLite file goes with it.
struct FreshStore {
    explicit FreshStore(const std::string& kind) {
        // Shared by both kinds and counted up for each store, because the benchmark library may
        // call a figure several times while it settles the number of iterations; each call then
        // starts from an empty store under a new name.
        static int made = 0;
        const std::string name = "bench_" + std::to_string(++made);
        if (kind == "sqlite") {
            // The process id keeps two runs at the same time out of each other's folders.
            folder = std::filesystem::temp_directory_path() /
                     ("zf-store-" + std::to_string(getpid()) + "-" + name);
            std::filesystem::create_directories(folder);
            store = MakeSqliteStore((folder / "hall.sqlite").string());
            return;
        }
        const std::string base = "postgresql:///";
        const std::string rest = "?host=" + Cluster() + "&user=postgres";
        pqxx::connection admin(base + "postgres" + rest);
        // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
        pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
        store = MakePostgresStore(base + name + rest);
    }
    ~FreshStore() {
        // Members are destroyed only after this body, so the store is let go by hand before the
        // folder under it is removed.
        store.reset();
        // The folder stays empty for postgres, which leaves nothing to remove here.
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;
    Store* operator->() { return store.get(); }

    std::filesystem::path folder;
    std::unique_ptr<Store> store;
};

NewGame Sent(std::int64_t player, std::int64_t n) {
    return {player,
            std::vector<std::uint8_t>(1600, 7),
            "game " + std::to_string(n),
            1,
            "1.0.0",
            1000,
            n,
            {}};
}

GameOutcome Verified(std::int64_t n) {
    GameOutcome outcome;
    outcome.status = GameStatus::Verified;
    // Scatters the scores: 37 shares no factor with 10000, so the 1000 players of the board page
    // get 1000 different ones, out of order. Game 270 scores 9990, game 271 scores 27.
    outcome.score = static_cast<int>(n * 37 % 10000);
    outcome.frames = 7200;
    outcome.seconds.resize(120);
    return outcome;
}

void KeepASentGame(benchmark::State& state, const std::string& kind) {
    FreshStore store(kind);
    const auto player = store->AddPlayer("Ace", "digest", 1)->id;
    std::int64_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->AddGame(Sent(player, ++n)));
    }
}

void AVerifiersTurn(benchmark::State& state, const std::string& kind) {
    FreshStore store(kind);
    const auto player = store->AddPlayer("Ace", "digest", 1)->id;
    std::int64_t n = 0;
    for (auto _ : state) {
        // Adding the game is left out of the time, yet must come first in each round: the take
        // below is dereferenced unchecked and needs a game waiting.
        state.PauseTiming();
        store->AddGame(Sent(player, ++n));
        state.ResumeTiming();
        const auto game = store->TakePending("bench", n, n + 60);
        store->FinishGame(game->id, Verified(n));
    }
}

void ABoardPage(benchmark::State& state, const std::string& kind) {
    FreshStore store(kind);
    // The board is filled before the timed loop, so only the reading counts.
    for (std::int64_t n = 0; n < 1000; ++n) {
        const auto name = "P" + std::to_string(n);
        const auto player = store->AddPlayer(name, name, 1)->id;
        store->FinishGame(store->AddGame(Sent(player, n)).id, Verified(n));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->Board(1, 20, 100));
    }
}

void Register(const std::string& kind) {
    const std::pair<const char*, void (*)(benchmark::State&, const std::string&)> figures[] = {
        {"keep_a_sent_game", KeepASentGame},
        {"a_verifiers_turn", AVerifiersTurn},
        {"a_board_page", ABoardPage},
    };
    for (const auto& [name, figure] : figures) {
        // Gives names such as a_board_page/sqlite, which a benchmark filter can pick by figure or
        // by kind; kind is also passed on as the figure's second argument.
        benchmark::RegisterBenchmark((std::string(name) + "/" + kind).c_str(), figure, kind)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace
}  // namespace zf::server

int main(int argc, char** argv) {
    zf::server::Register("sqlite");
    if (!zf::server::Cluster().empty()) {
        zf::server::Register("postgres");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
