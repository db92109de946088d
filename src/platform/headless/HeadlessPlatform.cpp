// The headless platform: the shared drawing code on SDL's software renderer over a plain
// surface (no window, no video driver), a virtual frame clock, scripted input, and sounds
// recorded by name instead of played.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/PlatformFactory.h"
#include "platform/services/PlatformServices.h"

namespace zf {

namespace {

// Nothing is played here, so no device supplies a rate; SoundRate answers with this constant
// instead.
inline constexpr int kNominalSoundRate = 44100;

// Input, display and sound calls act on plain state, and time moves only in FlipFrame.
// SetPictureReads decides how much drawing is done: with no reads asked for, the drawing overrides
// return at once and only the frame count and the hook go on.
class HeadlessPlatformImpl final : public PlatformServices<HeadlessPlatform> {
  public:
    // A canvas size below 1 becomes 1, so presented_ has at least one pixel. columns_ and rows_
    // take their lengths from presented_, which works because presented_ is declared before them
    // and members are initialised in declaration order.
    HeadlessPlatformImpl(std::uint32_t seed, int canvasWidth, int canvasHeight)
        : PlatformServices(seed),
          presented_{std::max(1, canvasWidth), std::max(1, canvasHeight), {}},
          columns_(static_cast<std::size_t>(presented_.width)),
          rows_(static_cast<std::size_t>(presented_.height)) {
        // Four bytes a pixel; the size is set once and KeepPresentedPicture writes into the same
        // buffer from then on.
        presented_.rgba.resize(static_cast<std::size_t>(presented_.width) *
                               static_cast<std::size_t>(presented_.height) * 4);
        // frames_ and presentedFrame_ both start at 0, so PresentedCanvas answers before the first
        // flip; this call gives it a filled picture to return.
        KeepPresentedPicture();
    }

    // Sizes below 1 are raised to 1. The last parameter is ignored, and a depth other than 0 is
    // only remembered as full screen for DisplayFullScreen.
    void OpenDisplay(int width, int height, int depth, int) override {
        CloseDisplay();
        width = std::max(1, width);
        height = std::max(1, height);
        if (!canvas_.Reopen(width, height)) {
            RuntimeError(std::string("cannot open a display: ") + SDL_GetError());
        }
        fullScreen_ = depth != 0;
    }

    // The canvas stays: a display opened again at its size goes on with its picture.
    void CloseDisplay() override {}

    // The overlay is on the canvas only while the picture is kept, so the next frame draws on a
    // canvas without it. The counter rises before the hook runs, so inside the hook
    // FramesPresented and PresentedCanvas already speak of the frame just shown.
    void FlipFrame() override {
        if (reads_.Any()) {
            PutOnOverlay();
            // frames_ still counts the finished flips, so this frame is frames_ + 1: on the first
            // flip presentedAt is asked about frame 1. An empty presentedAt keeps no picture.
            if (reads_.presentedAt && reads_.presentedAt(frames_ + 1)) {
                KeepPresentedPicture();
                presentedFrame_ = frames_ + 1;
            }
            TakeOffOverlay();
        }
        ++frames_;
        if (afterFlip_) {
            afterFlip_(frames_);
        }
    }
    // Drawing, when nothing reads the picture, is left undone.
    void ClearScreen() override {
        // The same test guards each drawing call below. Drawing skipped here is not made up later,
        // so reads must be set before the frame whose picture is wanted is drawn.
        if (reads_.Any()) {
            PlatformServices::ClearScreen();
        }
    }
    void DrawImage(Image image, float x, float y, int frame) override {
        if (reads_.Any()) {
            PlatformServices::DrawImage(image, x, y, frame);
        }
    }
    void DrawImageRect(Image image, float x, float y, float width, float height,
                       int frame) override {
        if (reads_.Any()) {
            PlatformServices::DrawImageRect(image, x, y, width, height, frame);
        }
    }
    void DrawLine(float x1, float y1, float x2, float y2) override {
        if (reads_.Any()) {
            PlatformServices::DrawLine(x1, y1, x2, y2);
        }
    }
    void DrawText(const std::string& text, float x, float y) override {
        if (reads_.Any()) {
            PlatformServices::DrawText(text, x, y);
        }
    }
    Pixmap GrabCanvas(int x, int y, int width, int height) override {
        // This asks for the canvas read itself, not just any read: Any() may hold for another
        // kind, and a grab is still refused. Throwing shows a wrongly set run at once, where a
        // stale picture would pass unnoticed.
        if (!reads_.canvas) {
            throw std::logic_error("the picture was read, but the run was set not to read it");
        }
        return PlatformServices::GrabCanvas(x, y, width, height);
    }

    void HideMouse() override {}
    std::optional<DisplaySize> LargestDisplayMode() override { return std::nullopt; }
    void SetWindowIcon(Image) override {}

    void PlaySound(Sound sound) override {
        if (const StoredSound* stored = sounds_.Find(sound)) {
            log_.push_back(stored->name);
        }
    }
    // The channel remembers the sound so that StopChannel can log its name later. A sound that is
    // not found is neither logged nor held, and starting one sound over another logs no stop.
    void PlaySound(Sound sound, Channel channel) override {
        if (const StoredSound* stored = sounds_.Find(sound)) {
            log_.push_back(stored->name);
            sounds_.Hold(channel, sound);
        }
    }
    // Release gives back what the channel held; when that is no stored sound, nothing is logged.
    void StopChannel(Channel channel) override {
        if (const StoredSound* stored = sounds_.Find(sounds_.Release(channel))) {
            log_.push_back("stop:" + stored->name);
        }
    }

    void StopAllSounds() override {
        // Find is used without a null check here: PlaySound holds a sound on a channel only after
        // finding it.
        for (const Sound sound : sounds_.ReleaseAll()) {
            log_.push_back("stop:" + sounds_.Find(sound)->name);
        }
    }
    void SetSoundLevel(float) override {}

    // Reading clears the count: after two LoseFocus calls the first read gives 2 and the next
    // gives 0.
    int WindowLeft() override { return std::exchange(left_, 0); }
    bool WindowHidden() override { return false; }
    void WaitWhileHidden() override {}
    void LoseFocus() override { ++left_; }
    void DropFile(const std::string& path) override { dropped_ = path; }

    int JoyCount() override { return joystick_ ? 1 : 0; }
    float JoyX() override { return joyX_; }
    float JoyY() override { return joyY_; }

    // Down and up in one call, so a scripted tap leaves no key held; HoldKey and ReleaseKey are
    // the pair for a press that lasts over frames.
    void PressKey(Key key) override {
        input_.Press(key);
        input_.Release(key);
    }
    void HoldKey(Key key) override { input_.Press(key); }
    void ReleaseKey(Key key) override { input_.Release(key); }
    // The first axes or button press plugs the joystick in, and JoyCount stays 1 from then on.
    // Axes are limited to -1..1, so 1.5 is read back as 1.
    void SetJoyAxes(float x, float y) override {
        joystick_ = true;
        joyX_ = std::clamp(x, -1.0f, 1.0f);
        joyY_ = std::clamp(y, -1.0f, 1.0f);
    }
    void PressKeyCode(int code) override {
        input_.PressKeyCode(code);
        input_.ReleaseKeyCode(code);
    }
    void HoldKeyCode(int code) override { input_.PressKeyCode(code); }
    void ReleaseKeyCode(int code) override { input_.ReleaseKeyCode(code); }
    void PressJoyButton(int button) override {
        joystick_ = true;
        const PhysicalPress press{PhysicalPress::Kind::Button, button};
        input_.PressPhysical(press);
        input_.ReleasePhysical(press);
    }

    void SetPictureReads(PictureReads reads) override { reads_ = std::move(reads); }

    void SetAfterFlip(std::function<void(long frame)> hook) override {
        afterFlip_ = std::move(hook);
    }
    long FramesPresented() const override { return frames_; }
    // Hands over the entries gathered since the last call and leaves the log empty, so each entry
    // is returned once.
    std::vector<std::string> TakeSoundLog() override { return std::exchange(log_, {}); }
    Pixmap PresentedCanvas() const override {
        // presented_ may still hold an older frame when presentedAt declined the latest one;
        // comparing the numbers keeps that old picture from being taken for the current one.
        if (presentedFrame_ != frames_) {
            throw std::logic_error("the presented picture of frame " + std::to_string(frames_) +
                                   " was read, but the run was set not to keep it");
        }
        return presented_;
    }
    // 0 until a display is opened. CloseDisplay leaves the canvas open, so the last size is still
    // reported after it.
    int DisplayWidth() const override { return canvas_.IsOpen() ? canvas_.Width() : 0; }
    int DisplayHeight() const override { return canvas_.IsOpen() ? canvas_.Height() : 0; }
    bool DisplayFullScreen() const override { return fullScreen_; }

  private:
    void PumpEvents() override {}
    int SoundRate() const override { return kNominalSoundRate; }

    // The logical canvas, each pixel sampled at its centre on the device.
    // Runs on every headless frame, so the sample positions are worked out once per row
    // and column and the picture's buffer is reused.
    void KeepPresentedPicture() {
        const SDL_Surface* surface = canvas_.Picture();
        if (surface == nullptr) {
            FillBlack();
            return;
        }
        std::vector<int>& columns = columns_;
        int width = 0;
        // At a scale of 2, canvas column 3 reads device column floor(3.5 * 2) = 7. The loop ends
        // at the first column past the surface, leaving width as the number of columns that can be
        // read.
        for (; width < presented_.width; ++width) {
            columns[static_cast<std::size_t>(width)] =
                static_cast<int>(std::floor((static_cast<float>(width) + 0.5f) * canvas_.ScaleX()));
            if (columns[static_cast<std::size_t>(width)] >= surface->w) {
                break;
            }
        }
        std::vector<int>& rows = rows_;
        int height = 0;
        for (; height < presented_.height; ++height) {
            rows[static_cast<std::size_t>(height)] = static_cast<int>(
                std::floor((static_cast<float>(height) + 0.5f) * canvas_.ScaleY()));
            if (rows[static_cast<std::size_t>(height)] >= surface->h) {
                break;
            }
        }
        // Only a display too small for the canvas leaves pixels unsampled: they read black.
        if (width < presented_.width || height < presented_.height) {
            FillBlack();
        }
        for (int y = 0; y < height; ++y) {
            // The pitch counts bytes and may exceed the width times four, so the row is found with
            // a byte pointer and only then read as 32-bit pixels.
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(rows[static_cast<std::size_t>(y)]) * surface->pitch);
            auto* out = &presented_.rgba[static_cast<std::size_t>(y) *
                                         static_cast<std::size_t>(presented_.width) * 4];
            for (int x = 0; x < width; ++x, out += 4) {
                // Red, green and blue are taken from the top down: 0xFF204060 becomes 0x20, 0x40,
                // 0x60. The surface's own alpha is ignored and the picture is always opaque.
                const Uint32 argb = row[columns[static_cast<std::size_t>(x)]];
                out[0] = static_cast<std::uint8_t>(argb >> 16);
                out[1] = static_cast<std::uint8_t>(argb >> 8);
                out[2] = static_cast<std::uint8_t>(argb);
                out[3] = 255;
            }
        }
    }

    void FillBlack() {
        std::fill(presented_.rgba.begin(), presented_.rgba.end(), 0);
        // Alpha is every fourth byte from index 3, so this makes the zeroed pixels opaque black
        // instead of transparent.
        for (std::size_t i = 3; i < presented_.rgba.size(); i += 4) {
            presented_.rgba[i] = 255;
        }
    }

    bool fullScreen_ = false;
    long frames_ = 0;
    PictureReads reads_;
    long presentedFrame_ = 0;  // the frame presented_ holds
    int left_ = 0;
    std::function<void(long)> afterFlip_;
    std::vector<std::string> log_;
    Pixmap presented_;
    std::vector<int> columns_;  // the device column and row each canvas pixel is read from
    std::vector<int> rows_;
    bool joystick_ = false;
    float joyX_ = 0.0f;
    float joyY_ = 0.0f;
};

}  // namespace

// The class stays private to this file; callers hold it through the HeadlessPlatform interface and
// own it.
std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(std::uint32_t seed, int canvasWidth,
                                                       int canvasHeight) {
    return std::make_unique<HeadlessPlatformImpl>(seed, canvasWidth, canvasHeight);
}

}  // namespace zf
