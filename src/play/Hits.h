#pragma once
// The player's shot against a live invader, and the fade of a shot invader.

#include "play/ObjectList.h"
#include "play/PlayContext.h"

namespace zf {

// What shooting an invader of row invtype scores: 30 for the top row, 20 for the two
// below it, 10 for the two at the bottom.
int InvaderPoints(int invtype);
// Invader pass step for a live invader: on a hit, scores, speeds the formation up and
// starts the fade.
void HitTest(PlayContext& play, Invader& invader, Image sprite, int points);
// Invader pass step for a fading invader: lowers dalpha and sets it as the alpha of the
// drawing that follows; Remove once the fade is over.
Visit FadeStep(PlayContext& play, Invader& invader);

}  // namespace zf
