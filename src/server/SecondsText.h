#pragma once
// The score by second of a game, as one column of text: "score:lives" for each second,
// separated by commas ("120:3,340:3,340:2").

#include <string>
#include <string_view>
#include <vector>

#include "replay/ReplayVerifier.h"

namespace zf::server {

std::string SecondsToText(const std::vector<SecondOfPlay>& seconds);
// Throws StoreError when text is not in that form: a damaged row is not shown as a game.
std::vector<SecondOfPlay> SecondsFromText(std::string_view text);

}  // namespace zf::server
