#pragma once
// Watching a recorded game: its own picture and sound, with REPLAY, the time and the speed
// over it, the keys of WatchControls.h, and no file changed.

#include "app/World.h"
#include "platform/Platform.h"
#include "shell/ReplayFile.h"

namespace zf {

// How watching ended: Escape (back to where it was opened from), or, for the title
// screen's invitation, a press of anything or the end of the game.
enum class WatchEnd { Left, Pressed, Over };

// Frames after the start during which the keys are shown.
inline constexpr int kWatchHintFrames = 240;

// Until the player leaves. demo: the title screen's invitation, which any press ends and
// which ends with the game. What was pressed is spent, and the random generator is left as
// it was found.
WatchEnd WatchReplay(Platform& platform, World& world, const Replay& replay, bool demo);

}  // namespace zf
