#pragma once
// One game, from the new-game block to the end of the game-over text.

#include "play/PlayContext.h"

namespace zf {

void RunGame(PlayContext& play);

}  // namespace zf
