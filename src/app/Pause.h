#pragma once
// A paused game: no frame of play runs, every sound is stopped, and the last picture stays
// with PAUSED over it until the player resumes or ends the game.

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

// Before a frame of play: a pause key was pressed, or the window was left (focus lost or
// minimised), which pauses too.
bool PauseAsked(Platform& platform);
// Frames of the paused picture until P, Pause or Start resumes where play stopped, or
// Escape ends the game as in play (true). Play then goes on from its next frame.
bool RunPause(Platform& platform, World& world);

}  // namespace zf
