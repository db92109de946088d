#pragma once
// The title screen: one pass draws and presents one frame and reads the menu.

#include "frontend/FrontendState.h"
#include "platform/Platform.h"
#include "shell/Shell.h"

namespace zf {

// The menu's lines are the MenuCursor values.
inline constexpr int kStartGameLine = 1;
inline constexpr int kOptionsLine = 2;
inline constexpr int kQuitLine = 3;

// What a title pass ends with: the menu line confirmed in it, F1's controls, F3's daily game,
// F4's hall of fame, or Stay.
enum class TitleResult { Stay, StartGame, Options, Quit, Controls, DailyGame, HallOfFame };

// On every entry from the top of the master loop (not after the options screen): the fade
// starts again, START GAME is highlighted and pending presses are dropped.
void EnterTitle(Platform& platform, Shell& shell, FrontendState& front);
// One frame: draws, flips, navigates, F10, and the selection test. The caller acts on the
// confirmed line and then tests Escape.
TitleResult TitlePass(Platform& platform, Shell& shell, FrontendState& front, int score);

}  // namespace zf
