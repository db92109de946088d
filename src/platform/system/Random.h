#pragma once
// Rand(a, b) over std::mt19937 with our own unbiased mapping, so that a seed gives the same
// numbers with every standard library.

#include <cstdint>
#include <random>

#include "platform/Platform.h"

namespace zf {

class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed) : engine_(seed), state_{seed, 0} {}
    // Uniform integer from a to b inclusive, in either order.
    int Next(int a, int b);

    RandomState State() const { return state_; }
    // Draws on from where the generator stands when that is on the way; otherwise starts again
    // from the seed, so a replay's jump back costs one pass over the draws.
    void SetState(RandomState state);

  private:
    std::uint32_t Draw();

    std::mt19937 engine_;
    RandomState state_;
};

}  // namespace zf
