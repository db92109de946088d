#pragma once
// What is shown over the picture of whichever screen runs: PAUSED and its hint over a
// paused game, and the volume for a moment after it changed.

#include "app/World.h"
#include "platform/Platform.h"

namespace zf {

inline constexpr const char* kPausedText = "PAUSED";
inline constexpr const char* kPausedHint = "P: RESUME   ESC: END GAME";

// Hands the lines for the next flip to the platform.
void ShowOverlay(Platform& platform, const World& world);

}  // namespace zf
