#pragma once

#include <string>

namespace zf {

// Decimal text of number with "0"s in front until it is at least width long; never cut.
std::string PadScore(int number, int width);

}  // namespace zf
