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

std::string PausedHint(const Controls& controls) {
    const std::vector<int>& pause = controls[Action::Pause].keys;
    const std::string resume =
        pause.empty() ? "" : Label({PhysicalPress::Kind::Key, pause.front()}) + ": RESUME  ";
    return resume + Label({PhysicalPress::Kind::Key, controls[Action::Back].keys.front()}) +
           ": END  F1: KEYS";
}

void ShowOverlay(Platform& platform, const World& world) {
    std::vector<OverlayLine> lines;
    if (world.shell.screen == ActiveScreen::Paused) {
        lines.push_back(Centred(platform, kPausedText, kPausedY));
        lines.push_back(Centred(platform, PausedHint(world.shell.controls), kHintY));
    }
    if (world.volume.noticeFrames > 0) {
        lines.push_back(Centred(platform, VolumeNotice(world.volume.volume), kNoticeY));
    }
    platform.SetOverlay(std::move(lines));
}

}  // namespace zf
