#pragma once
// The player's shot against a live invader, and the fade of a shot invader.

#include "play/ObjectList.h"
#include "play/PlayContext.h"

namespace zf {

// Invader pass step for a live invader: on a hit, scores, speeds the formation up and
// starts the fade.
void HitTest(PlayContext& play, Invader& invader, Image sprite, int points);
// Invader pass step for a fading invader: lowers dalpha and sets it as the alpha of the
// drawing that follows; Remove once the fade is over.
Visit FadeStep(PlayContext& play, Invader& invader);

}  // namespace zf
