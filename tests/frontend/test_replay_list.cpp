// The list of kept games: the cursor walks the games only (not the section headings), stops
// at both ends, and the list scrolls to keep it in view.

#include <gtest/gtest.h>

#include <vector>

#include "frontend/ReplayListScreen.h"
#include "support/HeadlessScreens.h"

namespace zf {
namespace {

// Ten best games and three recent ones: fifteen rows with the two headings.
std::vector<KeptGameLine> KeptGames() {
    std::vector<KeptGameLine> games;
    for (int i = 0; i < 13; ++i) {
        games.push_back(
            {1000 - i, 1 + i % 3, 600u + static_cast<std::uint32_t>(i), 1765800000 + i, i < 10});
    }
    return games;
}

TEST(ReplayList, TheCursorWalksTheGamesStopsAtTheEndsAndStaysInView) {
    const struct {
        Key key;
        int presses;
        int cursor;
        int top;  // the first row shown
    } cases[] = {
        {Key::Up, 1, 0, 0},      // held at the top, the BEST heading in view
        {Key::Down, 9, 9, 2},    // the last of the best: the list has scrolled
        {Key::Down, 10, 10, 4},  // across the RECENT heading, which comes into view
        {Key::Down, 30, 12, 6},  // held at the bottom
    };
    for (const auto& c : cases) {
        test::HeadlessScreens h;
        ReplayListState list;
        const std::vector<KeptGameLine> games = KeptGames();
        for (int n = 0; n < c.presses; ++n) {
            h.platform->PressKey(c.key);
            EXPECT_EQ(ReplayListPass(*h.platform, h.world.shell, games, list),
                      ReplayListResult::Stay);
        }
        ReplayListPass(*h.platform, h.world.shell, games, list);
        EXPECT_EQ(list.cursor, c.cursor) << c.presses;
        EXPECT_EQ(list.top, c.top) << c.presses;
    }
}

TEST(ReplayList, EnterWatchesEscapeGoesBackAndAnEmptyListHasNothingToWatch) {
    const struct {
        bool empty;
        Key key;
        ReplayListResult result;
    } cases[] = {{false, Key::Enter, ReplayListResult::Watch},
                 {false, Key::Space, ReplayListResult::Watch},
                 {false, Key::Escape, ReplayListResult::Back},
                 {true, Key::Enter, ReplayListResult::Stay},
                 {true, Key::Escape, ReplayListResult::Back}};
    for (const auto& c : cases) {
        test::HeadlessScreens h;
        ReplayListState list;
        h.platform->PressKey(c.key);
        const std::vector<KeptGameLine> games = c.empty ? std::vector<KeptGameLine>{} : KeptGames();
        EXPECT_EQ(ReplayListPass(*h.platform, h.world.shell, games, list), c.result);
    }
}

TEST(ReplayList, ALineTellsScoreWaveLengthAndDate) {
    const std::string text = KeptGameText({1150, 3, 2372, 1765800000, true});
    EXPECT_EQ(text.substr(0, 19), "01150     3   0:39 ");
    EXPECT_EQ(text.size(), 36u);  // the date: "YYYY-MM-DD HH:MM", in local time
}

}  // namespace
}  // namespace zf
