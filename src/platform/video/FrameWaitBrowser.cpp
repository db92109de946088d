// The frame wait in a browser: the page's thread must go back to the browser to have the
// picture shown and the keys delivered, so the wait is a yield (ASYNCIFY resumes the game
// where it stopped). A sleep here would spin and freeze the page.
//
// The game wakes in the browser's animation frame nearest its deadline: it then draws just
// before the browser paints, and no wake-up waits behind a timer, which a browser holds to
// at least 4 ms once timers follow each other (a frame that ran long could never catch up).
// A timer half a frame past the deadline still wakes it where no animation frame comes (a
// page in the background, a display slower than 60 Hz), so the game keeps its pace of 60
// frames a second; a frame already that late goes on at once, through a message.

#include <emscripten.h>

#include "platform/video/Pacer.h"

namespace zf {

namespace {

// The body is JavaScript, which the C++ formatter would take apart.
// clang-format off
// earliest and latest are ms from now. The game is woken as emscripten_sleep wakes it, so
// that a program that ends after the wait ends the page's run too.
EM_JS(void, AwaitPageFrame, (double earliest, double latest), {
    const start = performance.now();
    Asyncify.handleSleep(function(wakeUp) {
        runtimeKeepalivePush();
        const resume = function() {
            runtimeKeepalivePop();
            callUserCallback(wakeUp);
        };
        if (latest <= 0) {
            if (!Module.zfWake) {
                Module.zfWake = new MessageChannel();
            }
            Module.zfWake.port1.onmessage = resume;
            Module.zfWake.port2.postMessage(0);
            return;
        }
        let frame = 0;
        let timer = 0;
        const wake = function() {
            cancelAnimationFrame(frame);
            clearTimeout(timer);
            resume();
        };
        const onFrame = function() {
            if (performance.now() - start >= earliest) {
                wake();
            } else {
                frame = requestAnimationFrame(onFrame);
            }
        };
        frame = requestAnimationFrame(onFrame);
        timer = setTimeout(wake, latest);
    });
});
// clang-format on

}  // namespace

void SleepUntil(std::int64_t deadline) {
    constexpr double kNanosPerMilli = 1'000'000.0;
    constexpr double kHalfFrameMillis = static_cast<double>(kFrameNanos) / 2.0 / kNanosPerMilli;
    const double due = static_cast<double>(deadline - MonotonicNanos()) / kNanosPerMilli;
    AwaitPageFrame(due - kHalfFrameMillis, due + kHalfFrameMillis);
}

}  // namespace zf
