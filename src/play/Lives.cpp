#include "play/Lives.h"

#include <cstdint>
#include <limits>

namespace zf {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// The threshold after the last one an int can hold. Thresholds are 1500 times a power of
// two, so this odd value is never a real one: it means no score can earn another life.
constexpr int kNoFurtherBonus = kIntMax;

int DoubledThreshold(int threshold) {
    const std::int64_t doubled = 2 * static_cast<std::int64_t>(threshold);
    return doubled > kIntMax ? kNoFurtherBonus : static_cast<int>(doubled);
}

}  // namespace

// A score can only grow; at the top of int it stays put rather than wrap to a negative
// number, which would show nonsense and cost the player the high score.
void AddScore(GameState& game, int points) {
    const std::int64_t sum = static_cast<std::int64_t>(game.Score) + points;
    game.Score = sum > kIntMax ? kIntMax : static_cast<int>(sum);
}

// The next threshold doubles; once doubling would pass what an int holds, the next real
// threshold lies beyond any reachable score, so no further life is given instead of the
// doubled value wrapping negative and every later award adding a life.
void BonusLifeCheck(PlayContext& play) {
    GameState& game = play.game;
    if (game.NextBonusAt == kNoFurtherBonus || game.Score < game.NextBonusAt) {
        return;
    }
    game.Lives += 1;
    play.platform.PlaySound(play.shell.assets.bonuslife);
    game.NextBonusAt = DoubledThreshold(game.NextBonusAt);
}

void AbandonGame(GameState& game) {
    game.Lives = 0;
    if (game.DeathTimer == 0) {
        game.DeathTimer = 1;
    }
}

float DeathFadeAlpha(float deathTimer) {
    return 1.0f - (deathTimer / 120.0f) * 2.0f;
}

void LandingReaction(PlayContext& play) {
    GameState& game = play.game;
    if (game.InvadersLanded == 1) {
        play.platform.PlaySound(play.shell.assets.boom);
        game.Lives = 0;
        game.DeathTimer = 1;
    }
}

bool DeathTimerStep(GameState& game) {
    if (game.DeathTimer > 0) {
        game.DeathTimer += 1.0f;
        return game.DeathTimer == 120.0f;
    }
    return false;
}

bool WaveClearStep(GameState& game) {
    if (game.Invaders.empty()) {
        game.WaveClearTimer += 1;
    }
    return game.WaveClearTimer == 120;
}

TypedText EnterGameOver(PlayContext& play) {
    if (play.game.SaucerX > 0) {
        play.platform.StopChannel(play.game.SaucerChannel);
    }
    return TypedText{"GAME OVER ", 110.0f, 115.0f};
}

// Nothing is cleared between flips: the letters land one by one on the last game picture.
bool TypeTextFrame(Platform& platform, TypedText& typed) {
    constexpr int kFramesPerLetter = 40;
    const auto letter = static_cast<std::size_t>(typed.frame / kFramesPerLetter);
    if (letter >= typed.text.size()) {
        return false;
    }
    platform.DrawText(std::string(1, typed.text[letter]),
                      typed.x + 10.0f * static_cast<float>(letter), typed.y);
    platform.FlipFrame();
    ++typed.frame;
    return static_cast<std::size_t>(typed.frame / kFramesPerLetter) < typed.text.size();
}

}  // namespace zf
