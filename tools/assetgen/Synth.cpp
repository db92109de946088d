#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

double Mean(const std::vector<float>& mix) {
    double sum = 0.0;
    for (float sample : mix) {
        sum += sample;
    }
    return sum / static_cast<double>(mix.size());
}

// What the layers leave over zero (a decaying tone's first half-wave outweighing the rest,
// the chance sum of a noise) would thump as the sound starts and stops and take headroom.
// It comes out as a slow swell that is zero at both ends, so the sound still starts and
// ends in silence.
void RemoveOffset(std::vector<float>& mix) {
    if (mix.size() < 3) {
        return;
    }
    const double last = static_cast<double>(mix.size() - 1);
    std::vector<double> swell(mix.size());
    double swellSum = 0.0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double s = std::sin(std::numbers::pi * static_cast<double>(i) / last);
        swell[i] = s * s;
        swellSum += swell[i];
    }
    const double offset = Mean(mix) * static_cast<double>(mix.size()) / swellSum;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        mix[i] -= static_cast<float>(offset * swell[i]);
    }
}

// A loop plays round and round, so its offset is the same all the way: it comes out
// evenly. Then the loop is turned to start where it crosses zero most gently, so that
// starting the sound cold and stopping it mid-way are both as quiet as its seam.
void CentreLoop(std::vector<float>& mix) {
    const auto offset = static_cast<float>(Mean(mix));
    for (float& sample : mix) {
        sample -= offset;
    }
    std::size_t best = 0;
    float quietest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const float before = mix[(i + mix.size() - 1) % mix.size()];
        const float after = mix[i];
        const float loudness = std::max(std::abs(before), std::abs(after));
        if ((before < 0.0f) != (after < 0.0f) && loudness < quietest) {
            quietest = loudness;
            best = i;
        }
    }
    std::rotate(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(best), mix.end());
}

}  // namespace

std::vector<float> RenderSound(const SoundRecipe& recipe, const std::string& what) {
    const int total = static_cast<int>(std::lround(recipe.rate * recipe.length));
    const double seconds = static_cast<double>(total) / recipe.rate;
    std::vector<float> mix(static_cast<std::size_t>(total), 0.0f);
    for (const SoundLayer& layer : recipe.layers) {
        AddLayer(mix, recipe.loop ? TunedForLoop(layer, seconds, what) : layer, recipe.rate);
    }
    if (recipe.loop) {
        CentreLoop(mix);
    } else {
        RemoveOffset(mix);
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
