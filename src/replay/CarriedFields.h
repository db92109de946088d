#pragma once
// What a game takes over from the one before it: EnterGame sets up every other field, so
// these and the settings are all a recorded game needs of the state it started from.

#include "play/GameState.h"
#include "replay/ReplayFile.h"

namespace zf {

CarriedFields CarriedFrom(const GameState& game);
void Carry(GameState& game, const CarriedFields& carried);

}  // namespace zf
