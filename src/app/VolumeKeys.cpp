/*
 * Turns key presses into a new volume, sets it on the platform and starts the notice that the
 * overlay shows. VolumeKeysUnsaved does all but the saving; VolumeKeysStep adds that, writing the
 * file just on frames with a press.
 */
#include "app/VolumeKeys.h"

#include <algorithm>

namespace zf {

namespace {

// Each press is one step; a change while muted also unmutes, so it can be heard.
bool ChangeVolume(Platform& platform, Volume& volume) {
    const int down = platform.KeyHit(Key::Minus);
    const int up = platform.KeyHit(Key::Plus);
    const int mutes = platform.KeyHit(Key::M);
    if (down + up + mutes == 0) {
        return false;
    }
    if (down + up > 0) {
        // Presses in one frame are summed: two up and one down move one step up, while one of each
        // leaves the level but still unmutes.
        volume.Level = std::clamp(volume.Level + (up - down) * kVolumeStep, 0, kVolumeFull);
        volume.Muted = false;
    }
    // Two presses of M cancel out. This runs after the unmuting above, so Plus and M together end
    // muted.
    if (mutes % 2 == 1) {
        volume.Muted = !volume.Muted;
    }
    return true;
}

}  // namespace

void ApplyVolume(Platform& platform, const Volume& volume) {
    const float level =
        volume.Muted ? 0.0f : static_cast<float>(volume.Level) / static_cast<float>(kVolumeFull);
    platform.SetSoundLevel(level);
}

bool VolumeKeysUnsaved(Platform& platform, VolumeControl& control) {
    if (ChangeVolume(platform, control.volume)) {
        ApplyVolume(platform, control.volume);
        control.noticeFrames = kVolumeNoticeFrames;
        return true;
    }
    control.noticeFrames = std::max(0, control.noticeFrames - 1);
    return false;
}

void VolumeKeysStep(Platform& platform, const std::string& dataDirectory, VolumeControl& control) {
    if (VolumeKeysUnsaved(platform, control)) {
        SaveVolume(dataDirectory, control.volume);
    }
}

std::string VolumeNotice(const Volume& volume) {
    if (volume.Muted) {
        return "SOUND OFF";
    }
    return "VOLUME " + std::to_string(volume.Level) + "%";
}

}  // namespace zf
