#include "PictureUse.h"

#include <algorithm>
#include <utility>

namespace zf {

namespace {

bool Holds(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

PictureReads PictureReadsOf(const InputScript& script, std::vector<long> pngAt,
                            const Controls& controls) {
    const ActionBinding& screenshot = controls[Action::Screenshot];
    PictureReads reads;
    // A key up gives no hit, so only a press, a key down or a button can take a screenshot.
    reads.canvas = std::any_of(script.events.begin(), script.events.end(), [&](const auto& event) {
        switch (event.action) {
            case InputAction::Press:
            case InputAction::Down:
                return Holds(screenshot.keys, event.keyCode);
            case InputAction::JoyButton:
                return Holds(screenshot.buttons, event.button);
            default:
                return false;
        }
    });
    reads.presentedAt = nullptr;
    if (!pngAt.empty()) {
        reads.presentedAt = [frames = std::move(pngAt)](long frame) {
            return std::find(frames.begin(), frames.end(), frame) != frames.end();
        };
    }
    return reads;
}

}  // namespace zf
