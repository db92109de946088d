// zentaflorix-sim: the whole game on the headless platform, driven by a script, with a
// trace of every presented frame.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "InputScript.h"
#include "PictureUse.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "VerifyReplay.h"
#include "app/MasterLoop.h"
#include "platform/Files.h"
#include "platform/PlatformFactory.h"
#include "replay/CalendarDate.h"
#include "replay/DemoGame.h"
#include "shell/ControlsFile.h"

namespace {

constexpr const char* kUsage =
    "usage: zentaflorix-sim [--frames N] [--seed S] [--daily YYYY-MM-DD] [--input FILE]\n"
    "                       [--record FILE] [--trace FILE] [--trace-lists]\n"
    "                       [--png-at F1,F2,...] [--png-dir DIR] [-- PROGRAM-ARGS...]\n"
    "       zentaflorix-sim --replay FILE [--trace FILE] [--trace-lists]\n"
    "                       [--png-at F1,F2,...] [--png-dir DIR] [-- PROGRAM-ARGS...]\n"
    "Runs the game headless until N frames were presented (exit 0) or the game ends\n"
    "(its own exit status). Without --frames it runs until the game ends.\n"
    "--record FILE writes the first game of the run to FILE as a recorded game, as it is\n"
    "played; later games of the run are not recorded.\n"
    "--daily YYYY-MM-DD starts that date's daily game from the title screen, as F3 does\n"
    "there on that day (the script's frames count from the start of the run), and F3 plays\n"
    "that date's daily game again later in the run.\n"
    "--replay FILE plays a recorded game as fast as it can, checks its state once a second\n"
    "and its final score, and prints one line: \"verified\" (exit 0), or the first frame\n"
    "that differs and why (exit 1).\n";

// Differs from 1, which main returns for an error during the run or a trace that could not be
// stored.
constexpr int kUsageError = 2;

// An empty string means the option was not given, except for pngDir, which starts as the current
// directory. A trace of "-" stands for standard output.
struct SimOptions {
    long frames = 0;  // 0: no limit
    std::uint32_t seed = 1;
    std::optional<zf::CalendarDate> daily;
    std::string input;
    std::string record;
    std::string replay;
    std::string trace;
    bool traceLists = false;
    std::vector<long> pngAt;
    std::string pngDir = ".";
    std::vector<std::string> programArgs;
};

// Succeeds only when the number fills the whole text: "12x" stops early, while " 12" and "+12" are
// not taken by from_chars at all. Values out of range for T fail too, so 4294967296 is refused as
// a seed.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// "60,120" gives 60 and 120. "60,,120" fails on its empty item, but "60," passes, because getline
// yields no item after a final comma. Frames are appended, so a second --png-at adds to the first.
bool ParseFrameList(const std::string& text, std::vector<long>& frames) {
    std::istringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');) {
        long frame = 0;
        if (!ParseNumber(item, frame) || frame < 1) {
            return false;
        }
        frames.push_back(frame);
    }
    return !frames.empty();
}

// The options, or an error text.
std::string ParseOptions(const std::vector<std::string>& args, SimOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // The first "--" ends the runner's own options; what follows is copied to the game
            // unread, even if it looks like one of them.
            options.programArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       args.end());
            return {};
        }
        if (arg == "--trace-lists") {
            options.traceLists = true;
            continue;
        }
        const bool takesValue = arg == "--frames" || arg == "--seed" || arg == "--input" ||
                                arg == "--record" || arg == "--replay" || arg == "--trace" ||
                                arg == "--png-at" || arg == "--png-dir" || arg == "--daily";
        if (!takesValue) {
            return "unknown argument \"" + arg + "\"";
        }
        if (i + 1 >= args.size()) {
            return arg + " needs a value";
        }
        // Steps past the value so that the loop does not read it as an option. It is taken
        // whatever it looks like: "--input --trace" names a file called "--trace".
        const std::string& value = args[++i];
        if (arg == "--frames" && (!ParseNumber(value, options.frames) || options.frames < 1)) {
            return "--frames takes a number of frames of 1 or more";
        }
        if (arg == "--seed" && !ParseNumber(value, options.seed)) {
            return "--seed takes a number from 0 to 4294967295";
        }
        // The assignment inside the condition is intended: it stores the parsed date and tests in
        // one go whether there is one.
        if (arg == "--daily" && !(options.daily = zf::ParseCalendarDate(value))) {
            return "--daily takes a date as YYYY-MM-DD, a day of the calendar";
        }
        if (arg == "--png-at" && !ParseFrameList(value, options.pngAt)) {
            return "--png-at takes frame numbers of 1 or more, separated by commas";
        }
        if (arg == "--input") {
            options.input = value;
        } else if (arg == "--record") {
            options.record = value;
        } else if (arg == "--replay") {
            options.replay = value;
        } else if (arg == "--trace") {
            options.trace = value;
        } else if (arg == "--png-dir") {
            options.pngDir = value;
        }
    }
    // A frames value of 0 can only mean that --frames was absent, since the check above refuses
    // anything below 1.
    const bool playsScript = options.frames > 0 || !options.input.empty() ||
                             !options.record.empty() || options.daily.has_value();
    if (!options.replay.empty() && playsScript) {
        return "--replay plays the whole recorded game: it takes no --frames, --input, --record "
               "or --daily";
    }
    return {};
}

// Fails only when the file cannot be opened; an empty file gives an empty text and true. Binary
// mode keeps line endings as they are in the file.
bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// F3 on the first title frame, as the player presses it in the window: the frames of the
// daily game follow the title's first one.
void PressDailyKey(zf::InputScript& script) {
    zf::InputEvent press;
    press.frame = 1;
    press.keyCode = zf::kF3KeyCode;
    // Events are kept by frame, so the press goes in after those of frames 0 and 1 and before the
    // first later one. With events at frames 0, 1 and 5 it lands between 1 and 5; with none after
    // frame 1 it is appended.
    const auto at = std::find_if(script.events.begin(), script.events.end(),
                                 [](const zf::InputEvent& event) { return event.frame > 1; });
    script.events.insert(at, press);
}

std::string PngName(const std::filesystem::path& directory, long frame) {
    char name[32];
    // Frame 42 gives frame-000042.png. Longer numbers simply widen the name, and even the 19
    // digits of a 64-bit long fit the buffer.
    std::snprintf(name, sizeof name, "frame-%06ld.png", frame);
    return (directory / name).string();
}

// Runs the game with its data directory in HOME, as the game finds it.
int Run(const SimOptions& options, zf::InputScript script, std::FILE* trace,
        const std::filesystem::path& pngDir) {
    const std::unique_ptr<zf::HeadlessPlatform> platform =
        zf::MakeHeadlessPlatform(options.seed, zf::kCanvasWidth, zf::kCanvasHeight);
    const std::string data = zf::PathInDir(zf::HomeDir(), "zentaflorix");
    // Must come before the script is moved into the player below, because the answer depends on
    // its events.
    platform->SetPictureReads(
        zf::PictureReadsOf(script, options.pngAt, zf::ReadControlsFile(data).controls));
    const auto world = std::make_unique<zf::World>();
    world->demoGame = zf::BuiltinDemoGame();
    world->dailyDate = options.daily;
    zf::ScriptPlayer input(std::move(script));
    // Events of frame 0 go in here, since the callback below first runs after a flip.
    input.DeliverUpTo(*platform, 0);
    // The order within a flip matters. The trace line and the picture show the frame as presented,
    // before that frame's input is delivered, so an event of frame 10 can first show its effect in
    // the line of frame 11.
    platform->SetAfterFlip([&](long frame) {
        const std::vector<std::string> sounds = platform->TakeSoundLog();
        if (trace != nullptr) {
            const std::string line = zf::TraceLine(frame, *world, sounds, options.traceLists);
            std::fprintf(trace, "%s\n", line.c_str());
        }
        if (std::find(options.pngAt.begin(), options.pngAt.end(), frame) != options.pngAt.end()) {
            platform->SavePNG(platform->PresentedCanvas(), PngName(pngDir, frame), 6);
        }
        input.DeliverUpTo(*platform, frame);
        if (options.frames > 0 && frame >= options.frames) {
            throw zf::ProgramEnd{0};
        }
    });
    // Returns before recordTo is set, so playing a recorded game never asks for a new recording.
    if (!options.replay.empty()) {
        return zf::VerifyReplay(*platform, *world, options.replay, options.programArgs,
                                zf::HomeDir());
    }
    world->recordings.recordTo = options.record;
    return zf::RunProgramGuarded(*platform, options.programArgs, zf::HomeDir(), *world);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help is recognised only as the sole argument; next to others it is reported as unknown.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    SimOptions options;
    if (const std::string error = ParseOptions(args, options); !error.empty()) {
        std::fprintf(stderr, "zentaflorix-sim: %s\n%s", error.c_str(), kUsage);
        return kUsageError;
    }
    zf::InputScript script;
    // The script is read and checked before the trace file is opened, so a mistake in it leaves an
    // earlier trace untouched.
    if (!options.input.empty()) {
        std::string text;
        if (!ReadWholeFile(options.input, text)) {
            std::fprintf(stderr, "zentaflorix-sim: cannot read %s\n", options.input.c_str());
            return kUsageError;
        }
        script = zf::ParseInputScript(text);
        if (!script.error.empty()) {
            std::fprintf(stderr, "zentaflorix-sim: %s: %s\n", options.input.c_str(),
                         script.error.c_str());
            return kUsageError;
        }
    }
    // Has to follow the parsing, which replaces the whole script. Without --input the script is
    // empty and F3 becomes its only event.
    if (options.daily) {
        PressDailyKey(script);
    }
    std::error_code ignored;
    const std::filesystem::path pngDir = options.pngDir;
    if (!options.pngAt.empty()) {
        // A directory that already exists is no error, and a failure to create it does not stop
        // the run.
        std::filesystem::create_directories(pngDir, ignored);
    }
    std::FILE* trace = nullptr;
    if (options.trace == "-") {
        trace = stdout;
    } else if (!options.trace.empty()) {
        // Empties an existing file. Binary mode keeps each line ending a single line feed on every
        // platform, so equal runs can be compared byte by byte.
        trace = std::fopen(options.trace.c_str(), "wb");
        if (trace == nullptr) {
            std::fprintf(stderr, "zentaflorix-sim: cannot write %s\n", options.trace.c_str());
            return kUsageError;
        }
    }
    try {
        const int status = Run(options, std::move(script), trace, pngDir);
        // Flushing comes first because buffered lines may fail only when they reach the disk;
        // ferror then catches failures of earlier writes. Both need the stream still open, so the
        // check stands before fclose.
        const bool traceStored =
            trace == nullptr || (std::fflush(trace) == 0 && !std::ferror(trace));
        if (trace != nullptr && trace != stdout) {
            std::fclose(trace);
        }
        // A trace that was not fully stored overrides the run's own status, so a run that ended
        // with 0 still exits with 1.
        if (!traceStored) {
            std::fprintf(stderr, "zentaflorix-sim: cannot write %s\n", options.trace.c_str());
            return 1;
        }
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zentaflorix-sim: %s\n", error.what());
        return 1;
    }
}
