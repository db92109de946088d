#pragma once
// One frame of play: controls, updates, the whole picture from the backdrop up, the flip,
// and the timers that decide whether play goes on.

#include "play/PlayContext.h"

namespace zf {

// Runs one frame; false when the frame loop ends (a death or a cleared wave has played out).
bool RunFrame(PlayContext& play);

}  // namespace zf
