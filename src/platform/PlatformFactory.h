#pragma once
// The two platforms: the window build over SDL's hardware renderer, and the headless
// build over SDL's software renderer with a virtual clock and scripted input.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zf {

// The renderer the window draws with: "/gl" asks for OpenGL, "/dx" for Direct3D, which
// only Windows has (elsewhere it is OpenGL too).
enum class WindowRenderer { OpenGL, Direct3D };

// The window build. Fails with FatalError("...") when no display can be opened.
std::unique_ptr<Platform> MakeWindowPlatform(WindowRenderer renderer = WindowRenderer::OpenGL);

// What a headless run reads of the picture, which decides how much of it is made. Play never
// reads it: a run that reads nothing draws nothing, and only its pixels differ (collisions,
// sounds, files and every traced variable stay the same), many times faster.
struct PictureReads {
    // GrabCanvas, as a screenshot does.
    bool canvas = true;
    // The frames whose presented picture PresentedCanvas returns; each kept costs a copy.
    // Empty: none.
    std::function<bool(long frame)> presentedAt = [](long) { return true; };

    bool Any() const { return canvas || presentedAt; }
};

class HeadlessPlatform : public Platform {
  public:
    // Scripted input, delivered as the player would: a press counts one hit and is not
    // held; a key down counts one hit and is held until its key up. By the key the game
    // reads, whatever key is bound to it:
    virtual void PressKey(Key key) = 0;
    virtual void HoldKey(Key key) = 0;
    virtual void ReleaseKey(Key key) = 0;
    // or by a physical key's code (Controls.h), through the bindings as in the window.
    virtual void PressKeyCode(int code) = 0;
    virtual void HoldKeyCode(int code) = 0;
    virtual void ReleaseKeyCode(int code) = 0;
    // The first joystick exists from the first of these calls on. A button is a game
    // controller's (0 to 2 are A, B and X), pressed and let go, through the bindings.
    virtual void SetJoyAxes(float x, float y) = 0;
    virtual void PressJoyButton(int button) = 0;
    // The window loses the keyboard focus, as when the player clicks another one.
    virtual void LoseFocus() = 0;
    // A file dropped on the window.
    virtual void DropFile(const std::string& path) = 0;

    // Set before the program starts; by default every picture is drawn and kept. Reading
    // what a run said it would not read throws std::logic_error.
    virtual void SetPictureReads(PictureReads reads) = 0;

    // Called right after every FlipFrame with the number of frames presented so far
    // (1 after the first flip). It may throw ProgramEnd to stop the program.
    virtual void SetAfterFlip(std::function<void(long frame)> hook) = 0;
    virtual long FramesPresented() const = 0;

    // Names of the sounds started since the last call, in order; a stopped channel
    // shows as "stop:" + the name of the sound it held.
    virtual std::vector<std::string> TakeSoundLog() = 0;

    // The picture as presented by the last FlipFrame, reduced to the canvas size the
    // platform was made with.
    virtual Pixmap PresentedCanvas() const = 0;
    // The size of the display as opened (device pixels) and whether it is full screen.
    virtual int DisplayWidth() const = 0;
    virtual int DisplayHeight() const = 0;
    virtual bool DisplayFullScreen() const = 0;
};

// canvasWidth by canvasHeight: the logical canvas PresentedCanvas reduces the picture to.
std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(std::uint32_t seed, int canvasWidth,
                                                       int canvasHeight);

}  // namespace zf
