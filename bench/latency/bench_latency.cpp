// From a key to the picture and to the sound, measured from outside the game: the real
// program runs on the window platform while a second X connection presses keys through
// XTest at random moments and reads the window's pixels back.
// Usage: bench_latency picture [PRESSES] [vsync]
//            Down on the title screen moves the highlighted line: the time from each press
//            to the picture that shows it. With "vsync" the display is taken to run at 60 Hz
//            on the grid of VsyncGrid.cpp, whose presents show a picture at a blank: the X
//            server's first output is given a 1280x1024 mode at 60 Hz for the run.
//        bench_latency sound [PRESSES]
//            Fire in a game: the time from each press to the first sounding sample the mixer
//            hands to SDL, with the device buffer SDL granted. Only the shot's own sound is
//            let through, so the first sound after a press is the shot's.

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FrameStats.h"
#include "app/MasterLoop.h"
#include "platform/Files.h"
#include "platform/ForwardingPlatform.h"
#include "platform/PlatformFactory.h"

// Xlib's macros (DisplayWidth, None, ...) would rename the game's own names: last.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

namespace {

using zf::bench::NowNanos;

constexpr std::int64_t kMs = 1'000'000;
// Frames before the first press: the title settles (and in "sound" the game starts at 5).
constexpr std::size_t kSettleFrames = 60;
constexpr double kFrameMs = 1000.0 / 60.0;
// The least time from reading a key to a picture here (software drawing and presenting):
// a press closer than this to a frame cannot be in it, and is late only if it misses the
// frame after that too.
constexpr std::int64_t kLeastWork = 2 * kMs;
constexpr std::int64_t kGiveUp = 300 * kMs;
// A shot that makes no sound this soon met a shot still in flight or a pause in play (the
// base hit, a new wave), which keeps the press until play reads it: the rules, not latency.
constexpr std::int64_t kShotGiveUp = 100 * kMs;
// A sample this loud or louder is heard (-60 dB).
constexpr float kSounding = 0.001f;

double Ms(std::int64_t nanos) {
    return static_cast<double>(nanos) / 1e6;
}

// --- the audio tap: SDL's callback wrapped, so each buffer is seen as it is handed over ---
// A sound is heard at the callback that hands its first sounding sample to SDL; where that
// sample sits in the buffer is not counted (the limiter's 1.5 ms look-ahead and the sound's
// own attack), nor the device's buffer behind it, which is reported beside it.

struct AudioTap {
    SDL_AudioCallback callback = nullptr;
    void* userdata = nullptr;
    int rate = 0;
    int channels = 0;
    int samples = 0;
    std::atomic<std::int64_t> armedAt{0};  // a press waiting for its sound; 0: none
    std::atomic<std::int64_t> heardAt{0};
};
AudioTap tap;

void TapFill(void* userdata, Uint8* stream, int length) {
    const std::int64_t now = NowNanos();
    tap.callback(userdata, stream, length);
    if (tap.armedAt.load() == 0 || tap.heardAt.load() != 0) {
        return;
    }
    const auto* samples = reinterpret_cast<const float*>(stream);
    const int count = length / static_cast<int>(sizeof(float));
    if (std::any_of(samples, samples + count, [](float s) { return std::abs(s) >= kSounding; })) {
        tap.heardAt.store(now);
    }
}

}  // namespace

// The game's calls to SDL_OpenAudioDevice land here (the program's own definition comes
// first), and go on to SDL's with the callback wrapped.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                                 const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowed) {
    using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    SDL_AudioSpec wrapped = *desired;
    tap.callback = desired->callback;
    tap.userdata = desired->userdata;
    wrapped.callback = TapFill;
    const SDL_AudioDeviceID id = real(device, iscapture, &wrapped, obtained, allowed);
    if (id != 0) {
        tap.rate = obtained->freq;
        tap.channels = obtained->channels;
        tap.samples = obtained->samples;
    }
    return id;
}

namespace {

// --- the presser: its own X connection, as another program would have ---

struct Press {
    std::int64_t at = 0;
    std::int64_t seen = 0;  // 0: nothing changed within kGiveUp
};

// The brightness of each of the title's three menu lines, summed over the middle of its
// row of letters in the 640x480 window; empty when the window cannot be read.
using LineSums = std::array<long, 3>;

LineSums MenuLines(Display* display, Window window) {
    constexpr int kLeft = 240;
    constexpr int kWidth = 160;
    constexpr int kTop = 340;
    constexpr int kHeight = 92;
    LineSums sums{};
    XImage* image = XGetImage(display, window, kLeft, kTop, kWidth, kHeight, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return sums;
    }
    for (int line = 0; line < 3; ++line) {
        const int middle = (170 + 15 * line + 8) * 2 - kTop;
        for (int y = middle - 8; y < middle + 8; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                sums[static_cast<std::size_t>(line)] +=
                    static_cast<long>((pixel >> 16 & 0xff) + (pixel >> 8 & 0xff) + (pixel & 0xff));
            }
        }
    }
    XDestroyImage(image);
    return sums;
}

// A line lit or put out changes its sum by far more than the title's slow fade does in the
// time a press is waited for.
bool MenuMoved(const LineSums& before, const LineSums& now) {
    for (std::size_t line = 0; line < before.size(); ++line) {
        if (std::abs(now[line] - before[line]) * 10 > before[line]) {
            return true;
        }
    }
    return false;
}

class Presser {
  public:
    Presser(Window window, bool picture, int presses)
        : window_(window), picture_(picture), presses_(presses) {}

    void Run() {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::fprintf(stderr, "bench_latency: no X display for the presser\n");
            done_ = true;
            return;
        }
        const KeyCode key = XKeysymToKeycode(display, picture_ ? XK_Down : XK_space);
        std::mt19937 random(static_cast<std::uint32_t>(NowNanos()));
        // Pictures: a press every 60 to 160 ms. Shots: one at a time, so each press waits
        // for the last shot to be gone and its sound to end.
        std::uniform_int_distribution<std::int64_t> pause(picture_ ? 60 * kMs : 1000 * kMs,
                                                          picture_ ? 160 * kMs : 1400 * kMs);
        for (int i = 0; i < presses_; ++i) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(pause(random)));
            const LineSums before = picture_ ? MenuLines(display, window_) : LineSums{};
            if (!picture_) {
                tap.heardAt.store(0);
            }
            Press press;
            XTestFakeKeyEvent(display, key, True, 0);
            XFlush(display);
            press.at = NowNanos();
            if (!picture_) {
                tap.armedAt.store(press.at);
            }
            while (NowNanos() - press.at < (picture_ ? kGiveUp : kShotGiveUp)) {
                if (picture_ && MenuMoved(before, MenuLines(display, window_))) {
                    press.seen = NowNanos();
                    break;
                }
                if (!picture_ && tap.heardAt.load() != 0 &&
                    tap.heardAt.load() - press.at < kShotGiveUp) {
                    press.seen = tap.heardAt.load();
                    break;
                }
                if (!picture_) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            }
            tap.armedAt.store(0);
            XTestFakeKeyEvent(display, key, False, 0);
            XFlush(display);
            const std::lock_guard lock(mutex_);
            done_presses_.push_back(press);
        }
        XCloseDisplay(display);
        done_ = true;
    }
    bool Done() const { return done_; }
    std::vector<Press> Presses() {
        const std::lock_guard lock(mutex_);
        return done_presses_;
    }

  private:
    Window window_;
    bool picture_;
    int presses_;
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::vector<Press> done_presses_;
};

// --- the game's own notes: when each frame read its input and when it began presenting ---

struct Notes {
    std::vector<std::int64_t> reads;     // FlipFrame returns: the events pumped
    std::vector<std::int64_t> presents;  // FlipFrame calls: the picture drawn
};

Window GameWindow() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

class Probe final : public zf::ForwardingPlatform {
  public:
    Probe(zf::Platform& real, bool picture, int presses)
        : ForwardingPlatform(real), picture_(picture), presses_(presses) {}
    ~Probe() override {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void FlipFrame() override {
        notes_.presents.push_back(NowNanos());
        real_.FlipFrame();
        notes_.reads.push_back(NowNanos());
        ++flips_;
        // The title settles first (and in "sound" the game starts at frame 5).
        if (flips_ == kSettleFrames) {
            SDL_DisplayMode current{};
            SDL_GetCurrentDisplayMode(0, &current);
            std::printf("display %dx%d at %d Hz, swap interval %d\n", current.w, current.h,
                        current.refresh_rate, SDL_GL_GetSwapInterval());
            presser_ = std::make_unique<Presser>(GameWindow(), picture_, presses_);
            thread_ = std::thread([this] { presser_->Run(); });
        }
        if (presser_ && presser_->Done()) {
            throw zf::ProgramEnd{0};
        }
    }
    int KeyHit(zf::Key key) override {
        const int hits = real_.KeyHit(key);
        if (!picture_ && key == zf::Key::Enter && !started_ && flips_ >= 5) {
            started_ = true;
            return hits + 1;
        }
        return hits;
    }
    zf::Sound LoadSound(const std::string& name, bool loop) override {
        const zf::Sound sound = real_.LoadSound(name, loop);
        if (name == "sfx/shoot.ogg") {
            shoot_ = sound;
        }
        return sound;
    }
    void PlaySound(zf::Sound sound) override {
        if (sound.id == shoot_.id) {
            real_.PlaySound(sound);
        }
    }
    void PlaySound(zf::Sound, zf::Channel) override {}

    std::vector<Press> Presses() { return presser_ ? presser_->Presses() : std::vector<Press>{}; }
    const Notes& GameNotes() const { return notes_; }

  private:
    bool picture_;
    int presses_;
    bool started_ = false;
    long flips_ = 0;
    zf::Sound shoot_;
    Notes notes_;
    std::unique_ptr<Presser> presser_;
    std::thread thread_;
};

// --- the figures ---

std::int64_t FloorBlank(std::int64_t at) {
    return at * 60 / 1'000'000'000 * 1'000'000'000 / 60;
}
std::int64_t CeilBlank(std::int64_t at) {
    return (at * 60 + 999'999'999) / 1'000'000'000 * 1'000'000'000 / 60;
}

// The first time at or after `at` in a sorted list; -1 when none.
std::int64_t FirstFrom(const std::vector<std::int64_t>& times, std::int64_t at) {
    const auto found = std::lower_bound(times.begin(), times.end(), at);
    return found == times.end() ? -1 : *found;
}

struct Summary {
    double mean = 0;
    double median = 0;
    double p95 = 0;
    double max = 0;
};

Summary Summarise(std::vector<double> values) {
    Summary summary;
    if (values.empty()) {
        return summary;
    }
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    summary.mean = sum / static_cast<double>(values.size());
    summary.median = values[values.size() / 2];
    summary.p95 = values[std::min(values.size() - 1, values.size() * 95 / 100)];
    summary.max = values.back();
    return summary;
}

// The picture shows a press at the moment the window changed or, on the grid, at the blank
// it changed at. Late: not shown by the first frame that comes at least kLeastWork after the
// press (the blanks on the grid, the game's presents on the clock).
void ReportPictures(const std::vector<Press>& presses, const Notes& notes, bool vsync) {
    std::vector<double> latencies;
    std::vector<double> readToShown;
    std::vector<double> readBeforeFrame;
    int late = 0;
    int missing = 0;
    for (const Press& press : presses) {
        if (press.seen == 0) {
            ++missing;
            continue;
        }
        const std::int64_t shown = vsync ? FloorBlank(press.seen) : press.seen;
        latencies.push_back(Ms(shown - press.at));
        const std::int64_t chance = vsync ? CeilBlank(press.at + kLeastWork)
                                          : FirstFrom(notes.presents, press.at + kLeastWork);
        if (chance < 0 || Ms(shown - chance) > kFrameMs / 2) {
            ++late;
        }
        // The game's own read that took the press: the last before the frame that showed it.
        const auto read = std::lower_bound(notes.reads.begin(), notes.reads.end(), shown);
        if (read != notes.reads.begin()) {
            const std::int64_t readAt = *(read - 1);
            readToShown.push_back(Ms(shown - readAt));
            const std::int64_t present = FirstFrom(notes.presents, readAt);
            if (present >= 0) {
                readBeforeFrame.push_back(Ms(present - readAt));
            }
        }
    }
    // Every frame of the run: how long before its blank it read its input, and the reads
    // more than a frame and a half apart (a blank missed, a picture shown twice).
    std::vector<double> readBeforeBlank;
    int skipped = 0;
    for (std::size_t i = kSettleFrames + 1; i < notes.reads.size(); ++i) {
        readBeforeBlank.push_back(Ms(CeilBlank(notes.reads[i]) - notes.reads[i]));
        skipped += Ms(notes.reads[i] - notes.reads[i - 1]) > 1.5 * kFrameMs;
    }
    const Summary beforeBlank = Summarise(readBeforeBlank);
    // After the title settled, as the presses begin.
    std::vector<double> intervals;
    for (std::size_t i = kSettleFrames + 1; i < notes.reads.size(); ++i) {
        intervals.push_back(Ms(notes.reads[i] - notes.reads[i - 1]));
    }
    const Summary pace = Summarise(intervals);
    std::sort(intervals.begin(), intervals.end());
    const double p99 = intervals.empty()
                           ? 0
                           : intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)];
    std::printf("  pacing over %zu frames: mean %.4f ms, p99 %.3f ms, max %.3f ms\n",
                intervals.size(), pace.mean, p99, pace.max);
    if (vsync) {
        std::printf(
            "  %zu frames: read before the blank mean %.2f ms (p95 %.2f, max %.2f), "
            "%d frames longer than 1.5 frames\n",
            notes.reads.size(), beforeBlank.mean, beforeBlank.p95, beforeBlank.max, skipped);
    }
    const Summary picture = Summarise(latencies);
    const Summary fromRead = Summarise(readToShown);
    const Summary toPresent = Summarise(readBeforeFrame);
    const char* path = vsync ? "vsync" : "clock";
    std::printf(
        "%s path: %zu presses, key to picture mean %.1f ms, p95 %.1f ms, max %.1f ms, "
        "%d shown a frame late, %d not shown\n",
        path, presses.size(), picture.mean, picture.p95, picture.max, late, missing);
    std::printf(
        "  game's own notes: read to picture shown mean %.1f ms (max %.1f), read to "
        "present call mean %.2f ms (max %.2f)\n",
        fromRead.mean, fromRead.max, toPresent.mean, toPresent.max);
    std::printf("ROW\tkey to picture, %s path: mean / p95 / max\t%s\t%.1f / %.1f / %.1f ms\n", path,
                vsync ? "<= 11.5 / 19 ms" : "<= 10.5 / 18 ms", picture.mean, picture.p95,
                picture.max);
    std::printf("ROW\tpresses shown a frame late, %s path\t0\t%d of %zu\n", path, late + missing,
                presses.size());
    std::printf("ROW\t  %s path: game's read to picture (its notes)\t(reference)\t%.1f ms mean\n",
                path, fromRead.mean);
}

void ReportSounds(const std::vector<Press>& presses) {
    std::vector<double> latencies;
    int silent = 0;
    for (const Press& press : presses) {
        if (press.seen == 0) {
            ++silent;
        } else {
            latencies.push_back(Ms(press.seen - press.at));
        }
    }
    const Summary sound = Summarise(latencies);
    const double buffer = tap.rate > 0 ? 1000.0 * tap.samples / tap.rate : 0;
    std::printf(
        "sound: %zu presses, key to first sounding sample at the mixer mean %.1f ms, median "
        "%.1f ms, p95 %.1f ms, max %.1f ms, %d silent; device buffer %d samples at %d Hz = "
        "%.1f ms\n",
        presses.size(), sound.mean, sound.median, sound.p95, sound.max, silent, tap.samples,
        tap.rate, buffer);
    std::printf(
        "ROW\tkey to sound at the mixer: mean / p95\t<= 14 / 25 ms\t%.1f / %.1f ms "
        "(%d of %zu silent)\n",
        sound.mean, sound.p95, silent, presses.size());
    std::printf("ROW\t  device buffer SDL granted\t<= 512\t%d samples, %.1f ms\n", tap.samples,
                buffer);
}

// A mode with 60 Hz timings (108 MHz over 1688 by 1066) on the first output, and switched
// to, so that SDL reports a 60 Hz display. The X server keeps a mode while the connection
// that made it is open: the caller holds `display` open for the run.
bool SetMode60(Display* display) {
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (resources == nullptr || resources->noutput < 1 || resources->ncrtc < 1) {
        std::fprintf(stderr, "bench_latency: the X server has no RandR output\n");
        return false;
    }
    char name[] = "1280x1024_60";
    XRRModeInfo info{};
    info.width = 1280;
    info.height = 1024;
    info.dotClock = 108'000'000;
    info.hSyncStart = 1328;
    info.hSyncEnd = 1440;
    info.hTotal = 1688;
    info.vSyncStart = 1025;
    info.vSyncEnd = 1028;
    info.vTotal = 1066;
    info.name = name;
    info.nameLength = sizeof(name) - 1;
    const RRMode mode = XRRCreateMode(display, root, &info);
    const RROutput output = resources->outputs[0];
    XRRAddOutputMode(display, output, mode);
    RROutput outputs[] = {output};
    const Status status = XRRSetCrtcConfig(display, resources, resources->crtcs[0], CurrentTime, 0,
                                           0, mode, RR_Rotate_0, outputs, 1);
    XRRFreeScreenResources(resources);
    XSync(display, False);
    if (status != RRSetConfigSuccess) {
        std::fprintf(stderr, "bench_latency: the 60 Hz mode could not be set\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "picture";
    const int presses = argc > 2 ? std::atoi(argv[2]) : 200;
    const bool vsync = argc > 3 && std::string(argv[3]) == "vsync";
    const bool picture = mode == "picture";
    XInitThreads();
    Display* modes = vsync ? XOpenDisplay(nullptr) : nullptr;
    if (vsync && (modes == nullptr || !SetMode60(modes))) {
        return 1;
    }
    try {
        const std::unique_ptr<zf::Platform> window = zf::MakeWindowPlatform();
        const auto world = std::make_unique<zf::World>();
        Probe probe(*window, picture, presses);
        const int status = zf::RunProgramGuarded(probe, {}, zf::HomeDir(), *world);
        const std::vector<Press> done = probe.Presses();
        if (picture) {
            ReportPictures(done, probe.GameNotes(), vsync);
        } else {
            ReportSounds(done);
        }
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_latency: %s\n", error.what());
        return 1;
    }
}
