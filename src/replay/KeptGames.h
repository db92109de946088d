#pragma once
// The kept games: the replays folder in the data directory, one file a game, named by its
// start (local date and time) and score. When a game ends the 10 best by score and the 10 most
// recent stay (a game in both lists counts once) and the rest are removed.

#include <cstdint>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace zf {

inline constexpr std::size_t kKeptBest = 10;
inline constexpr std::size_t kKeptRecent = 10;
// The ending of a recorded game's file name.
inline constexpr const char* kReplayExtension = ".zfr";

std::string ReplaysDirectory(const std::string& dataDirectory);
// "2026-12-15_21-04-33_score-1230.zfr": when it started, in local time, and its score.
std::string KeptGameName(const ReplayHeader& header);

struct KeptGame {
    std::string path;
    ReplayHeader header;
};
// The kept games that read as games: the best by score first (the higher score, then the
// newer, first), then the recent ones that are not among them, newest first. Files that do
// not read are left out.
std::vector<KeptGame> ListKeptGames(const std::string& dataDirectory);
// Removes the kept games that are neither among the best nor among the recent ones, and a
// copy of the same game under an older name left by a save cut short.
void PruneKeptGames(const std::string& dataDirectory);

// Saves the game being played under its name of the moment, removing the file of its
// previous name once the new one is stored. The first save that fails reports one problem
// for the whole run (a full disk, a read-only folder) and play goes on.
class KeptGameWriter {
  public:
    explicit KeptGameWriter(std::string dataDirectory);
    // False when the game could not be stored.
    bool Save(const Replay& replay);
    // The file of the game being played; empty before its first save.
    const std::string& Path() const { return path_; }
    // A new game is about to be saved: its first save gets a file of its own.
    void NewGame();

  private:
    std::string directory_;
    std::string path_;
    bool reported_ = false;
};

}  // namespace zf
