/*
 * Prepares the game state in layers. NewGame empties the invader list, RestartPlay finds it empty
 * and calls WaveSetup, and that builds the bunkers and the formation of the next wave. When
 * RestartPlay runs with invaders left, they and the bunkers stay as they are, and only the saucer
 * count, the timers and, after a death, the base start over.
 */
#include "play/WaveSetup.h"

#include "play/BunkerLayout.h"

namespace zf {

namespace {

constexpr int kFormationColumns = 10;
constexpr int kFormationRows = 5;

void BuildBunkers(GameState& game, int bunkerCount) {
    game.BunkerTop = kBunkerTop;
    BuildBunkerBlocks(bunkerCount, game.BunkerLeft, game.BunkerGap, [&game](int x, int y) {
        game.Shields.push_back({static_cast<float>(x), static_cast<float>(y)});
    });
}

// Wave 1 starts on the playfield at its right side, wave 2 beyond the right edge and
// wave 3 beyond the left edge, and so on in turn.
void ChooseEntry(GameState& game) {
    // The first column stands 20 to the right of FormationLeft, so the columns span 120 to 300 in
    // wave 1, 320 to 500 in wave 2 and -200 to -20 in wave 3.
    switch (game.Wave % 3) {
        case 1:
            game.MarchDir = -1;
            game.FormationLeft = 100;
            break;
        case 2:
            game.MarchDir = -1;
            game.FormationLeft = 300;
            break;
        default:
            game.MarchDir = 1;
            game.FormationLeft = -220;
            break;
    }
}

void LayOutFormation(GameState& game) {
    for (int column = 1; column <= kFormationColumns; ++column) {
        for (int row = 1; row <= kFormationRows; ++row) {
            Invader invader;
            invader.intInvaderX = static_cast<float>(game.FormationLeft + 20 * column);
            invader.intInvaderY = static_cast<float>(game.FormationTop + 18 * row);
            invader.invtype = row;
            invader.frame = row % 2;  // neighbouring rows animate in opposite phase
            game.Invaders.push_back(invader);
        }
    }
}

}  // namespace

void NewGame(GameState& game) {
    game.PopupTimer = 0;
    game.PopupX = 0;
    // Wave and FormationTop start one step short, because WaveSetup advances both before using
    // them: the first wave is number 1 with its top at 19.
    game.Wave = 0;
    game.NextBonusAt = 1500;
    game.SaucerX = 0;
    game.Lives = 3;
    game.Score = 0;
    game.PlayerSpeed = 1.0f;
    game.FormationTop = 10;

    game.PlayerShotX = 0;
    game.PlayerShotY = 0;
    game.PlayerShotSpeed = 3;
    game.PlayerShotActive = 0;
    game.PlayerHitFlag = 0;
    game.InvadersLanded = 0;
    game.PlayerX = 40;
    game.PlayerY = 215;

    game.Invaders.clear();
    game.Shields.clear();
}

void RestartPlay(GameState& game, const GameSettings& settings) {
    game.SaucerDueAt = 22;
    game.ShotsFired = 0;
    game.SaucerTopPrize = 1;
    game.WaveClearTimer = 0;
    // Has to be tested before DeathTimer is cleared below; without a death the base stays where it
    // was.
    if (game.DeathTimer > 0) {
        game.PlayerX = 40;
    }
    game.DeathTimer = 0;
    if (game.Invaders.empty()) {
        WaveSetup(game, settings);
    }
}

void WaveSetup(GameState& game, const GameSettings& settings) {
    game.Wave += 1;
    game.Shields.clear();
    game.InvaderShots.clear();
    // Wave 10 brings this to 100, and later waves start no lower.
    if (game.FormationTop < 100) {
        game.FormationTop += 9;
    }
    game.MarchPeriod = 50;
    game.FireOddsBase = 3000;
    game.MarchSpeed = 0.125f;
    game.BeatIndex = 1;
    game.MarchTimer = 0;
    game.MarchDX = 0;
    game.MarchDY = 0;
    BuildBunkers(game, settings.BunkerCount);
    // Must come before LayOutFormation, which places the columns from the FormationLeft set here.
    ChooseEntry(game);
    LayOutFormation(game);
}

}  // namespace zf
