#pragma once
// The names players go by: what the game's font draws, short enough for the board's column.

#include <optional>
#include <string>

namespace zf::server {

inline constexpr std::size_t kMostNameLength = 12;

// Why name cannot be a player's, a sentence; none when it can.
std::optional<std::string> NameFault(const std::string& name);

}  // namespace zf::server
