#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace zf {

namespace {

// 1.5 ms: long enough that the gain turns down gently; too short for anyone to hear the
// sound start late.
constexpr float kLookAheadSeconds = 0.0015f;
constexpr float kReleaseSeconds = 0.05f;

}  // namespace

Limiter::Limiter(int rate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate)))),
      delayed_(
          static_cast<std::size_t>(std::lround(kLookAheadSeconds * static_cast<float>(rate))) + 1,
          0.0f),
      needs_(delayed_.size(), 1.0f),
      gains_(delayed_.size(), 1.0f),
      gainSum_(static_cast<double>(delayed_.size())) {}

// The gain that leaves with a sample is the average of the last look-ahead's worth of
// gains, each no more than the smallest need within the look-ahead before it; the sample
// leaving is within reach of all of them, so its gain is no more than its own need.
float Limiter::Process(float sample) {
    const float loudness = std::abs(sample);
    needs_[at_] = loudness > kLimiterCeiling ? kLimiterCeiling / loudness : 1.0f;
    sinceLoud_ = loudness > kLimiterCeiling ? 0 : sinceLoud_ + 1;
    // Mostly nothing within reach is too loud, and then there is nothing to search.
    const float need =
        sinceLoud_ >= needs_.size() ? 1.0f : *std::min_element(needs_.begin(), needs_.end());
    gain_ = std::min(need, gain_ + (1.0f - gain_) * release_);
    gainSum_ += static_cast<double>(gain_) - static_cast<double>(gains_[at_]);
    gains_[at_] = gain_;
    delayed_[at_] = sample;
    at_ = (at_ + 1) % delayed_.size();
    const auto gain = static_cast<float>(gainSum_ / static_cast<double>(gains_.size()));
    return delayed_[at_] * std::min(gain, 1.0f);
}

}  // namespace zf
