#pragma once
// The runner's --replay: a recorded game played headless from its header, its state checks,
// final score and ending compared as it goes, and one line saying whether it verifies.

#include <string>
#include <vector>

#include "app/World.h"
#include "platform/PlatformFactory.h"

namespace zf {

// Plays the recorded game at path after the program's start-up (programArgs, home) and
// prints its line: 0 when the whole file verifies, 1 when it does not or cannot be read.
int VerifyReplay(HeadlessPlatform& platform, World& world, const std::string& path,
                 const std::vector<std::string>& programArgs, const std::string& home);

}  // namespace zf
