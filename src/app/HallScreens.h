#pragma once
// The hall of fame screen as the game runs it: the boards asked of the server the player
// chose, polled once a frame and never waited for, and a chosen entry's replay fetched and
// watched. With no network or no server the screen says so, and nothing else changes.

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

// From the title screen's or the replay list's F4, until Escape. What was pressed is spent.
void RunHallOfFame(Platform& platform, World& world);

}  // namespace zf
