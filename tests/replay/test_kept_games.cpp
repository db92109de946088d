#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "replay/KeptGames.h"
#include "shell/FullDisk.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::TempHome;

Replay GameOf(int score, std::int64_t startTime, std::uint32_t frames = 60) {
    Replay replay;
    replay.header.programVersion = ProgramVersion();
    replay.header.score = score;
    replay.header.startTime = startTime;
    replay.header.random = {static_cast<std::uint32_t>(startTime), 0};
    replay.header.frames = frames;
    replay.checks.assign(frames / kFramesPerCheck, 0);
    return replay;
}

std::set<int> ScoresKept(const std::string& dataDirectory) {
    std::set<int> scores;
    for (const KeptGame& game : ListKeptGames(dataDirectory)) {
        scores.insert(game.header.score);
    }
    return scores;
}

TEST(KeptGames, KeepTheTenBestAndTheTenMostRecentCountingAGameInBothOnce) {
    TempHome home;
    const std::string data = home.Path().string();
    // Thirty games, each newer one scoring less than the one before, but for the newest,
    // which is the best of all: it is among the best and the recent at once.
    for (int i = 0; i < 30; ++i) {
        KeptGameWriter writer(data);
        const int score = i == 29 ? 99999 : 1000 - 10 * i;
        ASSERT_TRUE(writer.Save(GameOf(score, 1'700'000'000 + 100 * i)));
    }
    std::filesystem::create_directories(home.File("replays"));
    test::WriteWholeFile(home.File("replays/notes.txt"), "not a game");
    test::WriteWholeFile(home.File("replays/broken.zfr"), "ZFRP");
    PruneKeptGames(data);

    const std::vector<KeptGame> kept = ListKeptGames(data);
    ASSERT_EQ(kept.size(), 19u);
    // Best first: 99999, then 1000 down to 920 (games 0 to 8).
    EXPECT_EQ(kept[0].header.score, 99999);
    EXPECT_EQ(kept[1].header.score, 1000);
    EXPECT_EQ(kept[9].header.score, 920);
    // Then the recent ones not among them, newest first: games 28 down to 20.
    EXPECT_EQ(kept[10].header.score, 1000 - 10 * 28);
    EXPECT_EQ(kept[18].header.score, 1000 - 10 * 20);
    // What is not a game stays; the rest is gone.
    EXPECT_TRUE(std::filesystem::exists(home.File("replays/notes.txt")));
    EXPECT_TRUE(std::filesystem::exists(home.File("replays/broken.zfr")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.File("replays")),
                            std::filesystem::directory_iterator()),
              21);
    EXPECT_EQ(ScoresKept(data).size(), 19u);
}

TEST(KeptGames, AGameKeepsOneFileUnderANameOfItsStartAndScore) {
    TempHome home;
    const std::string data = home.Path().string();
    KeptGameWriter writer(data);
    Replay game = GameOf(0, 1'700'000'000);
    ASSERT_TRUE(writer.Save(game));
    const std::string first = writer.Path();
    game.header.score = 1230;
    game.header.frames = 120;
    game.checks.assign(2, 0);
    ASSERT_TRUE(writer.Save(game));
    EXPECT_NE(writer.Path(), first);
    EXPECT_FALSE(std::filesystem::exists(first));
    const std::string name = std::filesystem::path(writer.Path()).filename().string();
    EXPECT_NE(name.find("_score-1230.zfr"), std::string::npos) << name;
    EXPECT_EQ(name.size(), std::string("2023-11-14_22-13-20_score-1230.zfr").size()) << name;

    // Another game of the same second and score gets a file of its own.
    KeptGameWriter other(data);
    Replay second = game;
    second.header.random.seed += 1;
    ASSERT_TRUE(other.Save(second));
    EXPECT_NE(other.Path(), writer.Path());
    EXPECT_EQ(ListKeptGames(data).size(), 2u);

    // A copy of one game left under its old name by a save cut short goes when pruned.
    std::filesystem::copy_file(writer.Path(), home.File("replays/old.zfr"));
    PruneKeptGames(data);
    EXPECT_FALSE(std::filesystem::exists(home.File("replays/old.zfr")));
    EXPECT_EQ(ScoresKept(data), (std::set<int>{1230}));
    EXPECT_EQ(ListKeptGames(data).size(), 2u);
}

TEST(KeptGames, AFullDiskOrAFolderInTheWayTellsOnceAndKeepsTheOldFile) {
    TempHome home;
    const std::string data = home.Path().string();
    KeptGameWriter writer(data);
    ASSERT_TRUE(writer.Save(GameOf(10, 1'700'000'000)));
    const std::string saved = test::ReadWholeFile(writer.Path());
    {
        test::FullDisk disk(3);
        EXPECT_FALSE(writer.Save(GameOf(10, 1'700'000'000, 6000)));
    }
    EXPECT_EQ(test::ReadWholeFile(writer.Path()), saved);

    TempHome blocked;
    test::WriteWholeFile(blocked.File("replays"), "a file where the folder should be");
    KeptGameWriter nowhere(blocked.Path().string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(nowhere.Save(GameOf(10, 1'700'000'000)));
    EXPECT_FALSE(nowhere.Save(GameOf(20, 1'700'000'000, 120)));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot keep the game"), std::string::npos) << said;
    EXPECT_EQ(said.find("cannot keep the game"), said.rfind("cannot keep the game")) << said;
    EXPECT_TRUE(ListKeptGames(blocked.Path().string()).empty());
}

}  // namespace
}  // namespace zf
