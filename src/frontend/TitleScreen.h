#pragma once
// The title screen: one pass draws and presents one frame and reads the menu.

#include "frontend/FrontendState.h"
#include "platform/Platform.h"
#include "shell/Shell.h"

namespace zf {

// Reset on every entry from the top of the master loop (not after the options screen).
void ResetTitle(Platform& platform, Shell& shell, FrontendState& front);
// One frame: draws, flips, navigates, F10, and the selection test. Returns the confirmed
// MenuCursor (1 START GAME, 2 OPTIONS, 3 QUIT), or 0 when nothing was confirmed.
// The caller acts on it and then tests Escape.
int TitlePass(Platform& platform, Shell& shell, FrontendState& front, int score);

}  // namespace zf
