/*
 * Lists, prunes and stores recorded games. Listing and pruning share one path: ReadAll loads the
 * headers of the files that read, then Choose splits them into a kept and a removed half. The list
 * returns the first half and pruning deletes the second, so the two agree on the same folder.
 * KeptGameWriter holds the only lasting state: the path it last stored for the game in play, which
 * lets a later save under a new name replace the older file.
 */
#include "replay/KeptGames.h"

#include <algorithm>
#include <ctime>
#include <numeric>
#include <utility>

#include "platform/Files.h"
#include "platform/Messages.h"

namespace zf {

namespace {

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Score and frame count are left out on purpose: two files of one game may have been saved at
// different moments and differ in both.
bool SameGame(const ReplayHeader& a, const ReplayHeader& b) {
    return a.startTime == b.startTime && a.random == b.random;
}

bool Better(const KeptGame& a, const KeptGame& b) {
    if (a.header.score != b.header.score) {
        return a.header.score > b.header.score;
    }
    return a.header.startTime > b.header.startTime;
}

// The path settles a tie of start times, so the order does not hang on how the earlier sort by
// frames left the games.
bool Newer(const KeptGame& a, const KeptGame& b) {
    if (a.header.startTime != b.header.startTime) {
        return a.header.startTime > b.header.startTime;
    }
    return a.path > b.path;
}

// Every file of the folder that reads as a recorded game.
std::vector<KeptGame> ReadAll(const std::string& directory) {
    std::vector<KeptGame> games;
    for (const std::string& name : ListFiles(directory)) {
        if (!EndsWith(name, kReplayExtension)) {
            continue;
        }
        const std::string path = PathInDir(directory, name);
        ReplayRead read = ReadReplayFile(path);
        // A file that fails to read lands in neither half of Choose, so pruning leaves it on disk.
        if (read.ok) {
            games.push_back({path, std::move(read.replay.header)});
        }
    }
    return games;
}

// The kept games in list order, and the ones to remove.
std::pair<std::vector<KeptGame>, std::vector<KeptGame>> Choose(std::vector<KeptGame> games) {
    // Of two files of one game (a save cut short between its new name and removing its old
    // one), the one that got further stays.
    std::sort(games.begin(), games.end(), [](const KeptGame& a, const KeptGame& b) {
        return a.header.frames > b.header.frames;
    });
    std::vector<KeptGame> unique;
    std::vector<KeptGame> removed;
    for (KeptGame& game : games) {
        // The longest recording comes first, so whatever already stands in unique got at least as
        // far as this one.
        const bool copy = std::any_of(unique.begin(), unique.end(), [&game](const KeptGame& kept) {
            return SameGame(kept.header, game.header);
        });
        (copy ? removed : unique).push_back(std::move(game));
    }
    // The best and the recent are chosen from all; a game in both lists is kept once.
    std::sort(unique.begin(), unique.end(), Newer);
    // Positions in unique now run from newest to oldest, so the flags go to the front. With only 4
    // games all four are flagged.
    std::vector<bool> recent(unique.size(), false);
    std::fill_n(recent.begin(), std::min(unique.size(), kKeptRecent), true);
    // Ranking indices instead of the games keeps unique in date order, which the flags and the
    // last loop rely on.
    std::vector<std::size_t> byScore(unique.size());
    std::iota(byScore.begin(), byScore.end(), std::size_t{0});
    std::stable_sort(byScore.begin(), byScore.end(), [&unique](std::size_t a, std::size_t b) {
        return Better(unique[a], unique[b]);
    });
    std::vector<bool> best(unique.size(), false);
    std::vector<KeptGame> kept;
    for (std::size_t i = 0; i < std::min(unique.size(), kKeptBest); ++i) {
        best[byScore[i]] = true;
        kept.push_back(unique[byScore[i]]);
    }
    // What is left goes by date. With 25 games, where 3 of the 10 best are also among the 10
    // recent, the loop above keeps 10, this one adds 7, and 8 are removed.
    for (std::size_t i = 0; i < unique.size(); ++i) {
        if (!best[i]) {
            (recent[i] ? kept : removed).push_back(std::move(unique[i]));
        }
    }
    return {std::move(kept), std::move(removed)};
}

bool Exists(const std::string& path) {
    return ReadFileBytes(path, 0).readable;
}

}  // namespace

std::string ReplaysDirectory(const std::string& dataDirectory) {
    return PathInDir(dataDirectory, "replays");
}

std::string KeptGameName(const ReplayHeader& header) {
    const auto start = static_cast<std::time_t>(header.startTime);
    // A null result, for a time that cannot be converted, leaves the row of zeros in place, so
    // there is still a valid name.
    const std::tm* local = std::localtime(&start);
    char when[32] = "0000-00-00_00-00-00";
    if (local != nullptr) {
        std::strftime(when, sizeof when, "%Y-%m-%d_%H-%M-%S", local);
    }
    return std::string(when) + "_score-" + std::to_string(header.score) + kReplayExtension;
}

std::vector<KeptGame> ListKeptGames(const std::string& dataDirectory) {
    return Choose(ReadAll(ReplaysDirectory(dataDirectory))).first;
}

void PruneKeptGames(const std::string& dataDirectory) {
    const std::string directory = ReplaysDirectory(dataDirectory);
    std::vector<KeptGame> games = ReadAll(directory);
    // This pass must come before the next loop, which moves the list away.
    for (const KeptGame& game : games) {
        RemoveStaleTemporaries(game.path);
    }
    for (const KeptGame& game : Choose(std::move(games)).second) {
        RemoveFile(game.path);
    }
}

KeptGameWriter::KeptGameWriter(std::string dataDirectory)
    : directory_(ReplaysDirectory(dataDirectory)) {}

// Only the path is forgotten. The file stays on disk, and the next save no longer sees it as an
// older name to remove.
void KeptGameWriter::NewGame() {
    path_.clear();
}

// The name carries the score, so it changes as the score rises. If "..._score-1230.zfr" belongs to
// another game, this one gets "..._score-1230_2.zfr"; saving again at the same score passes the
// first name, meets path_ at the second and overwrites its own file.
bool KeptGameWriter::Save(const Replay& replay) {
    const std::string name = KeptGameName(replay.header);
    std::string path = PathInDir(directory_, name);
    // Another game of the same second and score keeps its file.
    for (int copy = 2; path != path_ && Exists(path) && copy < 100; ++copy) {
        path = PathInDir(directory_,
                         name.substr(0, name.size() - std::string(kReplayExtension).size()) + "_" +
                             std::to_string(copy) + kReplayExtension);
    }
    const bool saved = CreateDir(directory_) && SaveReplay(path, replay);
    if (!saved) {
        if (!reported_) {
            ReportProblem("zentaflorix: cannot keep the game in " + directory_ +
                          " (the disk is full or the folder cannot be written); play goes on");
            reported_ = true;
        }
        return false;
    }
    // Removal waits until the new file is stored, so an interruption leaves two files rather than
    // none. The comparison keeps a save under an unchanged name from deleting what it just wrote.
    // After a failed save path_ still names the last good file.
    if (!path_.empty() && path_ != path) {
        RemoveFile(path_);
    }
    path_ = path;
    return true;
}

}  // namespace zf
