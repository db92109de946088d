#pragma once
// Keeps the mix under full scale without clipping it. Each sample leaves a moment late
// (the look-ahead), so the gain can sink smoothly before a peak instead of cutting the
// peak off; afterwards it rises back slowly. A mix that stays under the ceiling passes
// unchanged, only delayed.

#include <cstddef>
#include <vector>

namespace zf {

inline constexpr float kLimiterCeiling = 0.9f;

class Limiter {
  public:
    explicit Limiter(int rate);
    // Takes the next sample of the mix and gives back the one from `Delay()` samples ago,
    // scaled so that it stays within the ceiling.
    float Process(float sample);
    int Delay() const { return static_cast<int>(delayed_.size()) - 1; }

  private:
    float release_;
    // Rings over the look-ahead: the samples waiting, the gain each of them needs, and the
    // gains on their way to the output, averaged so the gain never steps.
    std::vector<float> delayed_;
    std::vector<float> needs_;
    std::vector<float> gains_;
    std::size_t at_ = 0;
    std::size_t sinceLoud_ = 0;  // samples since the last one over the ceiling
    float gain_ = 1.0f;
    double gainSum_;
};

}  // namespace zf
