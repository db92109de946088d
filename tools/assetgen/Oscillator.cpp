#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zf::assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Harmonics fade out between these fractions of the sample rate (the top one is 0.9 of
// the highest frequency a sample rate can carry), so a partial that a sweep carries
// across the top fades instead of switching off with a click.
constexpr double kFadeFrom = 0.40;
constexpr double kBandTop = 0.45;

double BandWeight(double frequency) {
    return std::clamp((kBandTop - frequency) / (kBandTop - kFadeFrom), 0.0, 1.0);
}

}  // namespace

Oscillator::Oscillator(Wave wave, double duty, unsigned seed)
    : wave_(wave), duty_(duty), noise_(seed) {}

double Oscillator::Next(double step) {
    double value = 0.0;
    switch (wave_) {
        case Wave::Noise:
            value = 2.0 * noise_.Uniform() - 1.0;
            break;
        case Wave::Grit:
            value = Grit(step);
            break;
        default:
            value = Tone(step);
            break;
    }
    phase_ += step;
    return value;
}

// Noise held for one period of the pitch: a coarse, pitched crackle.
double Oscillator::Grit(double step) {
    if (phase_ == 0.0 || std::floor(phase_ + step) != std::floor(phase_)) {
        held_ = 2.0 * noise_.Uniform() - 1.0;
    }
    return held_;
}

// The weights of each harmonic, from the waves' series: the pulse of duty d (high for
// the first d of a cycle, without its average), the rising saw, and the triangle that
// starts at zero rising like a sine.
void Oscillator::GrowHarmonics(int count) {
    for (int k = static_cast<int>(cosWeights_.size()) + 1; k <= count; ++k) {
        const double n = k;
        double cosWeight = 0.0;
        double sinWeight = 0.0;
        switch (wave_) {
            case Wave::Sine:
                sinWeight = k == 1 ? 1.0 : 0.0;
                break;
            case Wave::Square: {
                const double size = 4.0 * std::sin(kPi * n * duty_) / (kPi * n);
                cosWeight = size * std::cos(kPi * n * duty_);
                sinWeight = size * std::sin(kPi * n * duty_);
                break;
            }
            case Wave::Saw:
                sinWeight = -2.0 / (kPi * n);
                break;
            case Wave::Triangle:
                sinWeight = k % 2 == 0 ? 0.0 : (k % 4 == 1 ? 8.0 : -8.0) / (kPi * kPi * n * n);
                break;
            case Wave::Noise:
            case Wave::Grit:
                break;
        }
        cosWeights_.push_back(cosWeight);
        sinWeights_.push_back(sinWeight);
    }
}

double Oscillator::Tone(double step) {
    const double pitch = std::abs(step);
    const int count = wave_ == Wave::Sine ? 1
                      : pitch > 0.0       ? static_cast<int>(kBandTop / pitch)
                                          : 0;
    GrowHarmonics(count);
    const double theta = 2.0 * kPi * (phase_ - std::floor(phase_));
    const double cos1 = std::cos(theta);
    const double sin1 = std::sin(theta);
    double cosK = cos1;
    double sinK = sin1;
    double value = 0.0;
    for (int k = 1; k <= count; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        value += BandWeight(k * pitch) * (cosWeights_[index] * cosK + sinWeights_[index] * sinK);
        const double nextCos = cosK * cos1 - sinK * sin1;
        sinK = sinK * cos1 + cosK * sin1;
        cosK = nextCos;
    }
    return value;
}

}  // namespace zf::assetgen
