// A 60 Hz display's vertical blank for software GL, which has none: loaded by SDL in place of
// libGL (SDL_OPENGL_LIBRARY), it passes every call through to libGL except glXSwapBuffers,
// which finishes the frame's drawing, waits for the next blank of an exact 60 Hz grid on the
// monotonic clock (1/60 s from 0) and only then puts the picture in the window. A frame
// whose drawing ends after a blank so waits for the one after, as on a real monitor, and
// what the window shows changes only at a blank.

#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

std::int64_t Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * kSecond + ts.tv_nsec;
}

// The first blank at or after `at`: blank k falls at k * 10^9 / 60 ns.
std::int64_t NextBlank(std::int64_t at) {
    const std::int64_t k = (at * 60 + kSecond - 1) / kSecond;
    return k * kSecond / 60;
}

void SleepUntil(std::int64_t at) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(at / kSecond);
    ts.tv_nsec = static_cast<long>(at % kSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

using SwapBuffers = void (*)(Display*, GLXDrawable);
using GetProcAddress = __GLXextFuncPtr (*)(const GLubyte*);

void* RealGL(const char* name) {
    static void* const gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    return dlsym(gl, name);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void glXSwapBuffers(Display* display,
                                                                      GLXDrawable drawable) {
    glFinish();
    SleepUntil(NextBlank(Now()));
    static const auto real = reinterpret_cast<SwapBuffers>(RealGL("glXSwapBuffers"));
    real(display, drawable);
}

// SDL asks for glXSwapBuffers by name through these as well.
extern "C" __attribute__((visibility("default"))) __GLXextFuncPtr glXGetProcAddressARB(
    const GLubyte* name) {
    if (std::strcmp(reinterpret_cast<const char*>(name), "glXSwapBuffers") == 0) {
        return reinterpret_cast<__GLXextFuncPtr>(&glXSwapBuffers);
    }
    static const auto real = reinterpret_cast<GetProcAddress>(RealGL("glXGetProcAddressARB"));
    return real(name);
}

extern "C" __attribute__((visibility("default"))) __GLXextFuncPtr glXGetProcAddress(
    const GLubyte* name) {
    return glXGetProcAddressARB(name);
}
