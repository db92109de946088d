#pragma once
// One game as a screen: entering it sets up the first wave, and each pass is one frame.

#include "play/PlayContext.h"

namespace zf {

// What a game pass ends with: play goes on, or the last base is lost and the game-over
// text follows (GameOver).
enum class GameResult { Playing, Over };

// A new game, and its first play set up.
void EnterGame(GameState& game, const GameSettings& settings);
// One frame. When a death or a cleared wave has played out, the next play is set up at once,
// unless no base is left.
GameResult GamePass(PlayContext& play);

}  // namespace zf
