#pragma once
// Recording the game being played: where it starts from, its input as play reads it through
// the recording platform, and the state checks, kept up to date as a Replay that can be saved
// at any frame.

#include <cstdint>
#include <optional>

#include "play/Game.h"
#include "play/PlayContext.h"
#include "replay/RecordingPlatform.h"
#include "replay/ReplayFile.h"

namespace zf {

// What a game about to be entered starts from: the platform's random state, the shell's
// settings, what the game takes over from the last one. startTime: seconds since 1970 UTC;
// daily: the date whose daily game it is, if it is one.
ReplayHeader StartingHeader(const Platform& platform, const Shell& shell, const GameState& game,
                            std::int64_t startTime, std::optional<CalendarDate> daily);

class GameRecording {
  public:
    // Call before EnterGame; real is the platform play would use.
    GameRecording(Platform& real, const Shell& shell, const GameState& game, std::int64_t startTime,
                  std::optional<CalendarDate> daily);
    GameRecording(const GameRecording&) = delete;
    GameRecording& operator=(const GameRecording&) = delete;

    // The platform play is to use while this game is recorded.
    Platform& PlayPlatform() { return platform_; }
    // The pause's Escape ended the game (AbandonGame) before the next frame of play.
    void NoteAbandon() { recorder_.NoteAbandon(); }
    // After each GamePass: the checks, the score, the frames, the end.
    void FrameDone(const GameState& game, GameResult result);
    // A second of play has passed since the last save, or the game has ended: time to save.
    bool SaveDue() const;
    // The game so far, as the file is to hold it; marks it saved.
    const Replay& TakeForSave();
    const Replay& Current();

  private:
    void Refresh();

    Replay replay_;
    InputRecorder recorder_;
    RecordingPlatform platform_;
    std::uint32_t savedAt_ = 0;  // frames when last taken for a save
    bool saved_ = false;
};

}  // namespace zf
