#pragma once
// The input script of the headless runner: one event a line, "FRAME ACTION ARG...",
// "#" starts a comment.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Controls.h"

namespace zf {

enum class InputAction { Press, Down, Up, JoyAxis, JoyButton, FocusLost };

struct InputEvent {
    long frame = 0;  // delivered when the frame-th FlipFrame returns; 0 before the first
    InputAction action = InputAction::Press;
    int keyCode = 0;  // press, down, up: a key by its code (platform/Controls.h)
    float x = 0;      // joyaxis
    float y = 0;
    int button = 0;  // joybutton: a game controller's button
};

struct InputScript {
    std::vector<InputEvent> events;  // by frame, in script order within a frame
    std::string error;               // "line N: ..." when the script is not valid
};

InputScript ParseInputScript(std::string_view text);

}  // namespace zf
