// The frame wait in a browser: the page's thread must go back to the browser to have the
// picture shown and the keys delivered, so the wait is a yield (ASYNCIFY resumes the game
// where it stopped). A sleep here would spin and freeze the page.

#include <emscripten.h>

#include "platform/video/Pacer.h"

namespace zf {

void SleepUntil(std::int64_t deadline) {
    const std::int64_t nanos = deadline - MonotonicNanos();
    const std::int64_t millis = nanos > 0 ? (nanos + 999'999) / 1'000'000 : 0;
    emscripten_sleep(static_cast<unsigned int>(millis));
}

}  // namespace zf
