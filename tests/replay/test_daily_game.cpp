// The daily game's rules: the date a time falls on, the random state each date gives, which
// start times count for a date, and a daily file that does not start as its date's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/DailyGame.h"
#include "replay/ReplayVerifier.h"

namespace zf {
namespace {

// Fixed states, so that a change of the rule shows: it would make every daily game so far
// another game.
TEST(DailyGame, EachDateGivesItsOwnFixedRandomState) {
    const struct {
        CalendarDate date;
        std::uint32_t seed;
    } cases[] = {
        {{1970, 1, 1}, 1421751008u}, {{2000, 2, 29}, 4125131930u}, {{2027, 1, 4}, 1515677383u},
        {{2027, 1, 5}, 1498899764u}, {{9999, 12, 31}, 187631482u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DailyRandomState(c.date), (RandomState{c.seed, 0})) << DateText(c.date);
    }
}

TEST(CalendarDate, ReadsOnlyDaysOfTheCalendar) {
    const struct {
        const char* text;
        bool day;
    } cases[] = {
        {"2027-01-04", true},   {"2024-02-29", true},  {"2000-02-29", true},  {"0001-01-01", true},
        {"2023-02-29", false},  {"1900-02-29", false}, {"2027-13-01", false}, {"2027-04-31", false},
        {"2027-00-10", false},  {"0000-01-01", false}, {"2027-1-04", false},  {"2027/01/04", false},
        {"2027-01-04 ", false}, {"+027-01-04", false}, {"", false},
    };
    for (const auto& c : cases) {
        const std::optional<CalendarDate> date = ParseCalendarDate(c.text);
        EXPECT_EQ(date.has_value(), c.day) << c.text;
        if (date) {
            EXPECT_EQ(DateText(*date), c.text);
        }
    }
}

TEST(CalendarDate, EveryTimeFallsOnItsUtcDay) {
    const struct {
        std::int64_t seconds;
        CalendarDate date;
    } cases[] = {
        {0, {1970, 1, 1}},          {-1, {1969, 12, 31}},
        {951782400, {2000, 2, 29}}, {1799020800 - 1, {2027, 1, 3}},
        {1799020800, {2027, 1, 4}}, {253402300799, {9999, 12, 31}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UtcDateOf(c.seconds), c.date) << c.seconds;
    }
    // Every day of the years the dates can name, there and back.
    for (std::int64_t day = DaysSinceEpoch({1, 1, 1}); day <= DaysSinceEpoch({9999, 12, 31});
         ++day) {
        const CalendarDate date = UtcDateOf(day * 86400 + 43200);
        ASSERT_TRUE(IsCalendarDate(date)) << day;
        ASSERT_EQ(DaysSinceEpoch(date), day) << DateText(date);
    }
}

TEST(DailyGame, CountsWhenStartedOnItsDateOrWithinTheDayAfter) {
    const CalendarDate date{2027, 1, 4};
    const std::int64_t midnight = 1799020800;
    const struct {
        std::int64_t startTime;
        bool counts;
    } cases[] = {
        {midnight - 1, false},
        {midnight, true},
        {midnight + 86400 - 1, true},
        {midnight + 86400, true},
        {midnight + 2 * 86400 - 1, true},
        {midnight + 2 * 86400, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DailyStartTimeFits(date, c.startTime), c.counts) << c.startTime - midnight;
    }
}

// A file that claims a date but starts otherwise: the verifier says which part is wrong and
// plays nothing.
TEST(DailyGame, AFileThatDoesNotStartAsItsDatesIsRefused) {
    const CalendarDate date{2027, 1, 4};
    const struct {
        const char* what;
        void (*change)(ReplayHeader&);
        const char* reason;
    } cases[] = {
        {"the next day's seed",
         [](ReplayHeader& h) {
             h.random = DailyRandomState({2027, 1, 5});
         },
         "its random generator does not start from that date's"},
        {"draws made", [](ReplayHeader& h) { h.random.draws = 1; }, "random generator"},
        {"another style", [](ReplayHeader& h) { h.settings.Style = 2; }, "settings"},
        {"fewer bunkers", [](ReplayHeader& h) { h.settings.BunkerCount = 0; }, "settings"},
        {"a carried step", [](ReplayHeader& h) { h.carried.DescentStep = 9; }, "settings"},
        {"a high score", [](ReplayHeader& h) { h.hiScore = 5000; }, "settings"},
    };
    ReplayVerifier verifier;
    for (const auto& c : cases) {
        Replay replay;
        replay.header = DailyStart(date);
        replay.header.programVersion = ProgramVersion();
        EXPECT_EQ(DailyStartProblem(replay.header), "") << c.what;
        c.change(replay.header);
        const ReplayVerdict verdict = verifier.Verify(WriteReplay(replay));
        EXPECT_FALSE(verdict.verified) << c.what;
        EXPECT_NE(verdict.reason.find("daily game of 2027-01-04"), std::string::npos) << c.what;
        EXPECT_NE(verdict.reason.find(c.reason), std::string::npos)
            << c.what << ": " << verdict.reason;
        // The same start without a date is an ordinary game.
        replay.header.daily.reset();
        EXPECT_EQ(DailyStartProblem(replay.header), "") << c.what;
    }
}

}  // namespace
}  // namespace zf
