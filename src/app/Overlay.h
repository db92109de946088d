#pragma once
// What is shown over the picture of whichever screen runs: PAUSED and its hint over a
// paused game, the state of a replay being watched, the volume for a moment after it
// changed, and the hall of fame's answer for a few seconds after it came.

#include <string>

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

inline constexpr const char* kPausedText = "PAUSED";

// The keys that go on from a pause, as the player's controls have them:
// "P: RESUME  ESCAPE: END  F1: KEYS" with the first key of Pause and of Back.
std::string PausedHint(const Controls& controls);
// Over a replay: the keys, the end, and the title screen's invitation.
inline constexpr const char* kWatchKeys = "P: PAUSE  SPACE: STEP  ESC: BACK";
inline constexpr const char* kWatchMoves = "UP/DOWN: SPEED  LEFT/RIGHT: 10 S";
inline constexpr const char* kReplayOver = "END OF REPLAY";
inline constexpr const char* kReplayDiffers = "THE REPLAY DIFFERS HERE";
inline constexpr const char* kPressAnyKey = "PRESS ANY KEY";

// Hands the lines for the next flip to the platform.
void ShowOverlay(Platform& platform, const World& world);
// Why a replay could not be played, shown for a few seconds from the next flip on: the
// reader's sentence without the file's path, in lines that fit the picture.
void ShowReplayProblem(World& world, const std::string& path, const std::string& error);
// Once a frame: one frame less of it.
void AgeReplayProblem(World& world);

}  // namespace zf
