/*
 * Sums mono voices into an interleaved buffer, giving every output channel the same sample. A
 * voice is free exactly when its samples pointer is null; Start fills a free one, and Stop or the
 * end of an unlooped sound clears it.
 */
#include "platform/Mixer.h"

#include <algorithm>

namespace zf {

bool Mixer::Start(Samples samples, bool loop, int channel) {
    // Refusing empty sounds lets Mix read index 0 after a loop restarts.
    if (!samples || samples->empty()) {
        return false;
    }
    if (channel >= 0) {
        Stop(channel);
    }
    for (Voice& voice : voices_) {
        if (!voice.samples) {
            voice = Voice{std::move(samples), 0, loop, channel};
            return true;
        }
    }
    return false;
}

void Mixer::Stop(int channel) {
    for (Voice& voice : voices_) {
        if (voice.samples && voice.channel == channel) {
            voice = Voice{};
        }
    }
}

void Mixer::StopAll() {
    voices_.fill(Voice{});
}

int Mixer::Playing() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return bool(v.samples); }));
}

void Mixer::Mix(float* out, int frames, int channels) {
    const auto total = static_cast<std::size_t>(frames) * channels;
    std::fill_n(out, total, 0.0f);
    for (Voice& voice : voices_) {
        if (!voice.samples) {
            continue;
        }
        const std::vector<float>& data = *voice.samples;
        for (int frame = 0; frame < frames; ++frame) {
            if (voice.position >= data.size()) {
                if (!voice.loop) {
                    // This may release the vector that data refers to, so the loop must end here.
                    voice = Voice{};
                    break;
                }
                voice.position = 0;  // straight on from the first sample: no gap, no click
            }
            const float sample = data[voice.position++];
            for (int c = 0; c < channels; ++c) {
                out[static_cast<std::size_t>(frame) * channels + c] += sample;
            }
        }
    }
    // Clamped only after summing: 0.8 + 0.7 - 0.6 gives 0.9, where clamping after each voice would
    // give 0.4.
    for (std::size_t i = 0; i < total; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace zf
