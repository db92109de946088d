/*
 * Chains plays into a game: when RunFrame returns false, Lives decides between ending with Over
 * and setting up another play with RestartPlay.
 */
#include "play/Game.h"

#include "play/FrameLoop.h"
#include "play/WaveSetup.h"

namespace zf {

void EnterGame(GameState& game, const GameSettings& settings) {
    NewGame(game);
    RestartPlay(game, settings);
}

GameResult GamePass(PlayContext& play) {
    if (RunFrame(play)) {
        return GameResult::Playing;
    }
    if (play.game.Lives <= 0) {
        return GameResult::Over;
    }
    RestartPlay(play.game, play.shell.settings);
    return GameResult::Playing;
}

}  // namespace zf
