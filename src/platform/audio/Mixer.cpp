/*
 * Sums the playing voices into short mono pieces, applies the master gain and the limiter, and
 * copies each resulting sample to every output channel. Start fills a free slot, while Stop and
 * FadeAll only mark voices as fading; AddVoice carries the fade out during later Mix calls and
 * then empties the slot. A slot is free exactly when its samples pointer is null.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace zf {

namespace {

constexpr float kFadeSeconds = 0.005f;
// The mix is made in pieces of this many frames, without allocating in the callback.
constexpr int kPiece = 256;

}  // namespace

// At 48000 Hz a fade lasts 240 samples. The minimum of 1 keeps a marked voice's fadeLeft above 0,
// which would mean not fading, and keeps NextGain from dividing by zero.
Mixer::Mixer(int rate)
    : fadeLength_(
          std::max(1, static_cast<int>(std::lround(kFadeSeconds * static_cast<float>(rate))))),
      limiter_(rate) {}

bool Mixer::Start(Samples samples, bool loop, int channel) {
    if (!samples || samples->empty()) {
        return false;
    }
    // The old sound fades out in its own slot while the new one takes another, so the two overlap
    // briefly.
    if (channel >= 0) {
        Stop(channel);
    }
    for (Voice& voice : voices_) {
        if (!voice.samples) {
            voice = Voice{std::move(samples), 0, loop, channel, 0};
            return true;
        }
    }
    return false;
}

void Mixer::Stop(int channel) {
    for (Voice& voice : voices_) {
        if (voice.samples && voice.channel == channel) {
            // Detached from its channel, the voice is not found by the next Stop there, which
            // would start its fade over.
            voice.channel = -1;
            voice.fadeLeft = fadeLength_;
        }
    }
}

void Mixer::StopAll() {
    voices_.fill(Voice{});
}

void Mixer::FadeAll() {
    for (Voice& voice : voices_) {
        // A voice already fading is left alone; a fresh count would make its volume jump back up.
        if (voice.samples && voice.fadeLeft == 0) {
            voice.channel = -1;
            voice.fadeLeft = fadeLength_;
        }
    }
}

void Mixer::SetGain(float gain) {
    // Clamp would let NaN through, and both comparisons in NextGain would then be false, leaving
    // the gain stuck.
    targetGain_ = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
}

// Called once per frame, so going from 0 to 1 takes about fadeLength_ frames; min and max stop it
// from overshooting.
float Mixer::NextGain() {
    const float step = 1.0f / static_cast<float>(fadeLength_);
    if (gain_ < targetGain_) {
        gain_ = std::min(targetGain_, gain_ + step);
    } else if (gain_ > targetGain_) {
        gain_ = std::max(targetGain_, gain_ - step);
    }
    return gain_;
}

int Mixer::Playing() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return bool(v.samples); }));
}

void Mixer::AddVoice(Voice& voice, float* mono, int frames) const {
    const std::vector<float>& data = *voice.samples;
    for (int frame = 0; frame < frames; ++frame) {
        // Tested before reading, so a one-shot that ends exactly with a piece keeps its slot until
        // the next one.
        if (voice.position >= data.size()) {
            if (!voice.loop) {
                voice = Voice{};
                return;
            }
            voice.position = 0;  // straight on from the first sample: no gap, no click
        }
        // The extra 1 puts the first fading sample below full volume and the last above zero: a
        // length of 4 gives 4/5, 3/5, 2/5, 1/5.
        const float fade = voice.fadeLeft > 0 ? static_cast<float>(voice.fadeLeft) /
                                                    static_cast<float>(fadeLength_ + 1)
                                              : 1.0f;
        mono[frame] += data[voice.position++] * fade;
        if (voice.fadeLeft > 0 && --voice.fadeLeft == 0) {
            voice = Voice{};
            return;
        }
    }
}

void Mixer::Mix(float* out, int frames, int channels) {
    std::array<float, kPiece> mono{};
    for (int done = 0; done < frames; done += kPiece) {
        const int count = std::min(kPiece, frames - done);
        std::fill_n(mono.begin(), count, 0.0f);
        for (Voice& voice : voices_) {
            if (voice.samples) {
                AddVoice(voice, mono.data(), count);
            }
        }
        // Runs even when no voice plays, so that samples still waiting in the limiter come out.
        for (int frame = 0; frame < count; ++frame) {
            const float sample =
                limiter_.Process(mono[static_cast<std::size_t>(frame)] * NextGain());
            float* at = out + static_cast<std::ptrdiff_t>(done + frame) * channels;
            std::fill_n(at, channels, sample);
        }
    }
}

}  // namespace zf
