#include "play/InvaderShots.h"

namespace zf {

void FiringChance(PlayContext&, const Invader&) {}
void InvaderShotPass(PlayContext&) {}
void AgePlayerHitFlag(GameState&) {}

}  // namespace zf
