#pragma once
// The daily game among the player's own games: the player's settings, draw alpha, high score
// and random state are set aside while it plays from the start every daily game of its date
// has, and come back after it.

#include "app/World.h"
#include "replay/CalendarDate.h"

namespace zf {

struct PlayerStart {
    GameSettings settings;
    float drawAlpha = 0.8f;
    int hiScore = kHiScoreStart;
    RandomState random;
};

// The date the daily game is played for: the one the run was given, or today's in UTC by
// the clock.
CalendarDate DailyDate(const World& world);
// Sets the next game up as the daily game of date; what it set aside, for GiveBackPlayerStart.
PlayerStart SetUpDailyGame(Platform& platform, World& world, CalendarDate date);
void GiveBackPlayerStart(Platform& platform, World& world, const PlayerStart& own);

}  // namespace zf
