#pragma once
// Every query the PostgreSQL store runs, each a prepared statement under one of these names:
// what a player or a game brings is only ever a parameter.

#include <pqxx/connection>

namespace zf::server::statement {

inline constexpr const char* kAddPlayer = "add_player";
inline constexpr const char* kPlayerBySecret = "player_by_secret";
inline constexpr const char* kPlayerByName = "player_by_name";
inline constexpr const char* kRemovePlayer = "remove_player";
inline constexpr const char* kAddGame = "add_game";
inline constexpr const char* kGameByDigest = "game_by_digest";
inline constexpr const char* kTakePending = "take_pending";
inline constexpr const char* kFinishGame = "finish_game";
inline constexpr const char* kGame = "game";
inline constexpr const char* kGameBytes = "game_bytes";
inline constexpr const char* kPlayerGames = "player_games";
inline constexpr const char* kBoard = "board";
inline constexpr const char* kDailyBoard = "daily_board";
inline constexpr const char* kRankOf = "rank_of";
inline constexpr const char* kVerifiedGames = "verified_games";
inline constexpr const char* kBumpBoardVersion = "bump_board_version";
inline constexpr const char* kBoardVersion = "board_version";

}  // namespace zf::server::statement

namespace zf::server {

void PreparePostgresStatements(pqxx::connection& connection);

}  // namespace zf::server
