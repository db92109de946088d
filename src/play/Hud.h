#pragma once
// What the playfield shows besides its objects: the scores, the ground line and the
// spare-life icons.

#include "play/PlayContext.h"

namespace zf {

// "SCORE <1>" and "HI-SCORE" with their numbers, at the top of the title screen and of the
// playfield.
void DrawScoreHeader(Platform& platform, int score, int hiScore);
// The header in play; the high score shown is the one the game began with.
void DrawScoreTexts(PlayContext& play);
void DrawGroundLine(Platform& platform);
// One base icon for every life beyond the base in play.
void DrawSpareLives(PlayContext& play);

}  // namespace zf
