#pragma once
// Where replays are watched from: the title screen's F2 (the list of kept games), a file
// dropped on the window, the command line, and the title screen left alone for a minute.

#include <string>
#include <vector>

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

// After a title pass: F2 opens the list of kept games, where Escape comes back; a file
// dropped on the window is watched. True when either ran: the title then goes on where it
// was, with the keys pressed meanwhile spent.
bool TitleReplayAsked(Platform& platform, World& world);

// The title screen's invitation: the best kept game plays, or with none kept the one built
// into the program, until anything is pressed or the game ends. False when there was none.
bool RunIdleDemo(Platform& platform, World& world);

// The replay named on the command line (an argument that is not a switch), watched before
// the title screen shows. One that cannot be read is reported, and the game starts as usual.
void WatchReplayFromArgs(Platform& platform, World& world, const std::vector<std::string>& args);

}  // namespace zf
