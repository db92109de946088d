#pragma once
// The API's JSON for what the store holds: an entry, the answer to a sent game, a page of
// the board. Times are given as UTC in ISO 8601.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "server/Store.h"

namespace zf::server {

std::string IsoTime(std::int64_t seconds);
const char* StatusName(GameStatus status);

boost::json::object EntryJson(const GameEntry& entry);
// What a sender hears of its game: status and play's figures, with the rank once verified.
boost::json::object VerdictJson(const GameEntry& entry, std::optional<int> rank);
// page names the board and the part of it asked for; the rows join it as its entries.
std::string BoardJson(boost::json::object page, const std::vector<BoardRow>& rows);

}  // namespace zf::server
