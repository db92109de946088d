#include "platform/images/Collision.h"

#include <algorithm>

namespace zf {

bool MasksCollide(const FrameMask& a, int xA, int yA, const FrameMask& b, int xB, int yB) {
    // The boxes only reject quickly; the decision is made on the pixels they share.
    const int left = std::max(xA, xB);
    const int right = std::min(xA + a.width, xB + b.width);
    const int top = std::max(yA, yB);
    const int bottom = std::min(yA + a.height, yB + b.height);
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* rowA = a.solid.data() + static_cast<std::size_t>(y - yA) * a.width;
        const std::uint8_t* rowB = b.solid.data() + static_cast<std::size_t>(y - yB) * b.width;
        for (int x = left; x < right; ++x) {
            if (rowA[x - xA] != 0 && rowB[x - xB] != 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace zf
