#include "platform/audio/AudioDevice.h"

#include <string>
#include <utility>

#include "platform/Messages.h"

namespace zf {

namespace {

// 8.7 ms on the desktop: a sound started in a frame is mixed within that frame, and the
// sound server is handed no more than it needs to play on without a gap on a machine of
// two busy cores (at 256 samples it ran dry twice a minute there; at 512 a sound waited
// 0.6 ms longer on average, at 1,024 up to 23 ms). The page's sound goes through a script
// processor, which takes powers of two only.
#ifdef __EMSCRIPTEN__
constexpr Uint16 kDeviceSamples = 512;
#else
constexpr Uint16 kDeviceSamples = 384;
#endif

}  // namespace

void AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportProblem(std::string("zentaflorix: no sound: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceSamples;
    want.callback = Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        ReportProblem(std::string("zentaflorix: no sound: ") + SDL_GetError());
        return;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    mixer_ = Mixer(rate_);  // still paused: the callback cannot be running
    SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void AudioDevice::Start(Samples samples, bool loop, int channel) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    mixer_.Start(std::move(samples), loop, channel);
    SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Stop(int channel) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    mixer_.Stop(channel);
    SDL_UnlockAudioDevice(device_);
}

void AudioDevice::FadeAll() {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    mixer_.FadeAll();
    SDL_UnlockAudioDevice(device_);
}

void AudioDevice::SetGain(float gain) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    mixer_.SetGain(gain);
    SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Hold(bool hold) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, hold ? 1 : 0);
    }
}

void AudioDevice::OnDeviceRemoved(SDL_AudioDeviceID which) {
    if (device_ != 0 && which == device_) {
        // Once the device is closed the callback no longer runs, so the mixer can be emptied
        // without the lock.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        mixer_.StopAll();
    }
}

void AudioDevice::Fill(void* self, Uint8* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    // The length is in bytes: 8192 bytes of stereo are 8192 / 4 / 2 = 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float)) / device->channels_;
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames, device->channels_);
}

}  // namespace zf
