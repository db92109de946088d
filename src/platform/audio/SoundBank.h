#pragma once
// Loaded sounds: decoded once at load, kept for the whole run, named for the sound log.

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/Mixer.h"

namespace zf {

struct StoredSound {
    std::string name;
    bool loop = false;
    Samples samples;
};

class SoundBank {
  public:
    Sound Add(StoredSound sound);
    const StoredSound* Find(Sound sound) const;

    Channel AllocChannel();
    // What each channel holds, so that stopping it can say what stopped.
    void Hold(Channel channel, Sound sound);
    // The sound the channel held (invalid when none), which it holds no longer.
    Sound Release(Channel channel);
    // The sounds every channel held, in channel order; no channel holds one any longer.
    std::vector<Sound> ReleaseAll();

  private:
    std::vector<StoredSound> sounds_;
    std::vector<Sound> channels_;
};

}  // namespace zf
