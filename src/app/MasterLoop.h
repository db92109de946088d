#pragma once

#include <string>
#include <vector>

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

// Start-up and the master loop. args are the command line without the program's path.
// Returns the exit status of a normal end (0); FatalError and ProgramEnd pass through.
int RunProgram(Platform& platform, const std::vector<std::string>& args, World& world);

// What main() does around it: the exit status for a fatal error (message on stderr) or a
// ProgramEnd, so that the window build and the headless runner end alike.
int RunProgramGuarded(Platform& platform, const std::vector<std::string>& args, World& world);

}  // namespace zf
