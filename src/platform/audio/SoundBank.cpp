/*
 * Keeps the loaded sounds and the channels in two vectors, whose indices are the ids handed out.
 * Neither vector ever shrinks, so an id stays good for the bank's lifetime. An id out of range
 * gets a null pointer or an empty Sound, or is ignored.
 */
#include "platform/audio/SoundBank.h"

#include <utility>

namespace zf {

Sound SoundBank::Add(StoredSound sound) {
    sounds_.push_back(std::move(sound));
    return Sound{static_cast<int>(sounds_.size()) - 1};
}

// The pointer leads into sounds_, so a later Add may invalidate it by moving the vector's storage.
const StoredSound* SoundBank::Find(Sound sound) const {
    if (!sound.valid() || sound.id >= static_cast<int>(sounds_.size())) {
        return nullptr;
    }
    return &sounds_[static_cast<std::size_t>(sound.id)];
}

Channel SoundBank::AllocChannel() {
    channels_.emplace_back();
    return Channel{static_cast<int>(channels_.size()) - 1};
}

void SoundBank::Hold(Channel channel, Sound sound) {
    if (channel.valid() && channel.id < static_cast<int>(channels_.size())) {
        channels_[static_cast<std::size_t>(channel.id)] = sound;
    }
}

Sound SoundBank::Release(Channel channel) {
    if (!channel.valid() || channel.id >= static_cast<int>(channels_.size())) {
        return {};
    }
    // Reading and clearing in one step means a second Release reports nothing.
    return std::exchange(channels_[static_cast<std::size_t>(channel.id)], Sound{});
}

std::vector<Sound> SoundBank::ReleaseAll() {
    std::vector<Sound> held;
    for (Sound& sound : channels_) {
        if (sound.valid()) {
            held.push_back(std::exchange(sound, Sound{}));
        }
    }
    return held;
}

}  // namespace zf
