#pragma once
// Which games a run records and where they go: the window and the page keep every game in
// the replays folder of the data directory; the headless runner writes the first game of
// its run to the file --record names. A game is saved once a second of play, when it ends,
// and when the window closes on it, so that a game cut short plays up to where it stopped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "play/Game.h"
#include "replay/GameRecording.h"
#include "replay/KeptGames.h"

namespace zf {

struct Recordings {
    bool keepGames = false;  // every game, into the replays folder
    std::string recordTo;    // the first game of the run, into this file
    // What the run has done so far.
    bool firstRecorded = false;
    bool toFile = false;  // the game being recorded goes to recordTo
    bool fileProblemReported = false;
    std::optional<KeptGameWriter> kept;
};

struct World;

// A recording of the game about to be entered, or none when this run records no more games.
std::unique_ptr<GameRecording> StartRecording(Platform& platform, World& world,
                                              std::int64_t startTime,
                                              std::optional<CalendarDate> daily);
// After each frame of play: the game saved when a save is due, and the kept games pruned
// once it has ended.
void AfterRecordedFrame(GameRecording& recording, World& world, GameResult result);
// The window closing on the game: what was played so far is saved now.
void SaveRecording(GameRecording& recording, World& world);

}  // namespace zf
