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
// Typewriter text: one character at a time, 40 frames a character, 10 pixels apart.
struct TypedText {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    int frame = 0;  // frames typed so far
};
// One frame of it: the character due is drawn over the picture and the frame flipped. False
// once the last character has had its 40 frames.
bool TypeTextFrame(Platform& platform, TypedText& typed);
// Stops the saucer; what follows is "GAME OVER " typed over the last picture.
TypedText EnterGameOver(PlayContext& play);

// Score += points, holding at the largest int instead of wrapping.
void AddScore(GameState& game, int points);

}  // namespace zf
