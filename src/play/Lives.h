#pragma once
// Deaths, lives, extra lives, the wave-clear wait and game over.

#include <string>

#include "play/PlayContext.h"

namespace zf {

// Escape: no base is left, and the one in play dies now unless it is already dying.
void AbandonGame(GameState& game);
// After points are added to Score.
void BonusLifeCheck(PlayContext& play);
// The alpha of the base while it explodes.
float DeathFadeAlpha(float deathTimer);
// After the flip, while the base is alive.
void LandingReaction(PlayContext& play);
// After the flip; true when the frame loop ends.
bool DeathTimerStep(GameState& game);
bool WaveClearStep(GameState& game);
// Stops the saucer and types "GAME OVER " over the last picture.
void GameOver(PlayContext& play);
// Draws the text one character at a time, 40 frames a character, 10 pixels apart.
void TypeText(Platform& platform, const std::string& text, float x, float y);

// Score += points, holding at the largest int instead of wrapping.
void AddScore(GameState& game, int points);

}  // namespace zf
