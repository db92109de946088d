#pragma once
// An entry's chart: its score and its bases second by second, as the verification played
// the game, drawn as an SVG picture.

#include <string>
#include <vector>

#include "replay/ReplayVerifier.h"

namespace zf::server {

std::string ChartSvg(const std::vector<SecondOfPlay>& seconds);

}  // namespace zf::server
