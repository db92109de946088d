#pragma once
// Mixes up to 32 playing voices into the audio device's buffer. Called from SDL's audio
// callback; the caller holds the device lock while starting or stopping voices.

#include <array>
#include <memory>
#include <vector>

namespace zf {

inline constexpr int kVoiceCount = 32;

using Samples = std::shared_ptr<const std::vector<float>>;

class Mixer {
  public:
    // Starts a sound on a free voice, on `channel` when it is not negative (whatever that
    // channel held stops first). False when every voice is busy.
    bool Start(Samples samples, bool loop, int channel);
    void Stop(int channel);
    void StopAll();
    // Adds the voices into `out` (interleaved, `channels` per frame), overwriting it.
    void Mix(float* out, int frames, int channels);
    int Playing() const;

  private:
    struct Voice {
        Samples samples;
        std::size_t position = 0;
        bool loop = false;
        int channel = -1;
    };
    std::array<Voice, kVoiceCount> voices_;
};

}  // namespace zf
