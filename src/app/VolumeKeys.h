#pragma once
// The master volume as the player sets it from the keyboard: minus and plus in steps of
// 10 %, M to mute and unmute, each change shown on screen for a moment and kept in zf.vol.

#include <string>

#include "platform/Platform.h"
#include "shell/VolumeFile.h"

namespace zf {

// How long a change of volume stays on screen.
inline constexpr int kVolumeNoticeFrames = 150;

struct VolumeControl {
    Volume volume;
    int noticeFrames = 0;  // frames the level is still shown for
};

// Hands the volume to the sound.
void ApplyVolume(Platform& platform, const Volume& volume);
// Once a frame, wherever the keys are read: the presses since the last frame, then one
// frame less of the notice.
void VolumeKeysStep(Platform& platform, const std::string& dataDirectory, VolumeControl& control);
// The same without keeping the level in zf.vol, for a replay being watched, which changes no
// file: true when the level changed.
bool VolumeKeysUnsaved(Platform& platform, VolumeControl& control);
// What the notice says: "VOLUME 70%", or "SOUND OFF" while muted.
std::string VolumeNotice(const Volume& volume);

}  // namespace zf
