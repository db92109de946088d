#pragma once
// Rand(a, b) over std::mt19937 with our own unbiased mapping, so that a seed gives the same
// numbers with every standard library.

#include <cstdint>
#include <random>

namespace zf {

class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed) : engine_(seed) {}
    // Uniform integer from a to b inclusive, in either order.
    int Next(int a, int b);

  private:
    std::mt19937 engine_;
};

}  // namespace zf
