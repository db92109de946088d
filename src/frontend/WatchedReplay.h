#pragma once
// A recorded game as it is watched: played frame by frame, shown or not, with a snapshot of
// its state every few seconds so that a jump back or forth replays only a few seconds.

#include <cstdint>
#include <map>

#include "play/GameState.h"
#include "replay/QuietPlatform.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRun.h"
#include "shell/Shell.h"

namespace zf {

// Frames of play between two snapshots.
inline constexpr std::uint32_t kSnapshotFrames = 300;

class WatchedReplay {
  public:
    // replay must outlive this. The game is shown in the picture and heard through real,
    // with the watcher's display and assets and the replay's own settings.
    WatchedReplay(const Replay& replay, Platform& real, const Shell& shell);
    WatchedReplay(const WatchedReplay&) = delete;
    WatchedReplay& operator=(const WatchedReplay&) = delete;

    // One frame of play; a frame not shown draws, presents and starts no sound.
    ReplayStep PlayFrame(bool shown);
    // Goes to just before frame `frame` (1 to the last), without showing anything: the next
    // frame played is that frame. Every sound stops, and a saucer crossing is heard again.
    void MoveBefore(std::uint32_t frame);

    std::uint32_t Frame() const { return run_.FramesPlayed(); }
    std::uint32_t Length() const { return replay_.header.frames; }
    ReplayStep Step() const { return step_; }
    const std::string& Difference() const { return run_.Difference(); }
    const GameState& Game() const { return game_; }

  private:
    struct Snapshot {
        GameState game;
        RandomState random;
        ReplayRun::Position position;
        ReplayStep step = ReplayStep::Playing;
    };
    void KeepSnapshot();
    void Restore(const Snapshot& snapshot);

    const Replay& replay_;
    QuietPlatform quiet_;
    ReplayRun run_;
    Shell shell_;
    GameState game_;
    ReplayStep step_ = ReplayStep::Playing;
    std::map<std::uint32_t, Snapshot> snapshots_;  // by the frames played before it
};

}  // namespace zf
