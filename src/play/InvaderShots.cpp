#include "play/InvaderShots.h"

#include "play/Bunkers.h"
#include "play/ObjectList.h"
#include "presentation/Presentation.h"

namespace zf {

namespace {

constexpr float kShotFall = 2.0f;
constexpr float kShotGone = 220.0f;
// Above this the shot cannot reach the base or a bunker block yet.
constexpr float kShotInReach = 180.0f;

void BaseHit(PlayContext& play) {
    GameState& game = play.game;
    play.platform.PlaySound(play.shell.assets.boom);
    game.PlayerShotActive = 0;
    game.Lives -= 1;
    game.PlayerHitFlag = 1;
    game.DeathTimer = 1;
}

bool ShotTouchesBase(PlayContext& play, Image base, int shotX, int shotY) {
    const GameState& game = play.game;
    return play.platform.ImagesCollide(base, static_cast<int>(game.PlayerX),
                                       static_cast<int>(game.PlayerY), 0, play.shell.assets.shot,
                                       shotX, shotY, 0);
}

}  // namespace

// Fading invaders still count until they leave the list.
int FiringOdds(const GameState& game) {
    const int members = static_cast<int>(game.Invaders.size());
    const int odds = game.FireOddsBase - 40 * game.FormationTop - 40 * (50 - members);
    return odds < 60 ? 60 : odds;
}

void FiringChance(PlayContext& play, const Invader& invader) {
    if (play.platform.Rand(1, FiringOdds(play.game)) == 1) {
        play.game.InvaderShots.push_back(
            {invader.intInvaderX + 5.0f, invader.intInvaderY + 10.0f, 0.0f});
    }
}

// A base hit does not stop the shot: it falls on to the bottom. A bunker stops it, but
// only after it has bitten out every block it overlaps.
void InvaderShotPass(PlayContext& play) {
    GameState& game = play.game;
    if (game.PlayerHitFlag != 0) {
        return;
    }
    const Image base = SpriteSetFor(play.shell.assets, play.shell.settings.Style).base;
    const Image shotImage = play.shell.assets.shot;
    Walk(game.InvaderShots, [&](InvaderShot& shot) {
        shot.ShotY += kShotFall;
        if (shot.ShotY >= kShotGone) {
            return Visit::Remove;
        }
        play.platform.DrawImage(shotImage, shot.ShotX, shot.ShotY, 0);
        if (shot.ShotY <= kShotInReach) {
            return Visit::Keep;
        }
        const int x = static_cast<int>(shot.ShotX);
        const int y = static_cast<int>(shot.ShotY);
        if (game.DeathTimer == 0 && ShotTouchesBase(play, base, x, y)) {
            BaseHit(play);
        }
        return EatBlocksCoveredBy(play, shotImage, x, y, 0) ? Visit::Remove : Visit::Keep;
    });
}

void AgePlayerHitFlag(GameState& game) {
    if (game.PlayerHitFlag == 2) {
        game.PlayerHitFlag = 0;
    }
    if (game.PlayerHitFlag == 1) {
        game.PlayerHitFlag = 2;
    }
}

}  // namespace zf
