/*
 * Keeps a Replay in step with a game in progress. The header is taken before play begins,
 * FrameDone updates its results after each frame, and the channels and answers are copied from the
 * recorder only when someone asks for the replay.
 */
#include "replay/GameRecording.h"

#include <algorithm>

#include "replay/CarriedFields.h"
#include "replay/StateHash.h"

namespace zf {

ReplayHeader StartingHeader(const Platform& platform, const Shell& shell, const GameState& game,
                            std::int64_t startTime, std::optional<CalendarDate> daily) {
    ReplayHeader header;
    header.programVersion = ProgramVersion();
    // Taken before the game draws a number, or a playback would start from a different random
    // state.
    header.random = platform.GetRandomState();
    header.settings = shell.settings;
    header.carried = CarriedFrom(game);
    header.drawAlpha = shell.DrawAlpha;
    header.hiScore = shell.HiScore;
    header.startTime = startTime;
    header.daily = daily;
    return header;
}

GameRecording::GameRecording(Platform& real, const Shell& shell, const GameState& game,
                             std::int64_t startTime, std::optional<CalendarDate> daily)
    : platform_(real, recorder_) {
    replay_.header = StartingHeader(real, shell, game, startTime, daily);
}

void GameRecording::FrameDone(const GameState& game, GameResult result) {
    ReplayHeader& header = replay_.header;
    header.frames = recorder_.Frame();
    header.score = game.Score;
    header.wave = game.Wave;
    header.finished = result == GameResult::Over;
    if (header.frames % kFramesPerCheck == 0) {
        replay_.checks.push_back(StateCheck(StateHash(game)));
    }
}

// The first call is due at once, as nothing has been saved yet.
bool GameRecording::SaveDue() const {
    const ReplayHeader& header = replay_.header;
    return !saved_ || header.finished || header.frames - savedAt_ >= kFramesPerCheck;
}

const Replay& GameRecording::TakeForSave() {
    saved_ = true;
    savedAt_ = replay_.header.frames;
    return Current();
}

// The reference is to the recording's own replay, which later frames and calls change.
const Replay& GameRecording::Current() {
    Refresh();
    return replay_;
}

// The answers of a frame cut short (the window closed in its flip) are left out with it.
void GameRecording::Refresh() {
    replay_.channels = recorder_.Channels();
    const std::vector<InputAnswer>& answers = recorder_.Answers();
    const std::uint32_t frames = replay_.header.frames;
    // The search relies on the answers being in frame order. Frames count from 0, so with 60
    // frames done those of 0 to 59 stay.
    const auto end =
        std::find_if(answers.begin(), answers.end(),
                     [frames](const InputAnswer& answer) { return answer.frame >= frames; });
    replay_.answers.assign(answers.begin(), end);
}

}  // namespace zf
