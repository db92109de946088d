/*
 * Draws the scores, ground line and spare bases at fixed screen positions, reading the game and
 * shell without changing them.
 */
#include "play/Hud.h"

#include "presentation/PadScore.h"
#include "presentation/Presentation.h"

namespace zf {

namespace {

constexpr int kScoreDigits = 5;

}  // namespace

void DrawScoreHeader(Platform& platform, int score, int hiScore) {
    platform.DrawText("SCORE <1>", 10, 0);
    platform.DrawText(PadScore(score, kScoreDigits), 10, 10);
    platform.DrawText("HI-SCORE", 150, 0);
    platform.DrawText(PadScore(hiScore, kScoreDigits), 150, 10);
}

void DrawScoreTexts(PlayContext& play) {
    DrawScoreHeader(play.platform, play.game.Score, play.shell.HiScore);
}

void DrawGroundLine(Platform& platform) {
    platform.DrawLine(10, 226, 310, 226);
}

void DrawSpareLives(PlayContext& play) {
    const Image base = SpriteSetFor(play.shell.assets, play.shell.settings.Style).base;
    // With 3 lives, i takes 1 and 2, putting icons at x 5 and 25; with one life or none the loop
    // draws nothing.
    for (int i = 1; i <= play.game.Lives - 1; ++i) {
        play.platform.DrawImage(base, static_cast<float>(20 * i - 15), 230, 0);
    }
}

}  // namespace zf
