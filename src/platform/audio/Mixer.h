#pragma once
// Mixes up to 32 playing voices into the audio device's buffer, through a limiter that
// keeps any overlap under full scale. Called from SDL's audio callback; the caller holds
// the device lock while starting or stopping voices.

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/Limiter.h"

namespace zf {

inline constexpr int kVoiceCount = 32;

using Samples = std::shared_ptr<const std::vector<float>>;

class Mixer {
  public:
    explicit Mixer(int rate = 44100);
    // Starts a sound on a free voice, on `channel` when it is not negative (whatever that
    // channel held stops first). False when every voice is busy.
    bool Start(Samples samples, bool loop, int channel);
    // Fades out what the channel holds over a few milliseconds: cut off mid-wave it would
    // click.
    void Stop(int channel);
    // At once, for a device that has gone.
    void StopAll();
    // Every voice fades out as Stop fades a channel's, looping ones and one-shots alike.
    void FadeAll();
    // The master volume, 0 to 1: it scales the mix before the limiter, so a quieter mix is
    // only quieter, never squeezed. A change glides over the fade's length instead of stepping.
    void SetGain(float gain);
    // Writes the mix into `out` (interleaved, `channels` per frame, every channel the same).
    void Mix(float* out, int frames, int channels);
    // Voices still sounding, fading ones included.
    int Playing() const;
    // Frames from a voice's sample going in to its coming out: the limiter's look-ahead.
    int Delay() const { return limiter_.Delay(); }

  private:
    struct Voice {
        Samples samples;
        std::size_t position = 0;
        bool loop = false;
        int channel = -1;
        int fadeLeft = 0;  // samples still to sound while fading out; 0: not fading
    };
    void AddVoice(Voice& voice, float* mono, int frames) const;
    float NextGain();

    int fadeLength_;
    std::array<Voice, kVoiceCount> voices_;
    Limiter limiter_;
    float gain_ = 1.0f;
    float targetGain_ = 1.0f;
};

}  // namespace zf
