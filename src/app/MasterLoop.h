#pragma once

#include <string>
#include <vector>

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

// Start-up and the master loop. args are the command line without the program's path; the
// data directory is found in home. Returns the exit status of a normal end (0), also after
// a QuitRequest, once what the player would lose is saved; FatalError and ProgramEnd pass
// through.
int RunProgram(Platform& platform, const std::vector<std::string>& args, const std::string& home,
               World& world);

// What main() does around it: the exit status for a fatal error (message on stderr) or a
// ProgramEnd, so that the window build and the headless runner end alike.
int RunProgramGuarded(Platform& platform, const std::vector<std::string>& args,
                      const std::string& home, World& world);

}  // namespace zf
