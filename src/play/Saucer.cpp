/*
 * Runs the saucer and the points text that a hit leaves behind. SaucerX doubles as the state: 0
 * means no saucer, above 0 one is crossing. A shot count equal to SaucerDueAt brings it in,
 * SaucerStep moves it one pixel a call, and it ends by passing the right edge or by being hit;
 * both ways stop its channel and schedule the next one. A hit also starts PopupTimer, which
 * PointsTextStep counts up until the text has faded.
 */
#include "play/Saucer.h"

#include <string>

#include "play/Lives.h"
#include "presentation/Presentation.h"

namespace zf {

namespace {

constexpr float kSaucerY = 20.0f;
constexpr float kSaucerGone = 320.0f;
constexpr float kPopupFrames = 120.0f;
constexpr int kShotsBetweenSaucers = 14;
constexpr int kTopPrize = 300;
// A nearly beaten formation, fading invaders included, summons no saucer.
constexpr std::size_t kMostInvadersWithoutSaucer = 7;

// Shots fired while it crossed do not count towards the next one.
void ScheduleNextSaucer(GameState& game) {
    // With a saucer due at 22 and 27 shots fired, the count goes back to 22 and the next saucer is
    // due at 36.
    game.ShotsFired = game.SaucerDueAt;
    game.SaucerDueAt += kShotsBetweenSaucers;
}

int SaucerPrize(PlayContext& play) {
    if (play.game.SaucerTopPrize == 1) {
        return kTopPrize;
    }
    // A roll of 1 gives 60 points and a roll of 25 gives 300.
    return 50 + 10 * play.platform.Rand(1, 25);
}

void SaucerAppears(PlayContext& play) {
    GameState& game = play.game;
    game.SaucerX = 1;
    game.SaucerChannel = play.platform.AllocChannel();
    play.platform.PlaySound(play.shell.assets.ufoSound, game.SaucerChannel);
}

void SaucerLeaves(PlayContext& play) {
    GameState& game = play.game;
    game.SaucerTopPrize = 0;
    ScheduleNextSaucer(game);
    game.SaucerX = 0;
    play.platform.StopChannel(game.SaucerChannel);
}

bool ShotHitsSaucer(PlayContext& play) {
    const GameState& game = play.game;
    return game.PlayerShotActive == 1 &&
           play.platform.ImagesCollide(play.shell.assets.ufo, static_cast<int>(game.SaucerX),
                                       static_cast<int>(kSaucerY), 0, play.shell.assets.shot,
                                       game.PlayerShotX, game.PlayerShotY, 0);
}

void SaucerHit(PlayContext& play) {
    GameState& game = play.game;
    game.PopupTimer = 1;
    // Saved now, because SaucerX is cleared below and the text stays where the hit was.
    game.PopupX = static_cast<int>(game.SaucerX);
    game.PopupValue = SaucerPrize(play);
    AddScore(game, game.PopupValue);
    play.platform.StopChannel(game.SaucerChannel);
    play.platform.PlaySound(play.shell.assets.ufoshot);
    game.PlayerShotActive = 0;
    game.SaucerX = 0;
    ScheduleNextSaucer(game);
    // Comes after AddScore, so that this prize can itself earn the life.
    BonusLifeCheck(play);
}

}  // namespace

void PointsTextStep(PlayContext& play) {
    GameState& game = play.game;
    if (game.PopupTimer <= 0) {
        return;
    }
    game.PopupTimer += 1.0f;
    play.platform.SetAlpha(1.0f - game.PopupTimer / kPopupFrames);
    play.platform.DrawText(std::to_string(game.PopupValue), static_cast<float>(game.PopupX),
                           kSaucerY);
    play.platform.SetAlpha(play.shell.DrawAlpha);
    // The timer moves in whole steps from 1, so the float comparison is exact. Alpha is 0.5 at 60
    // and 0 here.
    if (game.PopupTimer == kPopupFrames) {
        game.PopupTimer = 0;
    }
}

// The saucer is drawn in the frame it is hit or leaves, and gone from the next.
void SaucerStep(PlayContext& play) {
    GameState& game = play.game;
    // Moving comes before appearing, so a new saucer is first drawn at 1.
    if (game.SaucerX > 0) {
        game.SaucerX += 1.0f;
    }
    if (game.ShotsFired == game.SaucerDueAt && game.SaucerX == 0 &&
        game.Invaders.size() > kMostInvadersWithoutSaucer) {
        SaucerAppears(play);
    }
    if (game.SaucerX <= 0) {
        return;
    }
    TintIfColour(play.platform, play.shell.settings, kRed);
    play.platform.DrawImage(play.shell.assets.ufo, game.SaucerX, kSaucerY, 0);
    // Reached at 321. Returning here keeps a saucer that has just left from being hit and
    // scheduled a second time.
    if (game.SaucerX > kSaucerGone) {
        SaucerLeaves(play);
        return;
    }
    if (ShotHitsSaucer(play)) {
        SaucerHit(play);
    }
}

void SaucerLoopResumes(PlayContext& play) {
    if (play.game.SaucerX > 0) {
        // The stored channel is used again, so a later hit or exit still stops the right sound.
        play.platform.PlaySound(play.shell.assets.ufoSound, play.game.SaucerChannel);
    }
}

}  // namespace zf
