#pragma once
// What is shown over the picture of whichever screen runs: PAUSED and its hint over a
// paused game, and the volume for a moment after it changed.

#include <string>

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

inline constexpr const char* kPausedText = "PAUSED";

// The keys that go on from a pause, as the player's controls have them:
// "P: RESUME  ESCAPE: END  F1: KEYS" with the first key of Pause and of Back.
std::string PausedHint(const Controls& controls);

// Hands the lines for the next flip to the platform.
void ShowOverlay(Platform& platform, const World& world);

}  // namespace zf
