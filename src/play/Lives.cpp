#include "play/Lives.h"

namespace zf {

void BonusLifeCheck(PlayContext&) {}
float DeathFadeAlpha(float) { return 0; }
void LandingReaction(PlayContext&) {}
bool DeathTimerStep(GameState&) { return false; }
bool WaveClearStep(GameState&) { return false; }
void GameOver(PlayContext&) {}
void TypeText(Platform&, const std::string&, float, float) {}

}  // namespace zf
