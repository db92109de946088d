/*
 * Builds the start that every player's game of a date shares and tests whether a header or a start
 * time agrees with it. DailyStart is the single source of that start: DailyStartProblem rebuilds
 * it from the header's date and compares, so a changed default setting makes daily files recorded
 * before it fail the test.
 */
#include "replay/DailyGame.h"

namespace zf {

namespace {

std::uint32_t Fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

RandomState DailyRandomState(CalendarDate date) {
    return RandomState{Fnv1a(DateText(date)), 0};
}

ReplayHeader DailyStart(CalendarDate date) {
    ReplayHeader header;
    header.random = DailyRandomState(date);
    header.settings = GameSettings{};
    header.carried = CarriedFields{};
    header.drawAlpha = Shell{}.DrawAlpha;
    header.hiScore = kHiScoreStart;
    header.daily = date;
    return header;
}

std::string DailyStartProblem(const ReplayHeader& header) {
    if (!header.daily) {
        return {};
    }
    const std::string name = "it says it is the daily game of " + DateText(*header.daily);
    const ReplayHeader start = DailyStart(*header.daily);
    if (header.random != start.random) {
        return name + ", but its random generator does not start from that date's";
    }
    if (header.settings != start.settings || header.carried != start.carried ||
        header.drawAlpha != start.drawAlpha || header.hiScore != start.hiScore) {
        return name + ", but it does not start from the settings every daily game starts from";
    }
    return {};
}

bool DailyStartTimeFits(CalendarDate date, std::int64_t startTime) {
    const std::int64_t dayStart = DaysSinceEpoch(date) * kSecondsPerDay;
    // Two whole days, the end excluded: for 1970-01-02 that is 86400 up to but not including
    // 259200.
    return startTime >= dayStart && startTime < dayStart + 2 * kSecondsPerDay;
}

}  // namespace zf
