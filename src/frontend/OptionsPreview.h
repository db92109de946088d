#pragma once
// The options screen's live preview: three marching invaders, the bunkers, a wandering
// base and the ground line, in the current style, colour mode and bunker count.

#include "frontend/FrontendState.h"
#include "platform/Platform.h"
#include "shell/Shell.h"

namespace zf {

// The preview's state on entering the options screen; the animation tick runs on.
void ResetPreview(FrontendState& front);
// One pixel a frame, turning at random about once in 100 frames, waiting at 10 and 297.
void WalkPreviewBase(Platform& platform, FrontendState& front);
// Half a pixel a frame between 10 and 255, flipping the animation frame every 20 frames.
void MarchPreviewInvaders(FrontendState& front);
// Invaders, bunkers, base and ground line at DrawAlpha; ends with the tint of the base.
void DrawPreview(Platform& platform, const Shell& shell, const FrontendState& front);

}  // namespace zf
