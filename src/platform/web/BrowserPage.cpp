// The page's side of the window build. The page defines Module.zfNotice,
// Module.zfOfferDownload, Module.zfReady, Module.zfFullScreen and Module.zfControlKey; each
// is called only when it is there, so the program also runs on emcc's plain page.

#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/PageOrigin.h"
#include "platform/web/PageKeys.h"

namespace zf {

namespace {

// Longer than any address a hall of fame is sent to.
constexpr int kMostOriginLength = 256;

// The bodies are JavaScript, which the C++ formatter would take apart.
// clang-format off
// IndexedDB is asynchronous both ways. The mount is read before the first file is opened;
// a browser that refuses storage (a private window, no quota) leaves the files in memory
// for this visit, and the player is told once.
EM_ASYNC_JS(void, MountPageStorage, (const char* home), {
    const path = UTF8ToString(home);
    // The page's saves menu exports and imports the files under it.
    Module.zfHome = path;
    const refuse = function() {
        if (Module.zfStorageRefused) {
            return;
        }
        Module.zfStorageRefused = true;
        if (Module.zfNotice) {
            Module.zfNotice("This browser keeps no files for this page: " +
                            "settings and high score will be lost when it closes.");
        }
    };
    Module.zfRefuseStorage = refuse;
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        refuse();
        return;
    }
    await new Promise(function(resolve) {
        FS.syncfs(
            true, function(error) {
                if (error) {
                    refuse();
                }
                resolve();
            });
    });
});

// Only where the page's storage was mounted and took the files: the headless runner under
// node keeps its files on the host's disk, and never waits for anything.
EM_JS(bool, PageStorageInUse, (), {
    return Module.zfRefuseStorage && !Module.zfStorageRefused;
});

// In a page, whether or not the browser took the storage: files it refused live in memory.
EM_JS(bool, PageStorageMounted, (), {
    return !!Module.zfRefuseStorage;
});

// One flush at a time: IndexedDB then holds either the files before a save or after it.
// The game never waits for one (a flush takes longer than a frame, and a game is saved every
// second of play): saves made while one runs share the one queued after it.
EM_JS(void, FlushPageStorage, (), {
    const kept = Module.zfKept || (Module.zfKept = {last: Promise.resolve(), queued: null});
    if (kept.queued) {
        return;
    }
    kept.queued = kept.last.then(function() {
        kept.queued = null;
        return new Promise(function(resolve) {
            FS.syncfs(
                false, function(error) {
                    if (error) {
                        Module.zfRefuseStorage();
                    }
                    resolve();
                });
        });
    });
    kept.last = kept.queued;
});

// Woken as emscripten_sleep wakes the game: the program ends right after it, and its end
// must end the page's run.
EM_JS(void, AwaitPageStorage, (), {
    Asyncify.handleSleep(function(wakeUp) {
        runtimeKeepalivePush();
        (Module.zfKept ? Module.zfKept.last : Promise.resolve()).then(function() {
            runtimeKeepalivePop();
            callUserCallback(wakeUp);
        });
    });
});

EM_JS(void, OfferPageDownload, (const char* path), {
    if (Module.zfOfferDownload) {
        Module.zfOfferDownload(UTF8ToString(path));
    }
});

EM_JS(void, CountPageFrame, (), {
    Module.zfFrames = (Module.zfFrames || 0) + 1;
    if (Module.zfFrames == 1 && Module.zfReady) {
        Module.zfReady();
    }
});

// The page shows its own element full screen, the picture together with the controls
// beside it; false on a page without one.
EM_JS(bool, AskPageElementFullScreen, (bool wanted), {
    if (!Module.zfFullScreen) {
        return false;
    }
    Module.zfFullScreen(wanted);
    return true;
});

// The page writes the game to kPageReplay and raises the flag (src/platform/web/replays.js).
EM_JS(bool, TakePageReplayFlag, (), {
    const waiting = !!Module.zfReplayWaiting;
    Module.zfReplayWaiting = false;
    return waiting;
});

// The keyboard event a touch control of the action sends from now on; a keyCode of 0 for
// none (src/platform/web/touch-controls.js).
EM_JS(void, SetPageControlKey, (const char* action, const char* key, const char* code,
                                int keyCode, int location), {
    if (Module.zfControlKey) {
        Module.zfControlKey(UTF8ToString(action), keyCode ? {key: UTF8ToString(key),
                                                             code: UTF8ToString(code),
                                                             keyCode: keyCode,
                                                             location: location} : null);
    }
});

// The origin into out (size bytes at most, the end included); its length in bytes, or -1
// when there is none: "null" is the origin of a page opened from a file.
EM_JS(int, PageOriginInto, (char* out, int size), {
    if (typeof location === "undefined" || !location.origin || location.origin === "null") {
        return -1;
    }
    stringToUTF8(location.origin, out, size);
    return lengthBytesUTF8(location.origin);
});
// clang-format on

constexpr const char* kPageReplay = "/tmp/zf-shared.zfr";

}  // namespace

void PrepareBrowserPage(const std::string& home) {
    MountPageStorage(home.c_str());
}

void KeepSavedFiles() {
    if (PageStorageInUse()) {
        FlushPageStorage();
    }
}

bool PageKeepsFiles() {
    return PageStorageMounted();
}

void FinishSavedFiles() {
    if (PageStorageInUse()) {
        AwaitPageStorage();
    }
}

void OfferDownload(const std::string& path) {
    OfferPageDownload(path.c_str());
}

void CountPresentedFrame() {
    CountPageFrame();
}

void AskPageFullScreen() {
    if (AskPageElementFullScreen(true)) {
        return;
    }
    EmscriptenFullscreenStrategy strategy{};
    strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_ASPECT;
    strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
    strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_NEAREST;
    emscripten_request_fullscreen_strategy("#canvas", EM_TRUE, &strategy);
}

void LeavePageFullScreen() {
    if (AskPageElementFullScreen(false)) {
        return;
    }
    if (PageIsFullScreen()) {
        emscripten_exit_fullscreen();
    }
}

bool PageIsFullScreen() {
    EmscriptenFullscreenChangeEvent state{};
    return emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS &&
           state.isFullscreen;
}

void YieldToPage(int milliseconds) {
    emscripten_sleep(static_cast<unsigned>(milliseconds));
}

std::string PageOrigin() {
    char origin[kMostOriginLength + 1] = {};
    const int length = PageOriginInto(origin, static_cast<int>(sizeof origin));
    if (length < 0 || length > kMostOriginLength) {
        return {};
    }
    return origin;
}

std::string TakePageReplay() {
    return TakePageReplayFlag() ? kPageReplay : std::string();
}

void ShowPageControls(const Controls& controls) {
    for (int index = 0; index < kActionCount; ++index) {
        const auto action = static_cast<Action>(index);
        const PageKey key = PageKeyOfAction(controls, action).value_or(PageKey{});
        SetPageControlKey(std::string(ActionName(action)).c_str(), key.key.c_str(),
                          key.code.c_str(), key.keyCode, key.location);
    }
}

}  // namespace zf
