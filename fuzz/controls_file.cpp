// zf.keys holding any bytes at all: loading never fails, gives every action at most three
// keys and three buttons, no key or button to two actions and a key to each action the
// menus need, and the controls saved and read back are the ones that were loaded.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "PrivateDirectory.h"
#include "shell/ControlsFile.h"

namespace {

bool Sound(const zf::Controls& controls) {
    std::set<int> keys;
    std::set<int> buttons;
    for (int index = 0; index < zf::kActionCount; ++index) {
        const auto action = static_cast<zf::Action>(index);
        const zf::ActionBinding& binding = controls[action];
        if (binding.keys.size() > zf::kMostBindings || binding.buttons.size() > zf::kMostBindings ||
            (zf::NeedsAKey(action) && binding.keys.empty())) {
            return false;
        }
        for (const int key : binding.keys) {
            if (!keys.insert(key).second) {
                return false;
            }
        }
        for (const int button : binding.buttons) {
            if (!buttons.insert(button).second) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& directory = zf::fuzz::PrivateDirectory();
    zf::fuzz::WriteWholeFile(directory + "/zf.keys", data, size);
    const zf::Controls loaded = zf::LoadControls(directory);
    if (!Sound(loaded)) {
        std::abort();
    }
    zf::SaveControls(directory, loaded);
    if (!(zf::LoadControls(directory) == loaded)) {
        std::abort();
    }
    return 0;
}
