#pragma once
// Playing a recorded game: the game set up as it started, then one frame of play at a time
// through the replaying platform, each state check compared as it comes, and the end compared
// with the file's score, wave, frames and ending. The window's watcher and the headless runner's
// verifier share it.

#include <cstdint>
#include <string>

#include "play/Game.h"
#include "play/PlayContext.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayingPlatform.h"

namespace zf {

// Sets up what the game's outcome and picture depend on from the header: settings, draw
// alpha, high score, carried fields, random state.
void SetUpGameStart(Platform& platform, Shell& shell, GameState& game, const ReplayHeader& header);
// SetUpGameStart, then enters the game.
void StartReplayGame(Platform& platform, Shell& shell, GameState& game, const ReplayHeader& header);

enum class ReplayStep {
    Playing,   // more frames to come
    Verified,  // the last frame played, and everything matched
    Differs,   // a check, the score, the wave or the ending differs; Difference() says where
};

class ReplayRun {
  public:
    // replay must outlive the run; real is the platform that draws and sounds.
    ReplayRun(const Replay& replay, Platform& real);
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    // StartReplayGame with this run's header and platform; the run starts at frame 0.
    void Start(Shell& shell, GameState& game);
    // One frame of play (GamePass on the replaying platform) and what it showed. After the
    // last frame, or once it differs, it plays no more and answers the same.
    ReplayStep Frame(const Shell& shell, GameState& game);

    std::uint32_t FramesPlayed() const { return player_.Frame(); }
    const std::string& Difference() const { return difference_; }
    // The platform play uses while the replay runs.
    Platform& PlayPlatform() { return platform_; }

    // Where a run stands between two frames, apart from the game state and the random state,
    // which the watcher's snapshots keep beside it.
    struct Position {
        InputPlayer::Position input;
        ReplayStep step = ReplayStep::Playing;
    };
    Position Where() const { return {player_.Where(), step_}; }
    void MoveTo(const Position& position);

  private:
    ReplayStep Differ(std::string reason);

    const Replay& replay_;
    InputPlayer player_;
    ReplayingPlatform platform_;
    ReplayStep step_ = ReplayStep::Playing;
    std::string difference_;
};

}  // namespace zf
