/*
 * Hands the script's events to the headless platform, each through the call that fits its action,
 * while next_ moves forward so that none is delivered twice.
 */
#include "ScriptPlayer.h"

namespace zf {

namespace {

void Deliver(HeadlessPlatform& platform, const InputEvent& event) {
    switch (event.action) {
        case InputAction::Press:
            platform.PressKeyCode(event.keyCode);
            break;
        case InputAction::Down:
            platform.HoldKeyCode(event.keyCode);
            break;
        case InputAction::Up:
            platform.ReleaseKeyCode(event.keyCode);
            break;
        case InputAction::JoyAxis:
            platform.SetJoyAxes(event.x, event.y);
            break;
        case InputAction::JoyButton:
            platform.PressJoyButton(event.button);
            break;
        case InputAction::FocusLost:
            platform.LoseFocus();
            break;
    }
}

}  // namespace

void ScriptPlayer::DeliverUpTo(HeadlessPlatform& platform, long frame) {
    // Stopping at the first later event relies on ParseInputScript's sort by frame. Frames that
    // were skipped are caught up here.
    for (; next_ < script_.events.size() && script_.events[next_].frame <= frame; ++next_) {
        Deliver(platform, script_.events[next_]);
    }
}

}  // namespace zf
