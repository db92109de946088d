/*
 * Copies the three fields that pass from game to game; CarriedFrom fills its result by position,
 * so the order matters.
 */
#include "replay/CarriedFields.h"

namespace zf {

CarriedFields CarriedFrom(const GameState& game) {
    return {game.EdgeHit, game.PopupValue, game.DescentStep};
}

void Carry(GameState& game, const CarriedFields& carried) {
    game.EdgeHit = carried.EdgeHit;
    game.PopupValue = carried.PopupValue;
    game.DescentStep = carried.DescentStep;
}

}  // namespace zf
