#include "play/Formation.h"

#include "play/Bunkers.h"
#include "play/Hits.h"
#include "play/InvaderShots.h"
#include "play/ObjectList.h"
#include "presentation/Presentation.h"

namespace zf {

namespace {

constexpr float kLeftSide = 5;
constexpr float kRightSide = 300;
constexpr float kGroundReach = 204;
constexpr int kBeatCount = 4;

void MoveInvader(GameState& game, Invader& invader) {
    invader.intInvaderX += game.MarchDX;
    invader.intInvaderY += game.MarchDY;
    // Only the side the formation is heading for counts, so a wave entering from beyond
    // a side, or an invader still beyond one after a reversal, does not turn it.
    if ((invader.intInvaderX <= kLeftSide && game.MarchDX < 0) ||
        (invader.intInvaderX >= kRightSide && game.MarchDX > 0)) {
        game.EdgeHit = 1;
    }
}

Visit VisitInvader(PlayContext& play, const SpriteSet& sprites, Invader& invader) {
    GameState& game = play.game;
    Platform& platform = play.platform;
    if (game.MarchTimer >= game.MarchPeriod) {
        invader.frame = 1 - invader.frame;
    }
    const RowGroup group = RowGroupFor(sprites, invader.invtype);
    TintIfColour(platform, play.shell.settings, group.tint);

    Visit visit = Visit::Keep;
    if (invader.dframe == 0) {
        if (game.DeathTimer == 0) {
            FiringChance(play, invader);
        }
        EatBlocksUnder(play, invader, group.sprite);
        HitTest(play, invader, group.sprite, InvaderPoints(invader.invtype));
    } else {
        visit = FadeStep(play, invader);
    }

    // A fading invader marches, draws and can reach a side like a live one, even in the
    // pass that removes it.
    if (game.DeathTimer == 0) {
        MoveInvader(game, invader);
    }
    platform.DrawImage(group.sprite, invader.intInvaderX, invader.intInvaderY, invader.frame);
    platform.SetAlpha(play.shell.DrawAlpha);
    if (invader.dframe == 0 && invader.intInvaderY >= kGroundReach) {
        game.InvadersLanded = 1;
    }
    return visit;
}

}  // namespace

void MarchStep(GameState& game) {
    game.MarchDX = static_cast<float>(game.MarchDir) * game.MarchSpeed;
    game.MarchTimer += 1;
}

void InvaderPass(PlayContext& play) {
    const SpriteSet sprites = SpriteSetFor(play.shell.assets, play.shell.settings.Style);
    Walk(play.game.Invaders,
         [&](Invader& invader) { return VisitInvader(play, sprites, invader); });
}

void EndOfFrameFormationUpdate(PlayContext& play) {
    GameState& game = play.game;
    if (game.MarchTimer >= game.MarchPeriod) {
        game.MarchTimer = 0;
        play.platform.PlaySound(
            play.shell.assets.beats[static_cast<std::size_t>(game.BeatIndex - 1)]);
        game.BeatIndex += 1;
        if (game.BeatIndex == kBeatCount + 1) {
            game.BeatIndex = 1;
        }
    }
    game.MarchDY = 0;
    if (game.EdgeHit == 1) {
        game.EdgeHit = 0;
        game.MarchDY = game.DescentStep;
        game.MarchDir = -game.MarchDir;
    }
}

}  // namespace zf
