#include "platform/system/Random.h"

#include <algorithm>

namespace zf {

int RandomSource::Next(int a, int b) {
    const std::int64_t low = std::min(a, b);
    const std::int64_t high = std::max(a, b);
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    constexpr std::uint64_t kOutcomes = std::uint64_t{1} << 32;
    std::uint64_t draw = engine_();
    if (span < kOutcomes) {
        // Reject the top partial block so every value is equally likely.
        const std::uint64_t limit = kOutcomes - kOutcomes % span;
        while (draw >= limit) {
            draw = engine_();
        }
        draw %= span;
    }
    return static_cast<int>(low + static_cast<std::int64_t>(draw));
}

}  // namespace zf
