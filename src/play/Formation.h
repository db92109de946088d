#pragma once
// The invader formation: its sideways march, the pass that updates and draws every
// invader, and the beat, descent and reversal at the end of the frame.

#include "play/GameState.h"
#include "play/PlayContext.h"

namespace zf {

// Near the top of a frame of live play: this frame's sideways step and the beat timer.
void MarchStep(GameState& game);
// One walk over Invaders: animation, row tint, firing, bunker erosion, hit test or fade,
// movement, drawing and the landing test.
void InvaderPass(PlayContext& play);
// After the bunker pass, in live play with invaders left: beat, end of descent, reversal.
void EndOfFrameFormationUpdate(PlayContext& play);

}  // namespace zf
