#pragma once
// Watching a recorded game: its own picture and sound, with REPLAY, the time and the speed
// over it, the keys of WatchControls.h, and no file changed.

#include "app/World.h"
#include "platform/Platform.h"
#include "replay/ReplayFile.h"

namespace zf {

// Frames after the start during which the keys are shown.
inline constexpr int kWatchHintFrames = 240;

// Until the player leaves with Escape. demo: the title screen's invitation, which any press
// ends, and the end of the game. What was pressed is spent, and the random generator is left
// as it was found.
void WatchReplay(Platform& platform, World& world, const Replay& replay, bool demo);

}  // namespace zf
