/*
 * Shows the kept games as a scrolling list under section headings and reports what the player
 * wants done with the chosen one. ReplayListPass puts the cursor in range, scrolls, draws and
 * flips, and only then reads the input, so a move is seen in the next frame. The cursor counts
 * games while list.top counts rows, headings included, and the rows built by RowsOf translate
 * between the two. After Watch or Send, list.cursor is the index of the game meant.
 */
#include "frontend/ReplayListScreen.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "frontend/MenuNavigation.h"
#include "frontend/WatchControls.h"
#include "presentation/PadScore.h"
#include "presentation/Presentation.h"
#include "shell/Screen.h"
#include "shell/Screenshot.h"

namespace zf {

namespace {

constexpr int kVisibleRows = 9;
constexpr float kRowsX = 16;
constexpr float kFirstRowY = 50;
constexpr float kRowStep = 15;
constexpr float kFaintAlpha = 0.35f;

// A heading row ("BEST", "RECENT") or a game.
struct ListRow {
    // Set for a heading row, whose game is then -1; null for a game row, which holds an index into
    // the games.
    const char* heading = nullptr;
    int game = -1;
};

// A heading goes in wherever best differs from the game before, so the games must come grouped or
// a heading repeats. Two best games and one recent give five rows: BEST, 0, 1, RECENT, 2.
std::vector<ListRow> RowsOf(const std::vector<KeptGameLine>& games) {
    std::vector<ListRow> rows;
    for (int i = 0; i < static_cast<int>(games.size()); ++i) {
        const bool best = games[static_cast<std::size_t>(i)].best;
        if (i == 0 || games[static_cast<std::size_t>(i - 1)].best != best) {
            rows.push_back({best ? "BEST" : "RECENT", -1});
        }
        rows.push_back({nullptr, i});
    }
    return rows;
}

int RowOfGame(const std::vector<ListRow>& rows, int game) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        if (rows[static_cast<std::size_t>(row)].game == game) {
            return row;
        }
    }
    // Reached when there are no games; ScrollToCursor then works with row 0 and reads no row.
    return 0;
}

// Keeps the cursor's row in view, and its section's heading when the list starts there.
void ScrollToCursor(const std::vector<ListRow>& rows, ReplayListState& list) {
    const int row = RowOfGame(rows, list.cursor);
    const int wanted =
        row - 1 >= 0 && rows[static_cast<std::size_t>(row - 1)].heading != nullptr ? row - 1 : row;
    // The lower bound puts the cursor's row last in view, the upper one puts it first, or second
    // below its heading. With top 0 and the cursor on row 9, the bound 9 - 9 + 1 moves top to 1,
    // so rows 1 to 9 show. The upper bound is at least row - 1, so the two cannot cross.
    list.top = std::clamp(list.top, row - kVisibleRows + 1, wanted);
    list.top = std::max(0, list.top);
}

float Centred(const Platform& platform, const std::string& text) {
    return static_cast<float>(kCanvasWidth - platform.TextWidth(text)) / 2.0f;
}

void DrawCentred(Platform& platform, const std::string& text, float y) {
    platform.DrawText(text, Centred(platform, text), y);
}

void DrawRows(Platform& platform, const Shell& shell, const std::vector<KeptGameLine>& games,
              const std::vector<ListRow>& rows, const ReplayListState& list) {
    // Nine rows end at y 50 + 8 x 15 = 170, above the help lines that start at 188.
    const int end = std::min(static_cast<int>(rows.size()), list.top + kVisibleRows);
    for (int row = list.top; row < end; ++row) {
        const ListRow& shown = rows[static_cast<std::size_t>(row)];
        const float y = kFirstRowY + kRowStep * static_cast<float>(row - list.top);
        if (shown.heading != nullptr) {
            platform.SetAlpha(shell.DrawAlpha);
            platform.DrawText(shown.heading, kRowsX, y);
            continue;
        }
        // The cursor is compared with the game's index, not the row, as headings shift the rows.
        platform.SetAlpha(shown.game == list.cursor ? shell.DrawAlpha : kFaintAlpha);
        platform.DrawText(KeptGameText(games[static_cast<std::size_t>(shown.game)]), kRowsX, y);
    }
}

void DrawList(Platform& platform, const Shell& shell, const std::vector<KeptGameLine>& games,
              const ReplayListState& list) {
    platform.SetAlpha(1);
    DrawBackground(platform, shell);
    SetTint(platform, kWhite);
    platform.SetAlpha(shell.DrawAlpha);
    DrawCentred(platform, "* REPLAYS *", 10);
    // Without a game only F4 and Escape are offered, in step with ReplayListPass, which gives
    // Watch and Send only when there is one.
    if (games.empty()) {
        DrawCentred(platform, "NO GAME KEPT YET", 110);
        DrawCentred(platform, "F4: HALL OF FAME  ESC: BACK", 222);
        return;
    }
    platform.DrawText("SCORE  WAVE   TIME  DATE", kRowsX, 30);
    DrawRows(platform, shell, games, RowsOf(games), list);
    platform.SetAlpha(shell.DrawAlpha);
    DrawCentred(platform, "UP/DOWN: CHOOSE   ENTER: WATCH", 188);
    DrawCentred(platform, "F5: SEND  F4: HALL OF FAME", 205);
    DrawCentred(platform, "ESC: BACK", 222);
}

// The menus' steps, held at the ends of the list instead of going round.
constexpr MenuCycle kListCycle{[](int cursor) { return cursor + 1; },
                               [](int cursor) { return cursor - 1; }};

// A step past either end is pulled back by the clamp; with no games the cursor rests at 0.
void MoveCursor(Platform& platform, int count, ReplayListState& list) {
    NavigateMenu(platform, kListCycle, list.cursor, list.lastJoyY);
    list.cursor = std::clamp(list.cursor, 0, std::max(0, count - 1));
}

}  // namespace

ReplayListResult ReplayListPass(Platform& platform, const Shell& shell,
                                const std::vector<KeptGameLine>& games, ReplayListState& list) {
    // The list may be shorter than in the last frame, so the cursor is brought into range before
    // anything is looked up with it.
    list.cursor = std::clamp(list.cursor, 0, std::max(0, static_cast<int>(games.size()) - 1));
    ScrollToCursor(RowsOf(games), list);
    DrawList(platform, shell, games, list);
    platform.FlipFrame();

    MoveCursor(platform, static_cast<int>(games.size()), list);
    ScreenshotKey(platform, shell.DataDirectory);
    // The keys are asked in order and the first that counts ends the pass, so a selection wins
    // over F5 in the same frame. Each press is asked for before the test for games, so one made on
    // an empty list is used up.
    if (SelectionPressed(platform) && !games.empty()) {
        return ReplayListResult::Watch;
    }
    if (platform.KeyHit(Key::F5) > 0 && !games.empty()) {
        return ReplayListResult::Send;
    }
    if (platform.KeyHit(Key::F4) > 0) {
        return ReplayListResult::HallOfFame;
    }
    return platform.KeyHit(Key::Escape) > 0 ? ReplayListResult::Back : ReplayListResult::Stay;
}

std::string KeptGameText(const KeptGameLine& game) {
    const std::time_t when = static_cast<std::time_t>(game.startTime);
    char date[32] = "";
    // A time that cannot be converted gives null and leaves the date empty; the rest of the line
    // still shows.
    if (const std::tm* local = std::localtime(&when)) {
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", local);
    }
    char text[80];
    // The widths of 5, 4 and 5 with two spaces between keep the values under the heading drawn in
    // DrawList, so change the two together.
    std::snprintf(text, sizeof text, "%s  %4d  %5s  %s", PadScore(game.score, 5).c_str(), game.wave,
                  ClockText(game.frames).c_str(), date);
    return text;
}

}  // namespace zf
