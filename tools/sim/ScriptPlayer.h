#pragma once
// Plays an input script into the headless platform as the frames go by.

#include <cstddef>
#include <utility>

#include "InputScript.h"
#include "platform/PlatformFactory.h"

namespace zf {

class ScriptPlayer {
  public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Delivers every event not yet delivered whose frame is at most `frame`, in script order:
    // called with 0 before the first flip and with each frame number right after its flip.
    void DeliverUpTo(HeadlessPlatform& platform, long frame);

  private:
    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace zf
