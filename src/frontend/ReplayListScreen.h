#pragma once
// The kept games as a list to choose one from: the best first, then the recent, each with
// its score, the wave it reached, its length and when it was played.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "shell/Shell.h"

namespace zf {

// One kept game as the list shows it.
struct KeptGameLine {
    int score = 0;
    int wave = 0;
    std::uint32_t frames = 0;    // of play
    std::int64_t startTime = 0;  // seconds since 1970, UTC
    bool best = false;           // among the best by score, not only recent
};

// The highlighted game and the first row shown; the rows scroll to keep it in view.
struct ReplayListState {
    int cursor = 0;
    int top = 0;
    int lastJoyY = 0;
};

enum class ReplayListResult { Stay, Watch, Send, HallOfFame, Back };

// One frame: draws and flips, then Up and Down (or the stick, once per push), F10, the
// selection (Watch the highlighted game), F5 (Send it to the hall of fame), F4 (the
// HallOfFame screen) and Escape (Back).
ReplayListResult ReplayListPass(Platform& platform, const Shell& shell,
                                const std::vector<KeptGameLine>& games, ReplayListState& list);

// "01230     3   5:12  2026-12-15 01:03": score, wave, length, and the local date and time.
std::string KeptGameText(const KeptGameLine& game);

}  // namespace zf
