#pragma once
// The hall of fame: the board's top ten and today's board, a page each, with the player's
// own best below the board. The screen shows what the caller has asked the server and heard
// back; it asks nothing itself.

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "shell/HallBoard.h"
#include "shell/Shell.h"

namespace zf {

inline constexpr int kBoardRows = 10;

// One page: its entries, or the line that stands for them (asking, offline, empty).
struct HallPage {
    std::string heading;
    std::vector<BoardEntry> entries;
    std::string line;
};

struct HallView {
    int page = 0;  // 0: the board, 1: today's
    int cursor = 0;
    int lastJoyY = 0;
    HallPage board;
    HallPage today;
    std::string own;     // the player's best on the board, or empty
    std::string notice;  // the last replay asked for: asking, or why it cannot be watched
};

enum class HallResult { Stay, Watch, Setup, Back };

HallPage& ShownPage(HallView& view);
// One frame: draws and flips, then Left and Right (the page), Up and Down (the entry), F10,
// the selection (Watch the chosen entry), F5 (Setup) and Escape (Back).
HallResult HallOfFamePass(Platform& platform, const Shell& shell, HallView& view);

// "  1  ZED           12340   7": rank, name, score and wave, in the board's columns.
std::string BoardEntryText(const BoardEntry& entry);

}  // namespace zf
