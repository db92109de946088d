#pragma once
// The player's base and its one shot: controls, flight and drawing.

#include "play/GameState.h"
#include "play/PlayContext.h"

namespace zf {

// The base moves between these left edges, on the playfield and in the options preview.
inline constexpr int kBaseLeftStop = 10;
inline constexpr int kBaseRightStop = 297;

// Space or joystick buttons 0 to 2, asked in that order and only until one reports a press,
// so that a later button keeps its press.
bool FirePressed(Platform& platform);

// The keys play reads: the base's, the shot's and Escape. Every other key belongs to the
// screens around play, and a recorded game keeps no trace of it.
bool IsPlayKey(Key key);

// First step of a frame of live play: move, fire, and Escape.
void PlayerInputStep(PlayContext& play);
// Every frame, before anything is drawn: the shot rises and ends at the top.
void ShotFlightStep(GameState& game);
// The base, fading while it explodes; leaves the tint cyan in full colour for the ground
// line, the shot and the spare-life icons.
void DrawBase(PlayContext& play);
void DrawPlayerShot(PlayContext& play);

}  // namespace zf
