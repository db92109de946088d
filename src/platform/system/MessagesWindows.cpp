#include <SDL.h>

#include <cstdio>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/system/WideText.h"

namespace zf {

namespace {

// zentaflorix.log beside zf.cfg, one line a message, CR LF like the game's other files.
// It may come before the shell has chosen its data directory (no sound is found first).
void AppendToLog(const std::string& line) {
    const std::string home = HomeDir();
    if (home.empty()) {
        return;
    }
    const std::string directory = PathInDir(home, "zentaflorix");
    CreateDir(directory);
    std::FILE* log = _wfopen(Widen(PathInDir(directory, "zentaflorix.log")).c_str(), L"ab");
    if (log != nullptr) {
        std::fprintf(log, "%s\r\n", line.c_str());
        std::fclose(log);
    }
}

}  // namespace

void ReportProblem(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    AppendToLog(line);
}

// Only the window build has its video running; the headless runner never shows a box.
void ReportFatal(const std::string& line) {
    ReportProblem(line);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zentaflorix", line.c_str(), nullptr);
    }
}

}  // namespace zf
