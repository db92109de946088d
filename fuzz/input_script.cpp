// Any text as the headless runner's input script: either a clear error naming the line and
// no events, or events in frame order that the runner can deliver as they are: keys and pad
// buttons that have names.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "InputScript.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zf::InputScript script =
        zf::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script.error.empty()) {
        Check(script.error.rfind("line ", 0) == 0);
        Check(script.events.empty());
        return 0;
    }
    long previous = 0;
    for (const zf::InputEvent& event : script.events) {
        Check(event.frame >= previous);
        previous = event.frame;
        if (event.action == zf::InputAction::Press || event.action == zf::InputAction::Down ||
            event.action == zf::InputAction::Up) {
            Check(!zf::KeyName(event.keyCode).empty());
        }
        if (event.action == zf::InputAction::JoyAxis) {
            Check(std::fabs(event.x) <= 1.0f && std::fabs(event.y) <= 1.0f);
        }
        if (event.action == zf::InputAction::JoyButton) {
            Check(!zf::PadButtonName(event.button).empty());
        }
    }
    return 0;
}
