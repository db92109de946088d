#pragma once
// What the window build owes the page it runs in, when it runs in a browser: the page's
// storage, its downloads, its frame count and its touch controls. A desktop build has no
// page, and each of these does nothing there.

#include <string>

#include "platform/Controls.h"

namespace zf {

#ifdef __EMSCRIPTEN__
// Before anything is read: the home directory (the data directory inside it) is the page's
// storage, read in full. Keys need nothing: SDL takes them from the whole browser window
// unless told otherwise, so they work without a click on the picture.
void PrepareBrowserPage(const std::string& home);
// A file has been saved: it goes to the page's storage now, while the game moves on.
void KeepSavedFiles();
// The program ends: every file saved is in the page's storage before it does.
void FinishSavedFiles();
// Whether the page's storage holds the files, kept by KeepSavedFiles: a saved file then needs
// no fsync of its own. Not so for the runner under node, which writes the host's disk.
bool PageKeepsFiles();
// A screenshot has been written: the page offers it as a download.
void OfferDownload(const std::string& path);
// A picture has been presented: the page counts it, and learns of the first.
void CountPresentedFrame();
// Full screen in a browser is the page's element that holds the picture and the controls
// beside it (on emcc's plain page, the canvas alone), the picture scaled with its shape
// kept and its size (the backing store) unchanged. The browser allows it only in answer to
// the player, so it comes with the next key, click or tap when it must wait.
void AskPageFullScreen();
void LeavePageFullScreen();
bool PageIsFullScreen();
// Gives the page its thread for that long: a game that waits in a browser must let the
// page run, or the tab freezes (SDL's own waits spin there).
void YieldToPage(int milliseconds);
// A recorded game the page has handed over (a file chosen, dropped on the page, or carried
// in its address), as the path of its copy in the page's memory; empty when none is waiting.
std::string TakePageReplay();
// The player's controls are these from now on: each of the page's touch controls presses the
// first key bound to its action.
void ShowPageControls(const Controls& controls);
#else
inline void PrepareBrowserPage(const std::string&) {}
inline void KeepSavedFiles() {}
inline void FinishSavedFiles() {}
inline bool PageKeepsFiles() {
    return false;
}
inline void OfferDownload(const std::string&) {}
inline void CountPresentedFrame() {}
inline std::string TakePageReplay() {
    return {};
}
inline void ShowPageControls(const Controls&) {}
#endif

}  // namespace zf
