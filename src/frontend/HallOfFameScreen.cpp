/*
 * Draws one of two score pages and turns a frame's input into a result for the caller.
 * HallOfFamePass draws and flips first, then turns the page, moves the cursor and asks the keys,
 * so whatever input changes is seen in the next frame. The view carries the page, the cursor and
 * the last stick reading from frame to frame, while the entries on the pages are only read here.
 */
#include "frontend/HallOfFameScreen.h"

#include <algorithm>
#include <cstdio>

#include "frontend/MenuNavigation.h"
#include "presentation/PadScore.h"
#include "presentation/Presentation.h"
#include "shell/Screen.h"
#include "shell/Screenshot.h"

namespace zf {

namespace {

constexpr float kRowsX = 24;
constexpr float kFirstRowY = 48;
constexpr float kRowStep = 13;
constexpr float kFaintAlpha = 0.35f;

void DrawCentred(Platform& platform, const std::string& text, float y) {
    platform.DrawText(text, static_cast<float>(kCanvasWidth - platform.TextWidth(text)) / 2.0f, y);
}

void DrawPage(Platform& platform, const Shell& shell, const HallPage& page, int cursor) {
    platform.SetAlpha(shell.DrawAlpha);
    DrawCentred(platform, page.heading, 18);
    if (page.entries.empty()) {
        DrawCentred(platform, page.line, 100);
        return;
    }
    platform.DrawText("RANK NAME          SCORE WAVE", kRowsX, 34);
    const int rows = std::min(kBoardRows, static_cast<int>(page.entries.size()));
    for (int row = 0; row < rows; ++row) {
        platform.SetAlpha(row == cursor ? shell.DrawAlpha : kFaintAlpha);
        platform.DrawText(BoardEntryText(page.entries[static_cast<std::size_t>(row)]), kRowsX,
                          kFirstRowY + kRowStep * static_cast<float>(row));
    }
}

void DrawHall(Platform& platform, const Shell& shell, HallView& view) {
    platform.SetAlpha(1);
    DrawBackground(platform, shell);
    SetTint(platform, kWhite);
    platform.SetAlpha(shell.DrawAlpha);
    DrawCentred(platform, "* HALL OF FAME *", 4);
    DrawPage(platform, shell, ShownPage(view), view.cursor);
    // DrawPage leaves the alpha of the last row it drew, which may be the faint one, so it is set
    // again for the lines below.
    platform.SetAlpha(shell.DrawAlpha);
    if (view.page == 0 && !view.own.empty()) {
        DrawCentred(platform, view.own, 182);
    }
    if (!view.notice.empty()) {
        DrawCentred(platform, view.notice, 182);
    }
    DrawCentred(platform, "LEFT/RIGHT: BOARD  ENTER: WATCH", 200);
    DrawCentred(platform, "F5: SETUP  ESC: BACK", 222);
}

// The steps have no bounds of their own: HallOfFamePass clamps the cursor after each move, so it
// stops at the ends.
constexpr MenuCycle kBoardCycle{[](int cursor) { return cursor + 1; },
                                [](int cursor) { return cursor - 1; }};

// Both keys are asked every frame and the one with more hits wins: Right 2 and Left 1 give page 1,
// equal counts keep the page. Only a real change of page resets the cursor and the notice, as both
// belong to the page left behind.
void TurnPage(Platform& platform, HallView& view) {
    const int right = platform.KeyHit(Key::Right);
    const int left = platform.KeyHit(Key::Left);
    const int page = right > left ? 1 : left > right ? 0 : view.page;
    if (page != view.page) {
        view.page = page;
        view.cursor = 0;
        view.notice.clear();
    }
}

}  // namespace

HallPage& ShownPage(HallView& view) {
    return view.page == 0 ? view.board : view.today;
}

HallResult HallOfFamePass(Platform& platform, const Shell& shell, HallView& view) {
    DrawHall(platform, shell, view);
    platform.FlipFrame();

    TurnPage(platform, view);
    // Counted after TurnPage, so the limit is that of the page now shown.
    const int count = std::min(kBoardRows, static_cast<int>(ShownPage(view).entries.size()));
    NavigateMenu(platform, kBoardCycle, view.cursor, view.lastJoyY);
    // With 10 entries a Down on 9 gives 10 and comes back to 9; an empty page holds the cursor at
    // 0.
    view.cursor = std::clamp(view.cursor, 0, std::max(0, count - 1));
    ScreenshotKey(platform, shell.DataDirectory);
    // The press is asked for before the count, so one made on an empty page is used up there.
    if (SelectionPressed(platform) && count > 0) {
        return HallResult::Watch;
    }
    if (platform.KeyHit(Key::F5) > 0) {
        return HallResult::Setup;
    }
    return platform.KeyHit(Key::Escape) > 0 ? HallResult::Back : HallResult::Stay;
}

std::string BoardEntryText(const BoardEntry& entry) {
    char text[64];
    // The widths match the heading above the rows: 4, 12, 6 and 4 with a space between make 29
    // characters.
    std::snprintf(text, sizeof text, "%4d %-12s %6s %4d", entry.rank, entry.name.c_str(),
                  PadScore(entry.score, 5).c_str(), entry.wave);
    return text;
}

}  // namespace zf
