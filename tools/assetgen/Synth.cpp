#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Oscillator.h"

namespace zf::assetgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double WholeCycles(double frequency, double seconds) {
    return std::max(1.0, std::round(frequency * seconds)) / seconds;
}

// A looping sound must end exactly where it starts: every layer spans the whole loop at a
// steady level, and its pitch and warble complete whole cycles within it.
SoundLayer TunedForLoop(SoundLayer layer, double seconds, const std::string& what) {
    if (layer.start != 0.0 || layer.dur >= 0.0 || layer.curve != 0.0 || layer.from != layer.to ||
        layer.smooth > 0.0 || layer.wave == Wave::Noise || layer.wave == Wave::Grit) {
        throw std::runtime_error(what +
                                 ": a looping sound's layers must be steady tones "
                                 "(no start, dur, sweep, smooth or noise; curve=0)");
    }
    layer.attack = 0.0;
    layer.from = layer.to = WholeCycles(layer.from, seconds);
    if (layer.warble > 0.0) {
        layer.warble = WholeCycles(layer.warble, seconds);
    }
    return layer;
}

double PitchAt(const SoundLayer& layer, double progress) {
    if (layer.sweep == Sweep::Linear) {
        return layer.from + (layer.to - layer.from) * progress;
    }
    return layer.from * std::pow(layer.to / layer.from, progress);
}

double EnvelopeAt(const SoundLayer& layer, int i, int attackSamples, int length) {
    if (i < attackSamples) {
        return static_cast<double>(i) / attackSamples;
    }
    if (layer.curve == 0.0) {
        return 1.0;
    }
    const double fall = static_cast<double>(i - attackSamples) / (length - attackSamples);
    return std::pow(1.0 - fall, layer.curve);
}

void AddLayer(std::vector<float>& mix, const SoundLayer& layer, int rate) {
    const int total = static_cast<int>(mix.size());
    const int first = std::min(total, static_cast<int>(std::lround(layer.start * rate)));
    const int length =
        layer.dur < 0.0 ? total - first
                        : std::min(total - first, static_cast<int>(std::lround(layer.dur * rate)));
    if (length <= 0) {
        return;
    }
    const int attackSamples =
        std::min(length - 1, static_cast<int>(std::lround(layer.attack * rate)));
    const double smoothing =
        layer.smooth > 0.0 ? 1.0 - std::exp(-kTwoPi * layer.smooth / rate) : 1.0;
    Oscillator oscillator(layer.wave, layer.duty, layer.seed);
    double filtered = 0.0;
    for (int i = 0; i < length; ++i) {
        const double seconds = static_cast<double>(i) / rate;
        const double progress = length > 1 ? static_cast<double>(i) / (length - 1) : 0.0;
        const double wobble = 1.0 + layer.depth * std::sin(kTwoPi * layer.warble * seconds);
        const double raw = oscillator.Next(PitchAt(layer, progress) * wobble / rate);
        filtered += smoothing * (raw - filtered);
        mix[static_cast<std::size_t>(first + i)] += static_cast<float>(
            filtered * layer.level * EnvelopeAt(layer, i, attackSamples, length));
    }
}

}  // namespace

std::vector<float> RenderSound(const SoundRecipe& recipe, const std::string& what) {
    const int total = static_cast<int>(std::lround(recipe.rate * recipe.length));
    const double seconds = static_cast<double>(total) / recipe.rate;
    std::vector<float> mix(static_cast<std::size_t>(total), 0.0f);
    for (const SoundLayer& layer : recipe.layers) {
        AddLayer(mix, recipe.loop ? TunedForLoop(layer, seconds, what) : layer, recipe.rate);
    }
    float loudest = 0.0f;
    for (float sample : mix) {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (loudest > 0.0f) {
        const float scale = static_cast<float>(recipe.peak) / loudest;
        for (float& sample : mix) {
            sample *= scale;
        }
    }
    return mix;
}

}  // namespace zf::assetgen
