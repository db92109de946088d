#include "play/Hits.h"

#include "play/Lives.h"

namespace zf {

namespace {

constexpr float kSpeedUpPerHit = 0.045f;
constexpr float kFadePerFrame = 0.03f;

bool ShotTouches(PlayContext& play, const Invader& invader, Image sprite) {
    const GameState& game = play.game;
    return play.platform.ImagesCollide(
        sprite, static_cast<int>(invader.intInvaderX), static_cast<int>(invader.intInvaderY),
        invader.frame, play.shell.assets.shot, game.PlayerShotX, game.PlayerShotY, 0);
}

}  // namespace

int InvaderPoints(int invtype) {
    if (invtype == 1) {
        return 30;
    }
    return invtype == 2 || invtype == 3 ? 20 : 10;
}

// The shot ends on the first invader it touches, so the ones after it in the pass are
// safe; the quicker beat counts at once, the quicker march from the next step.
void HitTest(PlayContext& play, Invader& invader, Image sprite, int points) {
    GameState& game = play.game;
    if (game.PlayerShotActive == 0 || !ShotTouches(play, invader, sprite)) {
        return;
    }
    AddScore(game, points);
    play.platform.PlaySound(play.shell.assets.invshot);
    game.PlayerShotActive = 0;
    game.MarchSpeed += kSpeedUpPerHit;
    game.MarchPeriod -= 1.0f;
    invader.dframe = 1;
    invader.dalpha = 1.0f;
    BonusLifeCheck(play);
}

// The fade's alpha is absolute, not scaled by DrawAlpha. In single precision the 34th
// step is the first to go below zero.
Visit FadeStep(PlayContext& play, Invader& invader) {
    invader.dalpha -= kFadePerFrame;
    play.platform.SetAlpha(invader.dalpha);
    return invader.dalpha < 0 ? Visit::Remove : Visit::Keep;
}

}  // namespace zf
