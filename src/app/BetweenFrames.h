#pragma once
// What the master loop does between two frames of any screen, above the screens
// themselves: the screen switch and volume keys, what is shown over the picture, and a
// minimised window.

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

// Before each frame of a game, in play or paused.
void BetweenFrames(Platform& platform, World& world);
// Before each frame of the title, the options screen and the game-over text, which have no
// pause: presses of the pause keys and leaving the window are spent here, and a minimised
// window waits.
void BetweenMenuFrames(Platform& platform, World& world);
// The pause keys (P, Pause, a controller's Start), also spent here.
bool PauseKeyHit(Platform& platform);
// The controls screen, from F1 until it is left; then the screen it was opened from goes on
// with its picture as it was and no key pending.
void RunControls(Platform& platform, World& world);

}  // namespace zf
