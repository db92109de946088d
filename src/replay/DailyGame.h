#pragma once
// The daily game: one game a day, the same for every player. Its random generator starts
// from the state the rule below makes of the UTC date, and everything else a recorded game's
// header carries is what a fresh program starts with, whatever the player chose, so that
// every player's daily game of a date is the same game.

#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "replay/CalendarDate.h"
#include "replay/ReplayFile.h"

namespace zf {

// The rule, the same in the window, on the page and in the runner: the generator is seeded
// with the 32-bit FNV-1a hash of the date's ten characters "YYYY-MM-DD", no draws made.
RandomState DailyRandomState(CalendarDate date);

// A header whose start is the daily game of date: its random state, the settings, draw
// alpha, high score and carried fields of a fresh program, and the date.
ReplayHeader DailyStart(CalendarDate date);

// Why a file that says it is a daily game does not start as the daily game of its date, a
// sentence; empty for one that does, and for every game that is not a daily one.
std::string DailyStartProblem(const ReplayHeader& header);

// Whether a daily game started at startTime (seconds since 1970 UTC) counts for date: on
// the date itself, or within the day after it ends.
bool DailyStartTimeFits(CalendarDate date, std::int64_t startTime);

}  // namespace zf
