/*
 * Records games as they are played, into one named file, the kept games, or both. StartRecording
 * comes first for each game, as it sets the toFile and kept that SaveRecording goes by;
 * AfterRecordedFrame then feeds the recording and saves whenever it says a save is due.
 */
#include "app/Recordings.h"

#include "app/World.h"
#include "platform/Messages.h"

namespace zf {

std::unique_ptr<GameRecording> StartRecording(Platform& platform, World& world,
                                              std::int64_t startTime,
                                              std::optional<CalendarDate> daily) {
    Recordings& recordings = world.recordings;
    // Worked out before firstRecorded is set below, so the first game gets true and later ones
    // false.
    recordings.toFile = !recordings.recordTo.empty() && !recordings.firstRecorded;
    if (!recordings.toFile && !recordings.keepGames) {
        return nullptr;
    }
    recordings.firstRecorded = true;
    if (recordings.keepGames) {
        // One writer serves the whole run; NewGame tells it where the next game begins.
        if (!recordings.kept) {
            recordings.kept.emplace(world.shell.DataDirectory);
        }
        recordings.kept->NewGame();
    }
    return std::make_unique<GameRecording>(platform, world.shell, world.game, startTime, daily);
}

void SaveRecording(GameRecording& recording, World& world) {
    Recordings& recordings = world.recordings;
    const Replay& replay = recording.TakeForSave();
    // The write is tried at each save, but a failure is reported once a run.
    if (recordings.toFile && !SaveReplay(recordings.recordTo, replay) &&
        !recordings.fileProblemReported) {
        ReportProblem("zentaflorix: cannot write the recorded game to " + recordings.recordTo);
        recordings.fileProblemReported = true;
    }
    if (recordings.keepGames) {
        recordings.kept->Save(replay);
    }
}

void AfterRecordedFrame(GameRecording& recording, World& world, GameResult result) {
    recording.FrameDone(world.game, result);
    if (recording.SaveDue()) {
        SaveRecording(recording, world);
    }
    // Sending follows the save above and precedes the pruning, which may drop kept games.
    if (result == GameResult::Over && world.recordings.keepGames) {
        SendFinishedGame(world);
        PruneKeptGames(world.shell.DataDirectory);
    }
}

}  // namespace zf
