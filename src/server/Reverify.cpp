/*
 * Replays the stored bytes of each verified game through Judge and compares the outcome with the
 * stored entry. It only reads the store: a game that differs is printed and counted, and keeps its
 * status.
 */
#include "server/Reverify.h"

#include <string>

#include "replay/ReplayVerifier.h"
#include "server/GameJudge.h"

namespace zf::server {
namespace {

// Why the outcome of playing again differs from the entry; empty when it does not.
std::string Difference(const GameEntry& entry, const GameOutcome& outcome) {
    if (outcome.status != GameStatus::Verified) {
        return outcome.reason;
    }
    // Only score, wave and frames are compared; a difference in the seconds of play alone is not
    // reported.
    if (outcome.score != entry.score || outcome.wave != entry.wave ||
        outcome.frames != entry.frames) {
        return "play now gives score " + std::to_string(outcome.score) + ", wave " +
               std::to_string(outcome.wave) + ", " + std::to_string(outcome.frames) +
               " frames where the board lists " + std::to_string(entry.score) + ", " +
               std::to_string(entry.wave) + ", " + std::to_string(entry.frames);
    }
    return "";
}

}  // namespace

ReverifyCount Reverify(Store& store, std::FILE* out) {
    ReplayVerifier verifier;
    ReverifyCount count;
    // The ids are read once at the start, so games verified during the run are not played. Entry
    // and bytes come from separate transactions, so either may be gone by then.
    for (const std::int64_t id : store.VerifiedGames()) {
        const std::optional<GameEntry> entry = store.Game(id);
        const auto bytes = store.GameBytes(id);
        if (!entry || !bytes) {
            continue;  // removed with its player meanwhile
        }
        ++count.played;
        const std::string difference = Difference(*entry, Judge(verifier, *bytes));
        if (!difference.empty()) {
            ++count.failed;
            std::fprintf(out, "game %lld (%s): %s\n", static_cast<long long>(id),
                         entry->name.c_str(), difference.c_str());
        }
    }
    return count;
}

}  // namespace zf::server
