#pragma once
// The mystery saucer and the fading points text of a saucer hit.

#include "play/PlayContext.h"

namespace zf {

void PointsTextStep(PlayContext& play);
// Move, appear, draw, leave, and the test against the player's shot.
void SaucerStep(PlayContext& play);
// After a pause, which stopped every sound: a saucer still crossing is heard again.
void SaucerLoopResumes(PlayContext& play);

}  // namespace zf
