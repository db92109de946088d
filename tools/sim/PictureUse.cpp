#include "PictureUse.h"

#include <algorithm>
#include <utility>

namespace zf {

PictureReads PictureReadsOf(const InputScript& script, std::vector<long> pngAt) {
    PictureReads reads;
    // A key up gives no hit, so only a press or a key down can take a screenshot.
    reads.canvas = std::any_of(script.events.begin(), script.events.end(), [](const auto& event) {
        return event.key == Key::F10 &&
               (event.action == InputAction::Press || event.action == InputAction::Down);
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
