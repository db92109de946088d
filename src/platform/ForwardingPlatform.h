/*
 * Passes each call it overrides straight to the platform it was built around, arguments unchanged,
 * and returns that platform's answer. It keeps no display, image, sound, input or random state of
 * its own, so that state lives in the wrapped object and is shared with whoever else calls it. A
 * subclass overrides a call to change it and goes through real_ for the original behaviour.
 */
#pragma once
// A platform that hands every call to another one, so that a wrapper replaces only the few
// calls it is about: a benchmark's timer, or the recording and playing back of a game's input.

#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace zf {

class ForwardingPlatform : public Platform {
  public:
    // The platform is borrowed, not owned, so it must outlive this object. A wrapper is itself a
    // Platform, so one of another class can be built around it and a call then passes through
    // both.
    explicit ForwardingPlatform(Platform& real) : real_(real) {}

    // Only the span travels on; the bytes are not copied here, so the caller still has to keep
    // them alive for as long as the real platform.
    void RegisterFile(const std::string& name, std::span<const std::uint8_t> bytes) override {
        real_.RegisterFile(name, bytes);
    }
    void OpenDisplay(int width, int height, int depth, int refreshHz) override {
        real_.OpenDisplay(width, height, depth, refreshHz);
    }
    void CloseDisplay() override { real_.CloseDisplay(); }
    void SetLogicalCanvas(int width, int height) override { real_.SetLogicalCanvas(width, height); }
    void ClearScreen() override { real_.ClearScreen(); }
    void FlipFrame() override { real_.FlipFrame(); }
    void HideMouse() override { real_.HideMouse(); }
    std::optional<DisplaySize> LargestDisplayMode() override { return real_.LargestDisplayMode(); }
    void SetWindowIcon(Image image) override { real_.SetWindowIcon(image); }

    // The handle comes from the real platform and is returned as it is, so it means the same thing
    // whether it is used through the wrapper or directly on real_.
    Image LoadImage(const std::string& name, int flags) override {
        return real_.LoadImage(name, flags);
    }
    Image LoadAnimImage(const std::string& name, int cellWidth, int cellHeight, int firstCell,
                        int cellCount, int flags) override {
        return real_.LoadAnimImage(name, cellWidth, cellHeight, firstCell, cellCount, flags);
    }
    int ImageWidth(Image image) const override { return real_.ImageWidth(image); }
    int ImageHeight(Image image) const override { return real_.ImageHeight(image); }
    int ImageFrames(Image image) const override { return real_.ImageFrames(image); }
    Pixmap ImagePixels(Image image, int frame) const override {
        return real_.ImagePixels(image, frame);
    }

    void DrawImage(Image image, float x, float y, int frame) override {
        real_.DrawImage(image, x, y, frame);
    }
    void DrawImageRect(Image image, float x, float y, float width, float height,
                       int frame) override {
        real_.DrawImageRect(image, x, y, width, height, frame);
    }
    // Tint, alpha, blending and line width are set on the real platform. A subclass that draws
    // something of its own through real_ must put them back, or the game's next drawing uses them.
    void SetTint(int r, int g, int b) override { real_.SetTint(r, g, b); }
    void SetAlpha(float alpha) override { real_.SetAlpha(alpha); }
    void SetBlendAlpha() override { real_.SetBlendAlpha(); }
    void SetLineWidth(float width) override { real_.SetLineWidth(width); }
    void DrawLine(float x1, float y1, float x2, float y2) override {
        real_.DrawLine(x1, y1, x2, y2);
    }
    void DrawText(const std::string& text, float x, float y) override {
        real_.DrawText(text, x, y);
    }
    int TextWidth(const std::string& text) const override { return real_.TextWidth(text); }

    bool ImagesCollide(Image a, int xA, int yA, int frameA, Image b, int xB, int yB,
                       int frameB) const override {
        return real_.ImagesCollide(a, xA, yA, frameA, b, xB, yB, frameB);
    }

    Pixmap GrabCanvas(int x, int y, int width, int height) override {
        return real_.GrabCanvas(x, y, width, height);
    }
    bool SavePNG(const Pixmap& pixmap, const std::string& fileName, int level) override {
        return real_.SavePNG(pixmap, fileName, level);
    }
    bool SaveJPEG(const Pixmap& pixmap, const std::string& fileName, int quality) override {
        return real_.SaveJPEG(pixmap, fileName, quality);
    }

    Sound LoadSound(const std::string& name, bool loop) override {
        return real_.LoadSound(name, loop);
    }
    // PlaySound has two overloads. A subclass that declares just one hides the other for calls
    // made through the subclass type, though not for calls through Platform.
    void PlaySound(Sound sound) override { real_.PlaySound(sound); }
    Channel AllocChannel() override { return real_.AllocChannel(); }
    void PlaySound(Sound sound, Channel channel) override { real_.PlaySound(sound, channel); }
    void StopChannel(Channel channel) override { real_.StopChannel(channel); }
    void StopAllSounds() override { real_.StopAllSounds(); }
    void SetSoundLevel(float level) override { real_.SetSoundLevel(level); }

    // Asking resets the count in the real platform, so a subclass that asks real_ for its own
    // purposes takes those presses away from the game. The same goes for JoyHit and WindowLeft.
    int KeyHit(Key key) override { return real_.KeyHit(key); }
    bool KeyDown(Key key) override { return real_.KeyDown(key); }
    void FlushKeys() override { real_.FlushKeys(); }
    int JoyCount() override { return real_.JoyCount(); }
    int JoyHit(int button) override { return real_.JoyHit(button); }
    float JoyX() override { return real_.JoyX(); }
    float JoyY() override { return real_.JoyY(); }
    int WindowLeft() override { return real_.WindowLeft(); }
    bool WindowHidden() override { return real_.WindowHidden(); }
    void WaitWhileHidden() override { real_.WaitWhileHidden(); }
    void SetOverlay(std::vector<OverlayLine> lines) override { real_.SetOverlay(std::move(lines)); }

    // An extra draw made by a subclass moves the real generator on and shifts the numbers the game
    // gets afterwards. These three calls must keep reaching the same generator, or a saved state
    // no longer matches what Rand gives.
    int Rand(int a, int b) override { return real_.Rand(a, b); }
    RandomState GetRandomState() const override { return real_.GetRandomState(); }
    void SetRandomState(RandomState state) override { real_.SetRandomState(state); }

  protected:
    Platform& real_;
};

}  // namespace zf
