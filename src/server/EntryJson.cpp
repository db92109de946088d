/*
 * Builds the JSON the API answers with from the store's plain values. EntryJson and VerdictJson
 * return objects that can still be added to, while BoardJson returns finished text. Which fields
 * appear depends on the game's status, so a reader must expect some to be absent.
 */
#include "server/EntryJson.h"

#include <ctime>

#include "replay/CalendarDate.h"

namespace zf::server {

std::string IsoTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // A time whose year does not fit std::tm gives an empty string instead of a date.
    if (!gmtime_r(&time, &parts)) {
        return "";
    }
    char text[32];
    // 0 gives "1970-01-01T00:00:00Z", 20 characters, well within text.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

const char* StatusName(GameStatus status) {
    switch (status) {
        case GameStatus::Verified:
            return "verified";
        case GameStatus::Refused:
            return "refused";
        // Pending leaves the switch for the return below, which also gives the function a result
        // for a value outside the enum.
        case GameStatus::Pending:
            break;
    }
    return "pending";
}

boost::json::object EntryJson(const GameEntry& entry) {
    const std::string self = "/api/games/" + std::to_string(entry.id);
    boost::json::object json{{"id", entry.id},
                             {"name", entry.name},
                             {"status", StatusName(entry.status)},
                             {"rules", entry.rules},
                             {"program", entry.programVersion},
                             {"played", IsoTime(entry.played)},
                             {"sent", IsoTime(entry.sent)},
                             {"replay", self + "/replay"}};
    // Figures and reason exclude each other, and a pending game has neither.
    if (entry.status == GameStatus::Verified) {
        json["score"] = entry.score;
        json["wave"] = entry.wave;
        json["frames"] = entry.frames;
        json["chart"] = self + "/chart.svg";
    } else if (entry.status == GameStatus::Refused) {
        json["reason"] = entry.reason;
    }
    if (entry.day) {
        json["day"] = DateText(*entry.day);
    }
    return json;
}

boost::json::object VerdictJson(const GameEntry& entry, std::optional<int> rank) {
    boost::json::object json{{"id", entry.id}, {"status", StatusName(entry.status)}};
    if (entry.status == GameStatus::Verified) {
        json["score"] = entry.score;
        json["wave"] = entry.wave;
        json["frames"] = entry.frames;
        // A verified game without a known rank is still answered, just without the field.
        if (rank) {
            json["rank"] = *rank;
        }
    } else if (entry.status == GameStatus::Refused) {
        json["reason"] = entry.reason;
    }
    return json;
}

// page is taken by value because the entries are added to it. The rows keep the order they come
// in, and no rows give an empty array, not a missing field.
std::string BoardJson(boost::json::object page, const std::vector<BoardRow>& rows) {
    boost::json::array entries;
    entries.reserve(rows.size());
    for (const BoardRow& row : rows) {
        entries.push_back(boost::json::object{{"rank", row.rank},
                                              {"id", row.id},
                                              {"name", row.name},
                                              {"score", row.score},
                                              {"wave", row.wave},
                                              {"frames", row.frames},
                                              {"played", IsoTime(row.played)}});
    }
    page["entries"] = std::move(entries);
    return boost::json::serialize(page);
}

}  // namespace zf::server
