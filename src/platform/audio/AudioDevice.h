#pragma once
// The sound card: SDL's audio device feeding the mixer from its callback. Without a
// device (none present, or it went away) every sound is silently dropped.

#include <SDL.h>

#include "platform/audio/Mixer.h"

namespace zf {

class AudioDevice {
  public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { Close(); }

    // Opens the default output. On failure writes one line on stderr and stays silent.
    void Open();
    void Close();
    // The device's sample rate, which every sound is decoded to.
    int Rate() const { return rate_; }
    bool Playing() const { return device_ != 0; }
    SDL_AudioDeviceID Id() const { return device_; }

    void Start(Samples samples, bool loop, int channel);
    void Stop(int channel);
    void FadeAll();
    void SetGain(float gain);
    // Holds the device still (no mixing, no callback) or lets it play again: for a
    // minimised game, whose mix is silent anyway.
    void Hold(bool hold);
    // SDL_AUDIODEVICEREMOVED: when it is ours, carry on in silence.
    void OnDeviceRemoved(SDL_AudioDeviceID which);

  private:
    static void Fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    int rate_ = 44100;
    int channels_ = 2;
    Mixer mixer_;
};

}  // namespace zf
