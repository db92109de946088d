/*
 * Turns key and joystick input into base movement and a single shot, then advances and draws both.
 * PlayerShotActive ties the steps together: firing sets it, flight and drawing depend on it, and a
 * new shot has to wait until the flight here or a hit elsewhere clears it. Drawing the base also
 * sets the tint that later drawing inherits.
 */
#include "play/Player.h"

#include <cmath>

#include "play/Lives.h"
#include "presentation/Presentation.h"

namespace zf {

namespace {

// The joystick moves the base only when pushed past half way.
constexpr float kJoyThreshold = 0.5f;
constexpr int kShotStartY = 215;
constexpr float kShotOffsetX = 5;

void Fire(PlayContext& play) {
    GameState& game = play.game;
    game.ShotsFired += 1;
    // With SaucerDueAt at 10, the shot that brings ShotsFired to 8 clears the prize, as does each
    // later one.
    if (game.ShotsFired + 2 >= game.SaucerDueAt) {
        game.SaucerTopPrize = 0;
    }
    play.platform.PlaySound(play.shell.assets.shoot);
    game.PlayerShotX = static_cast<int>(std::trunc(game.PlayerX + kShotOffsetX));
    game.PlayerShotY = kShotStartY;
    game.PlayerShotActive = 1;
}

}  // namespace

bool IsPlayKey(Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Space || key == Key::Escape;
}

bool FirePressed(Platform& platform) {
    return platform.KeyHit(Key::Space) > 0 || platform.JoyHit(0) > 0 || platform.JoyHit(1) > 0 ||
           platform.JoyHit(2) > 0;
}

void PlayerInputStep(PlayContext& play) {
    GameState& game = play.game;
    Platform& platform = play.platform;
    // The stop is tested before the step, so a step may end past it: from 11 at speed 2 the base
    // rests at 9. Left and right together cancel out between the stops.
    if ((platform.KeyDown(Key::Left) || platform.JoyX() < -kJoyThreshold) &&
        game.PlayerX > kBaseLeftStop) {
        game.PlayerX -= game.PlayerSpeed;
    }
    if ((platform.KeyDown(Key::Right) || platform.JoyX() > kJoyThreshold) &&
        game.PlayerX < kBaseRightStop) {
        game.PlayerX += game.PlayerSpeed;
    }
    // A press while the shot is in flight is used up here and never queued.
    if (FirePressed(platform) && game.PlayerShotActive == 0) {
        Fire(play);
    }
    if (platform.KeyHit(Key::Escape) > 0) {
        AbandonGame(game);
    }
}

void ShotFlightStep(GameState& game) {
    if (game.PlayerShotActive == 1) {
        game.PlayerShotY -= game.PlayerShotSpeed;
        // At a speed of 5, a shot from 215 ends on its 43rd step.
        if (game.PlayerShotY <= 0) {
            game.PlayerShotActive = 0;
        }
    }
}

void DrawBase(PlayContext& play) {
    Platform& platform = play.platform;
    const GameState& game = play.game;
    // The alpha reaches 0 when DeathTimer is 60 and is negative beyond that.
    if (game.DeathTimer > 0) {
        platform.SetAlpha(DeathFadeAlpha(game.DeathTimer));
    }
    TintIfColour(platform, play.shell.settings, kCyan);
    const SpriteSet sprites = SpriteSetFor(play.shell.assets, play.shell.settings.Style);
    platform.DrawImage(sprites.base, game.PlayerX, game.PlayerY, 0);
    // Without this, whatever is drawn next would inherit the explosion's fade.
    platform.SetAlpha(play.shell.DrawAlpha);
}

void DrawPlayerShot(PlayContext& play) {
    const GameState& game = play.game;
    if (game.PlayerShotActive == 1) {
        play.platform.DrawImage(play.shell.assets.shot, static_cast<float>(game.PlayerShotX),
                                static_cast<float>(game.PlayerShotY), 0);
    }
}

}  // namespace zf
