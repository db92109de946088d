#include "play/Game.h"

#include "play/FrameLoop.h"
#include "play/Lives.h"
#include "play/WaveSetup.h"

namespace zf {

void RunGame(PlayContext& play) {
    play.shell.screen = ActiveScreen::Game;
    NewGame(play.game);
    do {
        RestartPlay(play.game, play.shell.settings);
        while (RunFrame(play)) {
        }
    } while (play.game.Lives > 0);
    play.shell.screen = ActiveScreen::GameOver;
    GameOver(play);
}

}  // namespace zf
