#pragma once
// The controls screen: every action with its keys and pad buttons, each changed by choosing
// it and pressing the key or button to give it; RESET TO DEFAULTS and BACK below. It is
// opened with F1 from the title, the options and a paused game, and Escape (Back) or F1
// leaves it. Every change is saved at once.

#include <string>

#include "platform/Platform.h"
#include "shell/Shell.h"

namespace zf {

inline constexpr int kResetLine = kActionCount + 1;
inline constexpr int kLeaveLine = kActionCount + 2;

// The screen's own state, kept while it is open.
struct ControlsView {
    int cursor = 1;  // 1 to kActionCount: an action; then RESET TO DEFAULTS and BACK
    bool listening = false;
    std::string notice;  // what the last choice did; empty: the help line shows
    int markedLine = 0;  // the action that lost a key to the last choice, or 0
    int lastJoyY = 0;    // the stick steps once per push, as in the other menus
    ActiveScreen openedFrom = ActiveScreen::Title;
};

enum class ControlsResult { Stay, Leave };

void EnterControls(Platform& platform, ControlsView& view, ActiveScreen openedFrom);
// One frame: drawn and presented, then the keys. A change of the controls is handed to the
// platform and saved in the data directory before the pass returns.
ControlsResult ControlsPass(Platform& platform, Shell& shell, ControlsView& view);

}  // namespace zf
