#pragma once
// A scripted player's hands on the headless platform: each press and hold is made at once and
// written down as a line of the runner's input script, so that the game can be played again
// from the script alone (zentaflorix-sim --input).

#include <string>
#include <vector>

#include "platform/PlatformFactory.h"

namespace zf {

class ScriptedHands {
  public:
    explicit ScriptedHands(HeadlessPlatform& platform) : platform_(platform) {}

    void Press(long frame, Key key, const char* name) {
        platform_.PressKey(key);
        lines_.push_back(std::to_string(frame) + " press " + name);
    }

    // Left or Right held from frame on, or let go; a key already so is left alone.
    void Hold(long frame, Key key, bool down, const char* name) {
        bool& held = key == Key::Right ? right_ : left_;
        if (down == held) {
            return;
        }
        held = down;
        if (down) {
            platform_.HoldKey(key);
        } else {
            platform_.ReleaseKey(key);
        }
        lines_.push_back(std::to_string(frame) + (down ? " down " : " up ") + name);
    }

    void ReleaseAll(long frame) {
        Hold(frame, Key::Right, false, "Right");
        Hold(frame, Key::Left, false, "Left");
    }

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    HeadlessPlatform& platform_;
    std::vector<std::string> lines_;
    bool right_ = false;
    bool left_ = false;
};

}  // namespace zf
