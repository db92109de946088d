/*
 * Turns 32-bit engine draws into integers in a range; Draw counts rejected ones too, so seed and
 * count alone let SetState find the same place.
 */
#include "platform/system/Random.h"

#include <algorithm>

namespace zf {

std::uint32_t RandomSource::Draw() {
    ++state_.draws;
    return static_cast<std::uint32_t>(engine_());
}

int RandomSource::Next(int a, int b) {
    const std::int64_t low = std::min(a, b);
    const std::int64_t high = std::max(a, b);
    // 64 bits, because the full int range spans 2^32.
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    constexpr std::uint64_t kOutcomes = std::uint64_t{1} << 32;
    std::uint64_t draw = Draw();
    if (span < kOutcomes) {
        // Reject the top partial block so every value is equally likely.
        const std::uint64_t limit = kOutcomes - kOutcomes % span;
        // For a span of 6, limit is 2^32 - 4, so the last four draws are thrown back.
        while (draw >= limit) {
            draw = Draw();
        }
        draw %= span;
    }
    return static_cast<int>(low + static_cast<std::int64_t>(draw));
}

void RandomSource::SetState(RandomState state) {
    // The engine cannot step back.
    if (state.seed != state_.seed || state.draws < state_.draws) {
        engine_.seed(state.seed);
        state_ = RandomState{state.seed, 0};
    }
    engine_.discard(state.draws - state_.draws);
    state_ = state;
}

}  // namespace zf
