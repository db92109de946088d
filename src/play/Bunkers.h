#pragma once
// Bunker blocks: eaten by low invaders, by invader shots (see InvaderShots) and by the
// player's shot in the bunker pass, which also draws them.

#include "play/PlayContext.h"

namespace zf {

// Invader pass step for a live invader: removes every block its sprite frame covers
// when it is low enough.
void EatBlocksUnder(PlayContext& play, const Invader& invader, Image sprite);
// Tests the player's shot against every block and draws the blocks.
void BunkerPass(PlayContext& play);

// Removes every block that the opaque pixels of the image frame at (x, y) cover; true
// when at least one went.
bool EatBlocksCoveredBy(PlayContext& play, Image image, int x, int y, int frame);

}  // namespace zf
