#pragma once
// One line of the headless runner's trace: the state of the whole program right after a
// presented frame, as a JSON object under the variables' own names.

#include <string>
#include <vector>

#include "app/World.h"

namespace zf {

// withLists: the object lists as arrays of their records instead of their lengths.
std::string TraceLine(long frame, const World& world, const std::vector<std::string>& sounds,
                      bool withLists);

}  // namespace zf
