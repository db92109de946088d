/*
 * Plays a replay and jumps within it by restoring a snapshot and playing on silently. The game,
 * random state, run position and step are saved and restored together, or the frames played after
 * a jump could differ.
 */
#include "frontend/WatchedReplay.h"

#include <algorithm>

#include "play/PlayContext.h"
#include "play/Saucer.h"

namespace zf {

WatchedReplay::WatchedReplay(const Replay& replay, Platform& real, const Shell& shell)
    : replay_(replay), quiet_(real), run_(replay, quiet_), shell_(shell) {
    run_.Start(shell_, game_);
    // MoveBefore needs an entry at or before every target; this first one, at frame 0, provides
    // it.
    KeepSnapshot();
}

ReplayStep WatchedReplay::PlayFrame(bool shown) {
    if (step_ != ReplayStep::Playing) {
        return step_;
    }
    quiet_.SetQuiet(!shown);
    step_ = run_.Frame(shell_, game_);
    quiet_.SetQuiet(false);
    KeepSnapshot();
    return step_;
}

void WatchedReplay::MoveBefore(std::uint32_t frame) {
    const std::uint32_t target = std::clamp<std::uint32_t>(frame, 1, std::max(1u, Length())) - 1;
    // The latest snapshot at or before the target, unless playing on from here is shorter.
    const auto after = snapshots_.upper_bound(target);
    const Snapshot& nearest = std::prev(after)->second;
    const std::uint32_t nearestFrame = std::prev(after)->first;
    // For target 999, standing at 950 plays on 49 frames; standing at 400 restores the snapshot at
    // 900, if kept, and plays 99.
    if (target < Frame() || nearestFrame > Frame()) {
        Restore(nearest);
    }
    while (Frame() < target && PlayFrame(false) == ReplayStep::Playing) {
    }
    quiet_.StopAllSounds();
    PlayContext play{quiet_, shell_, game_};
    SaucerLoopResumes(play);
}

void WatchedReplay::KeepSnapshot() {
    if (Frame() % kSnapshotFrames == 0 && !snapshots_.contains(Frame())) {
        snapshots_[Frame()] = Snapshot{game_, quiet_.GetRandomState(), run_.Where(), step_};
    }
}

void WatchedReplay::Restore(const Snapshot& snapshot) {
    game_ = snapshot.game;
    quiet_.SetRandomState(snapshot.random);
    run_.MoveTo(snapshot.position);
    // Jumping back from the end makes the step Playing again, so PlayFrame goes on.
    step_ = snapshot.step;
}

}  // namespace zf
