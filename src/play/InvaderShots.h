#pragma once
// Invader missiles: the firing chance of a live invader, the invader-shot pass, and the
// one-frame pause of that pass after the base is hit.

#include "play/PlayContext.h"

namespace zf {

// Invader pass step: a live invader may drop a shot (only while the base is alive).
void FiringChance(PlayContext& play, const Invader& invader);
// Moves, removes, draws and tests every invader shot; skipped while PlayerHitFlag != 0.
void InvaderShotPass(PlayContext& play);
// After the flip: 2 -> 0, then 1 -> 2.
void AgePlayerHitFlag(GameState& game);

// N of the one-in-N chance that a live invader fires this frame: falls as the formation
// starts lower and as it thins, never below 60.
int FiringOdds(const GameState& game);

}  // namespace zf
