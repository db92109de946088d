#pragma once
// The player's base and its one shot: controls, flight and drawing.

#include "play/GameState.h"
#include "play/PlayContext.h"

namespace zf {

// First step of a frame of live play: move, fire, and Escape.
void PlayerInputStep(PlayContext& play);
// Every frame, before anything is drawn: the shot rises and ends at the top.
void ShotFlightStep(GameState& game);
// The base, fading while it explodes; leaves the tint cyan in full colour for the ground
// line, the shot and the spare-life icons.
void DrawBase(PlayContext& play);
void DrawPlayerShot(PlayContext& play);

}  // namespace zf
