/*
 * Puts zeros in front until the width is reached: 75 at width 5 gives 00075.
 */
#include "presentation/PadScore.h"

namespace zf {

std::string PadScore(int number, int width) {
    std::string text = std::to_string(number);
    while (static_cast<int>(text.size()) < width) {
        text.insert(text.begin(), '0');
    }
    return text;
}

}  // namespace zf
