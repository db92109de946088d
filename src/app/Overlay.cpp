#include "app/Overlay.h"

#include <string>
#include <vector>

#include "app/VolumeKeys.h"
#include "shell/Screen.h"

namespace zf {

namespace {

constexpr float kPausedY = 96.0f;
constexpr float kHintY = 120.0f;
constexpr float kNoticeY = 148.0f;

OverlayLine Centred(const Platform& platform, const std::string& text, float y) {
    const float x = static_cast<float>(kCanvasWidth - platform.TextWidth(text)) / 2.0f;
    return OverlayLine{text, x, y};
}

}  // namespace

void ShowOverlay(Platform& platform, const World& world) {
    std::vector<OverlayLine> lines;
    if (world.shell.screen == ActiveScreen::Paused) {
        lines.push_back(Centred(platform, kPausedText, kPausedY));
        lines.push_back(Centred(platform, kPausedHint, kHintY));
    }
    if (world.volume.noticeFrames > 0) {
        lines.push_back(Centred(platform, VolumeNotice(world.volume.volume), kNoticeY));
    }
    platform.SetOverlay(std::move(lines));
}

}  // namespace zf
