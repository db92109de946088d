#pragma once
// The state of a game: the playfield records, their lists, and the shared game variables.
// Everything lives for the whole run; a new game resets it.

#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace zf {

struct Invader {
    float intInvaderX = 0;  // a float despite the name
    float intInvaderY = 0;
    std::int32_t frame = 0;
    std::int32_t invtype = 0;  // row 1 (top) to 5
    std::int32_t dframe = 0;   // 1 once hit and fading
    float dalpha = 0;
};

// Every field of a record once, by name, for whatever reads the state as a whole (the
// headless runner's trace): a field added to a record belongs in its visitor too.
template <class Visit>
void VisitFields(const Invader& invader, Visit&& visit) {
    visit("intInvaderX", invader.intInvaderX);
    visit("intInvaderY", invader.intInvaderY);
    visit("frame", invader.frame);
    visit("invtype", invader.invtype);
    visit("dframe", invader.dframe);
    visit("dalpha", invader.dalpha);
}

struct InvaderShot {
    float ShotX = 0;
    float ShotY = 0;
    float ShotSpeed = 0;  // unused: every invader shot falls 2 pixels per frame
};

template <class Visit>
void VisitFields(const InvaderShot& shot, Visit&& visit) {
    visit("ShotX", shot.ShotX);
    visit("ShotY", shot.ShotY);
    visit("ShotSpeed", shot.ShotSpeed);
}

struct Shield {
    float ShieldX = 0;
    float ShieldY = 0;
};

template <class Visit>
void VisitFields(const Shield& shield, Visit&& visit) {
    visit("ShieldX", shield.ShieldX);
    visit("ShieldY", shield.ShieldY);
}

struct GameState {
    std::vector<Invader> Invaders;
    std::vector<InvaderShot> InvaderShots;
    std::vector<Shield> Shields;

    int Score = 0;
    int Lives = 0;
    int Wave = 0;
    int NextBonusAt = 0;
    float PlayerX = 0;
    float PlayerY = 0;
    float PlayerSpeed = 0;
    int PlayerShotActive = 0;
    int PlayerShotX = 0;
    int PlayerShotY = 0;
    int PlayerShotSpeed = 0;
    float DeathTimer = 0;
    int PlayerHitFlag = 0;
    int InvadersLanded = 0;
    int WaveClearTimer = 0;
    int FormationTop = 0;
    int FormationLeft = 0;
    int MarchDir = 0;
    float MarchSpeed = 0;
    float MarchDX = 0;
    float MarchDY = 0;
    float DescentStep = 4.5f;
    float MarchPeriod = 0;
    float MarchTimer = 0;
    int BeatIndex = 0;
    int EdgeHit = 0;
    int FireOddsBase = 0;
    float SaucerX = 0;
    Channel SaucerChannel;
    int ShotsFired = 0;
    int SaucerDueAt = 0;
    int SaucerTopPrize = 0;
    float PopupTimer = 0;
    int PopupX = 0;
    int PopupValue = 0;
    int BunkerTop = 0;
    int BunkerLeft = 0;
    int BunkerGap = 0;
};

// The game's variables, then its three lists.
template <class Visit>
void VisitFields(const GameState& game, Visit&& visit) {
    visit("Score", game.Score);
    visit("Lives", game.Lives);
    visit("Wave", game.Wave);
    visit("NextBonusAt", game.NextBonusAt);
    visit("PlayerX", game.PlayerX);
    visit("PlayerY", game.PlayerY);
    visit("PlayerSpeed", game.PlayerSpeed);
    visit("PlayerShotActive", game.PlayerShotActive);
    visit("PlayerShotX", game.PlayerShotX);
    visit("PlayerShotY", game.PlayerShotY);
    visit("PlayerShotSpeed", game.PlayerShotSpeed);
    visit("DeathTimer", game.DeathTimer);
    visit("PlayerHitFlag", game.PlayerHitFlag);
    visit("InvadersLanded", game.InvadersLanded);
    visit("WaveClearTimer", game.WaveClearTimer);
    visit("FormationTop", game.FormationTop);
    visit("FormationLeft", game.FormationLeft);
    visit("MarchDir", game.MarchDir);
    visit("MarchSpeed", game.MarchSpeed);
    visit("MarchDX", game.MarchDX);
    visit("MarchDY", game.MarchDY);
    visit("DescentStep", game.DescentStep);
    visit("MarchPeriod", game.MarchPeriod);
    visit("MarchTimer", game.MarchTimer);
    visit("BeatIndex", game.BeatIndex);
    visit("EdgeHit", game.EdgeHit);
    visit("FireOddsBase", game.FireOddsBase);
    visit("SaucerX", game.SaucerX);
    visit("SaucerChannel", game.SaucerChannel);
    visit("ShotsFired", game.ShotsFired);
    visit("SaucerDueAt", game.SaucerDueAt);
    visit("SaucerTopPrize", game.SaucerTopPrize);
    visit("PopupTimer", game.PopupTimer);
    visit("PopupX", game.PopupX);
    visit("PopupValue", game.PopupValue);
    visit("BunkerTop", game.BunkerTop);
    visit("BunkerLeft", game.BunkerLeft);
    visit("BunkerGap", game.BunkerGap);
    visit("Invaders", game.Invaders);
    visit("InvaderShots", game.InvaderShots);
    visit("Shields", game.Shields);
}

}  // namespace zf
