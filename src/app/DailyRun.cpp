/*
 * Swaps the player's own start for the daily game's and back again, so a caller must pair the two
 * calls even when the game ends by an exception.
 */
#include "app/DailyRun.h"

#include <ctime>

#include "replay/DailyGame.h"
#include "replay/ReplayRun.h"

namespace zf {

CalendarDate DailyDate(const World& world) {
    return world.dailyDate.value_or(UtcDateOf(static_cast<std::int64_t>(std::time(nullptr))));
}

PlayerStart SetUpDailyGame(Platform& platform, World& world, CalendarDate date) {
    Shell& shell = world.shell;
    // Copied before SetUpGameStart replaces the values.
    const PlayerStart own{shell.settings, shell.DrawAlpha, shell.HiScore,
                          platform.GetRandomState()};
    shell.ownSettings = shell.settings;
    SetUpGameStart(platform, shell, world.game, DailyStart(date));
    return own;
}

// The player's next game goes on from the generator's own state, not from the date's.
void GiveBackPlayerStart(Platform& platform, World& world, const PlayerStart& own) {
    Shell& shell = world.shell;
    shell.settings = own.settings;
    shell.ownSettings.reset();
    shell.DrawAlpha = own.drawAlpha;
    // Back before the master loop compares the score with it, so a daily score can beat the
    // player's own record.
    shell.HiScore = own.hiScore;
    platform.SetRandomState(own.random);
}

}  // namespace zf
