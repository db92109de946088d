#pragma once
// A platform whose drawing does nothing: everything the game's rules depend on (images and
// their collision masks, Rand, input, sounds) goes to a real headless platform, so a frame
// run on it costs what the game's update costs, without the picture.

#include "platform/ForwardingPlatform.h"

namespace zf::bench {

class NullDrawPlatform final : public zf::ForwardingPlatform {
  public:
    using ForwardingPlatform::ForwardingPlatform;

    void ClearScreen() override {}
    void FlipFrame() override {}
    void DrawImage(Image, float, float, int) override {}
    void DrawImageRect(Image, float, float, float, float, int) override {}
    void SetTint(int, int, int) override {}
    void SetAlpha(float) override {}
    void DrawLine(float, float, float, float) override {}
    void DrawText(const std::string&, float, float) override {}
};

}  // namespace zf::bench
