#pragma once
// A title screen left alone for a minute invites: it shows a replay until anything is pressed.

#include "platform/Platform.h"

namespace zf {

inline constexpr int kTitleIdleFrames = 3600;

struct TitleIdle {
    int frames = 0;  // title frames since the last press or cursor move
};

// Once a title frame, after its pass: true when a minute has gone by without a press of any
// key, button or click, and without a move of the menu's cursor (a stick moves it unpressed).
bool TitleIdleEnded(Platform& platform, TitleIdle& idle, bool cursorMoved);

}  // namespace zf
