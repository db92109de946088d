/*
 * Has the verifier play a sent file again and turns its verdict into the outcome to be stored.
 * Each early return carries only a reason; status and figures are set once every check has passed.
 */
#include "server/GameJudge.h"

#include <exception>

namespace zf::server {

GameOutcome Judge(ReplayVerifier& verifier, std::span<const std::uint8_t> bytes) {
    GameOutcome outcome;
    ReplayVerdict verdict;
    try {
        verdict = verifier.Verify(bytes);
    } catch (const std::exception& e) {
        outcome.reason = std::string("the game could not be played again: ") + e.what();
        return outcome;
    }
    if (!verdict.verified) {
        outcome.reason = verdict.reason;
        return outcome;
    }
    if (!verdict.finished) {
        outcome.reason = kCutShort;
        return outcome;
    }
    outcome.status = GameStatus::Verified;
    outcome.score = verdict.score;
    outcome.wave = verdict.wave;
    outcome.frames = verdict.frames;
    outcome.seconds = std::move(verdict.seconds);
    return outcome;
}

}  // namespace zf::server
