/*
 * Replays a recorded game one frame at a time and stops at the first point where play and file
 * disagree. Start puts the game into its recorded starting state and rewinds the input; each Frame
 * call then runs at most one GamePass on the replaying platform. That platform and this class
 * share one InputPlayer, whose frame count and departure are read after the pass to decide what to
 * compare. Start comes before the first Frame.
 */
#include "replay/ReplayRun.h"

#include "play/Lives.h"
#include "replay/CarriedFields.h"
#include "replay/StateHash.h"

namespace zf {

void SetUpGameStart(Platform& platform, Shell& shell, GameState& game, const ReplayHeader& header) {
    shell.settings = header.settings;
    shell.DrawAlpha = header.drawAlpha;
    shell.HiScore = header.hiScore;
    Carry(game, header.carried);
    platform.SetRandomState(header.random);
}

void StartReplayGame(Platform& platform, Shell& shell, GameState& game,
                     const ReplayHeader& header) {
    SetUpGameStart(platform, shell, game, header);
    EnterGame(game, shell.settings);
}

ReplayRun::ReplayRun(const Replay& replay, Platform& real)
    : replay_(replay), player_(replay), platform_(real, player_) {}

void ReplayRun::Start(Shell& shell, GameState& game) {
    StartReplayGame(platform_, shell, game, replay_.header);
    // A fresh InputPlayer supplies the rewound position: frame 0, no answer given yet and a zero
    // level for each channel. Moving last also clears any asks made while the game was being
    // entered.
    MoveTo(Position{InputPlayer(replay_).Where(), ReplayStep::Playing});
}

void ReplayRun::MoveTo(const Position& position) {
    player_.MoveTo(position.input);
    step_ = position.step;
    difference_.clear();
}

ReplayStep ReplayRun::Differ(std::string reason) {
    difference_ = std::move(reason);
    step_ = ReplayStep::Differs;
    return step_;
}

ReplayStep ReplayRun::Frame(const Shell& shell, GameState& game) {
    if (step_ != ReplayStep::Playing) {
        return step_;
    }
    const ReplayHeader& header = replay_.header;
    GameResult result = GameResult::Playing;
    // With header.frames at 0 no pass runs, result stays Playing and the end comparisons below
    // decide at once.
    if (player_.Frame() < header.frames) {
        if (player_.TakeAbandon()) {
            AbandonGame(game);
        }
        PlayContext play{platform_, shell, game};
        result = GamePass(play);
    }
    const std::uint32_t frame = player_.Frame();
    const std::string at = "frame " + std::to_string(frame) + ": ";
    // An input departure is tested before the state, so the message names the cause and not the
    // changed state that may follow from it.
    if (!player_.Departure().empty()) {
        return Differ(player_.Departure());
    }
    // Check n belongs to frame n * kFramesPerCheck and sits at index n - 1, so the first is
    // checks[0]. Frame 0 has none, and the size test must come before the indexing.
    if (frame > 0 && frame % kFramesPerCheck == 0 &&
        frame / kFramesPerCheck <= replay_.checks.size() &&
        replay_.checks[frame / kFramesPerCheck - 1] != StateCheck(StateHash(game))) {
        return Differ(at +
                      "the state of the game differs from the recorded one (it went another "
                      "way after frame " +
                      std::to_string(frame - kFramesPerCheck) + ")");
    }
    // A game that ends exactly on the last frame passes this test and goes on to the end
    // comparisons.
    if (result == GameResult::Over && frame < header.frames) {
        return Differ(at + "the game is over, but the file goes on to frame " +
                      std::to_string(header.frames));
    }
    if (frame < header.frames) {
        return step_;
    }
    if (game.Score != header.score) {
        return Differ(at + "the final score is " + std::to_string(game.Score) + ", the file says " +
                      std::to_string(header.score));
    }
    if (game.Wave != header.wave) {
        return Differ(at + "the game ends in wave " + std::to_string(game.Wave) +
                      ", the file says wave " + std::to_string(header.wave));
    }
    if (header.finished != (result == GameResult::Over)) {
        return Differ(at + (header.finished ? "the game goes on where the file ends it"
                                            : "the game is over where the file was cut short"));
    }
    step_ = ReplayStep::Verified;
    return step_;
}

}  // namespace zf
