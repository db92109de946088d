#pragma once
// Everything the screens need before the first title frame.

#include <string>
#include <vector>

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

// "/gl" selects 0, "/dx" 1, in any case; the last switch wins; anything else is ignored.
int RendererFlagFromArgs(const std::vector<std::string>& args, int rendererFlag);
// The last argument that is not a switch: a replay to watch. Empty when there is none.
std::string ReplayFileArg(const std::vector<std::string>& args);

// Built-in files, data directory (found in home), command line, assets, settings, display,
// high score and the drawing state, in that order.
void StartUp(Platform& platform, const std::vector<std::string>& args, const std::string& home,
             World& world);

}  // namespace zf
