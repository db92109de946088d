/*
 * Answers a request for the window platform with a runtime error.
 */
#include "platform/PlatformFactory.h"

namespace zf {

std::unique_ptr<Platform> MakeWindowPlatform() {
    RuntimeError("the window build is not ready yet");
}

}  // namespace zf
