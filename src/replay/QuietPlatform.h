#pragma once
// A platform that can be told to keep quiet: then nothing is drawn or presented and no sound
// is started, while everything play's outcome depends on (input, Rand, collision, the
// saucer's channel) goes on as before. A replay runs through it to jump or to play faster
// than the picture can follow.

#include "platform/ForwardingPlatform.h"

namespace zf {

class QuietPlatform final : public ForwardingPlatform {
  public:
    using ForwardingPlatform::ForwardingPlatform;

    void SetQuiet(bool quiet) { quiet_ = quiet; }
    bool Quiet() const { return quiet_; }

    void ClearScreen() override {
        if (!quiet_) {
            real_.ClearScreen();
        }
    }
    void FlipFrame() override {
        if (!quiet_) {
            real_.FlipFrame();
        }
    }
    void DrawImage(Image image, float x, float y, int frame) override {
        if (!quiet_) {
            real_.DrawImage(image, x, y, frame);
        }
    }
    void DrawImageRect(Image image, float x, float y, float width, float height,
                       int frame) override {
        if (!quiet_) {
            real_.DrawImageRect(image, x, y, width, height, frame);
        }
    }
    void DrawLine(float x1, float y1, float x2, float y2) override {
        if (!quiet_) {
            real_.DrawLine(x1, y1, x2, y2);
        }
    }
    void DrawText(const std::string& text, float x, float y) override {
        if (!quiet_) {
            real_.DrawText(text, x, y);
        }
    }
    // The saucer's loop is started on its channel even while quiet, and stopped likewise,
    // so that what is heard afterwards matches the game.
    void PlaySound(Sound sound) override {
        if (!quiet_) {
            real_.PlaySound(sound);
        }
    }
    using ForwardingPlatform::PlaySound;

  private:
    bool quiet_ = false;
};

}  // namespace zf
