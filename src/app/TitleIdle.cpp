/*
 * Counts title frames without a press or cursor move; the 3600th in a row returns true and
 * restarts the count.
 */
#include "app/TitleIdle.h"

namespace zf {

bool TitleIdleEnded(Platform& platform, TitleIdle& idle, bool cursorMoved) {
    const bool pressed = platform.AnyHit() > 0;
    idle.frames = pressed || cursorMoved ? 0 : idle.frames + 1;
    if (idle.frames < kTitleIdleFrames) {
        return false;
    }
    idle.frames = 0;
    return true;
}

}  // namespace zf
