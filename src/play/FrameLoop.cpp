/*
 * Steps and draws a frame in one sequence, flips it, then lets the timers decide whether play goes
 * on. The invader, shot and bunker passes change their objects and draw them in the same walk, so
 * moving a call alters both the rules and the layering. A nonzero DeathTimer stops the controls
 * and the march while drawing continues.
 */
#include "play/FrameLoop.h"

#include "play/Bunkers.h"
#include "play/Formation.h"
#include "play/Hud.h"
#include "play/InvaderShots.h"
#include "play/Lives.h"
#include "play/Player.h"
#include "play/Saucer.h"
#include "presentation/Presentation.h"
#include "shell/Screenshot.h"

namespace zf {

namespace {

bool Alive(const GameState& game) {
    return game.DeathTimer == 0;
}

// The backdrop is always fully opaque, whatever DrawAlpha is.
void BackdropStep(PlayContext& play) {
    play.platform.SetAlpha(1);
    DrawBackground(play.platform, play.shell);
    play.platform.SetAlpha(play.shell.DrawAlpha);
}

void UpdateAndDraw(PlayContext& play) {
    Platform& platform = play.platform;
    GameState& game = play.game;
    const GameSettings& settings = play.shell.settings;

    if (Alive(game)) {
        PlayerInputStep(play);
    }
    ScreenshotKey(platform, play.shell.DataDirectory);
    ShotFlightStep(game);
    BackdropStep(play);
    DrawScoreTexts(play);
    PointsTextStep(play);
    SaucerStep(play);
    if (Alive(game)) {
        MarchStep(game);
    }
    InvaderPass(play);
    TintIfColour(platform, settings, kWhite);
    // A base hit sets the flag to 1 and AgePlayerHitFlag makes it 2, so the next frame neither
    // moves nor draws the shots; then it is 0 again.
    if (game.PlayerHitFlag == 0) {
        InvaderShotPass(play);
    }
    TintIfColour(platform, settings, kRed);
    BunkerPass(play);
    // A base hit in this frame's shot pass already counts here: beat and reversal are skipped, and
    // a raised EdgeHit stays set.
    if (Alive(game) && !game.Invaders.empty()) {
        EndOfFrameFormationUpdate(play);
    }
    DrawBase(play);
    DrawGroundLine(platform);
    DrawPlayerShot(play);
    DrawSpareLives(play);
    // Mono never sets a tint, so only full colour needs the reset for the next frame.
    TintIfColour(platform, settings, kWhite);
}

}  // namespace

bool RunFrame(PlayContext& play) {
    GameState& game = play.game;
    UpdateAndDraw(play);
    play.platform.FlipFrame();
    if (Alive(game)) {
        LandingReaction(play);
    }
    AgePlayerHitFlag(game);
    if (DeathTimerStep(game)) {
        return false;
    }
    return !WaveClearStep(game);
}

}  // namespace zf
