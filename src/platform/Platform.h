#pragma once
// The one interface the game is written against: display and drawing, images and
// pixel-exact collision, sound, polled input and random numbers. The window build and
// the headless build implement it with the same drawing code (see PlatformFactory.h).

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace zf {

// Small handles; a default-constructed handle refers to nothing.
struct Image {
    int id = -1;
    bool valid() const { return id >= 0; }
};
struct Sound {
    int id = -1;
    bool valid() const { return id >= 0; }
};
struct Channel {
    int id = -1;
    bool valid() const { return id >= 0; }
};

// Load flags of LoadImage / LoadAnimImage.
inline constexpr int kImageMasked = 1;    // pure black is transparent, nearest sampling
inline constexpr int kImageDefault = -1;  // masked, and smoothly filtered when scaled
inline constexpr int kImageTile = 2;      // masked, and laid edge to edge with its neighbours

// A block of device pixels, 4 bytes per pixel in R, G, B, A order, rows top to bottom.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Thrown to end the program at once with an exit status, saving nothing: the headless
// runner reaching its frame limit. main() turns it into the process exit code.
struct ProgramEnd {
    int status = 0;
};

// Thrown when the player or the desktop asks the program to end: the window's close
// button, or SIGTERM and SIGINT, which SDL turns into the same quit event.
struct QuitRequest {};

// A line of text shown over the picture, at a logical position.
struct OverlayLine {
    std::string text;
    float x = 0;
    float y = 0;
    bool operator==(const OverlayLine&) const = default;
};

// Where Rand stands: the seed its generator started from and the raw draws made since. The
// numbers Rand gives next follow from it alone, on every system.
struct RandomState {
    std::uint32_t seed = 0;
    std::uint64_t draws = 0;
    bool operator==(const RandomState&) const = default;
};

struct DisplaySize {
    int width = 0;
    int height = 0;
};

// The game's fatal error: the message goes to standard error and the program exits with
// status -1. Thrown by RuntimeError() so that tests can observe it.
class FatalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
[[noreturn]] inline void RuntimeError(const std::string& message) {
    throw FatalError(message);
}

class Platform {
  public:
    virtual ~Platform() = default;

    // Built-in files the loaders read from (name -> bytes); the bytes must outlive the platform.
    virtual void RegisterFile(const std::string& name, std::span<const std::uint8_t> bytes) = 0;

    // Display. A new display starts with white tint, alpha 1, no blending, line width 1.
    virtual void OpenDisplay(int width, int height, int depth, int refreshHz) = 0;
    virtual void CloseDisplay() = 0;
    virtual void SetLogicalCanvas(int width, int height) = 0;
    virtual void ClearScreen() = 0;
    virtual void FlipFrame() = 0;
    virtual void HideMouse() = 0;
    // The largest mode of the screen a display opens on, or none where there is no screen
    // to ask.
    virtual std::optional<DisplaySize> LargestDisplayMode() = 0;
    // The picture the window shows as its icon, now and on every display opened later:
    // the first frame of a loaded image.
    virtual void SetWindowIcon(Image image) = 0;
    // Whether the full-screen display has been made a window from outside the game since the
    // last ask: a browser leaves full screen on its own Escape key. Nothing else does.
    virtual bool FullScreenLeft() { return false; }

    // Images.
    virtual Image LoadImage(const std::string& name, int flags) = 0;
    virtual Image LoadAnimImage(const std::string& name, int cellWidth, int cellHeight,
                                int firstCell, int cellCount, int flags) = 0;
    virtual int ImageWidth(Image image) const = 0;
    virtual int ImageHeight(Image image) const = 0;
    virtual int ImageFrames(Image image) const = 0;
    // The decoded pixels of one frame (RGBA), as loaded, for tests and tools.
    virtual Pixmap ImagePixels(Image image, int frame) const = 0;

    // Drawing, in logical canvas coordinates, in the current tint and alpha.
    virtual void DrawImage(Image image, float x, float y, int frame) = 0;
    virtual void DrawImageRect(Image image, float x, float y, float width, float height,
                               int frame) = 0;
    virtual void SetTint(int r, int g, int b) = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual void SetBlendAlpha() = 0;
    virtual void SetLineWidth(float width) = 0;
    virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void DrawText(const std::string& text, float x, float y) = 0;
    virtual int TextWidth(const std::string& text) const = 0;

    // Pixel-exact: true when an opaque pixel of frame A at (xA, yA) covers one of frame B.
    virtual bool ImagesCollide(Image a, int xA, int yA, int frameA, Image b, int xB, int yB,
                               int frameB) const = 0;

    // Read back device pixels of the picture drawn so far, and write them out.
    virtual Pixmap GrabCanvas(int x, int y, int width, int height) = 0;
    // KeepPicture sets the picture drawn so far aside; RestorePicture puts it back, when the
    // display still has its size (otherwise the canvas turns black).
    virtual void KeepPicture() = 0;
    virtual void RestorePicture() = 0;
    virtual bool SavePNG(const Pixmap& pixmap, const std::string& fileName, int level) = 0;
    virtual bool SaveJPEG(const Pixmap& pixmap, const std::string& fileName, int quality) = 0;

    // Sound.
    virtual Sound LoadSound(const std::string& name, bool loop) = 0;
    virtual void PlaySound(Sound sound) = 0;
    virtual Channel AllocChannel() = 0;
    virtual void PlaySound(Sound sound, Channel channel) = 0;
    virtual void StopChannel(Channel channel) = 0;
    // Every voice, looping channels too, fades out at once.
    virtual void StopAllSounds() = 0;
    // The master volume, 0 to 1, scaling the whole mix.
    virtual void SetSoundLevel(float level) = 0;

    // Polled input. KeyHit/JoyHit return the presses since the previous ask and reset the count.
    // JoyHit(0) to JoyHit(2) are the first pad's buttons bound to Fire, in their order.
    virtual int KeyHit(Key key) = 0;
    virtual bool KeyDown(Key key) = 0;
    virtual void FlushKeys() = 0;
    virtual int JoyCount() = 0;
    virtual int JoyHit(int button) = 0;
    // Which keys and pad buttons give each key the game reads, from now on.
    virtual void SetControls(const Controls& controls) = 0;
    // From ListenForPress on, the next key or pad button pressed goes to TakeHeardPress
    // alone and presses nothing the game reads; TakeHeardPress ends the listening with it.
    virtual void ListenForPress() = 0;
    virtual std::optional<PhysicalPress> TakeHeardPress() = 0;
    virtual float JoyX() = 0;
    virtual float JoyY() = 0;
    // The presses of any key (the game's or not), joystick button, mouse button or touch
    // since the previous ask. Asking spends none of the presses KeyHit and JoyHit count.
    virtual int AnyHit() { return 0; }
    // The path of the file last dropped on the window (or handed over by the page) since
    // the previous ask; empty when none was.
    virtual std::string TakeDroppedFile() { return {}; }

    // The window. WindowLeft counts the times it lost the keyboard focus or was minimised
    // since the previous ask; its sound is muted for as long as it is away. WindowHidden: it
    // is minimised now. WaitWhileHidden draws nothing and sleeps on the window's events until
    // it is shown again.
    virtual int WindowLeft() = 0;
    virtual bool WindowHidden() = 0;
    virtual void WaitWhileHidden() = 0;
    // Lines drawn over every picture from the next flip on, white on a black outline, on top
    // of what the game drew and without changing it; empty: none.
    virtual void SetOverlay(std::vector<OverlayLine> lines) = 0;

    // Uniform integer from a to b inclusive, in either order.
    virtual int Rand(int a, int b) = 0;
    // Where Rand stands now, and putting it back there: a recorded game starts from the state
    // its generator had when it was played.
    virtual RandomState GetRandomState() const = 0;
    virtual void SetRandomState(RandomState state) = 0;
};

}  // namespace zf
