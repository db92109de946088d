/*
 * Turns the state in World into lines of text over the picture: ShowOverlay builds the whole list
 * afresh on each call, from the screen that runs, the watch status and three counts of frames, and
 * hands it to the platform at once. It only reads World, so a message lasts until its count is run
 * down elsewhere. For an unplayable replay, ShowReplayProblem sets text and count, and
 * AgeReplayProblem takes one off the count.
 */
#include "app/Overlay.h"

#include <sstream>
#include <string>
#include <vector>

#include "app/VolumeKeys.h"
#include "frontend/WatchControls.h"
#include "shell/Screen.h"

namespace zf {

namespace {

constexpr float kPausedY = 96.0f;
constexpr float kHintY = 120.0f;
constexpr float kNoticeY = 148.0f;
constexpr float kHallY = 164.0f;    // below the volume, which may show at the same time
constexpr float kReplayX = 316.0f;  // right edge of the replay's status, beside the high score
constexpr float kReplayY = 2.0f;
constexpr float kClockY = 18.0f;
constexpr float kKeysY = 190.0f;
constexpr float kInviteY = 206.0f;
constexpr float kProblemY = 80.0f;
constexpr float kProblemStep = 16.0f;
constexpr std::size_t kProblemWidth = 38;  // characters a line
// Six seconds at the 60 frames a second that kTitleIdleFrames also reckons with.
constexpr int kProblemFrames = 360;

OverlayLine Centred(const Platform& platform, const std::string& text, float y) {
    // Halved as a float, so an odd remainder keeps its half: 221 left over gives 110.5.
    const float x = static_cast<float>(kCanvasWidth - platform.TextWidth(text)) / 2.0f;
    return OverlayLine{text, x, y};
}

OverlayLine RightAligned(const Platform& platform, const std::string& text, float y) {
    // The end stays put while the text changes: one 60 wide starts at 256, one 80 wide at 236.
    return OverlayLine{text, kReplayX - static_cast<float>(platform.TextWidth(text)), y};
}

void AddWatchLines(const Platform& platform, const WatchStatus& watch,
                   std::vector<OverlayLine>& lines) {
    lines.push_back(RightAligned(platform, "REPLAY " + watch.speed, kReplayY));
    lines.push_back(
        RightAligned(platform, ClockText(watch.frame) + "/" + ClockText(watch.length), kClockY));
    // The invitation stops here, so a demo shows neither the end nor the keys, whatever the flags
    // below say.
    if (watch.demo) {
        lines.push_back(Centred(platform, kPressAnyKey, kInviteY));
        return;
    }
    // The end goes before the pause: a replay that is over says so even while paused is set.
    if (watch.over) {
        lines.push_back(Centred(platform, watch.differs ? kReplayDiffers : kReplayOver, kPausedY));
    } else if (watch.paused) {
        lines.push_back(Centred(platform, kPausedText, kPausedY));
    }
    // While play is halted the keys stay up; while it runs they go once hintFrames is spent.
    if (watch.paused || watch.over || watch.hintFrames > 0) {
        lines.push_back(Centred(platform, kWatchKeys, kKeysY));
        lines.push_back(Centred(platform, kWatchMoves, kInviteY));
    }
}

// Words into lines of at most `width` characters (a longer word stands alone).
std::vector<std::string> WrappedLines(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    // Reading by words swallows runs of blanks and line breaks, and an empty text gives no lines
    // at all.
    for (std::string word; words >> word;) {
        // The 1 is the joining space: with a width of 38, a line of 30 takes a word of 7 but not
        // one of 8.
        if (!lines.empty() && lines.back().size() + 1 + word.size() <= width) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

}  // namespace

std::string PausedHint(const Controls& controls) {
    const std::vector<int>& pause = controls[Action::Pause].keys;
    // Pause may have no key bound, and then the hint starts at END. Back is read without such a
    // test, which relies on Bind never taking its last key.
    const std::string resume =
        pause.empty() ? "" : Label({PhysicalPress::Kind::Key, pause.front()}) + ": RESUME  ";
    return resume + Label({PhysicalPress::Kind::Key, controls[Action::Back].keys.front()}) +
           ": END  F1: KEYS";
}

void ShowReplayProblem(World& world, const std::string& path, const std::string& error) {
    const std::string prefix = path + ": ";
    // Only an exact "path: " at the front is cut off; any other sentence is shown whole.
    const std::string reason = error.starts_with(prefix) ? error.substr(prefix.size()) : error;
    // Replaces a message still showing and starts its time anew.
    world.replayProblem = {WrappedLines("This replay cannot be played: " + reason, kProblemWidth),
                           kProblemFrames};
}

void AgeReplayProblem(World& world) {
    if (world.replayProblem.frames > 0) {
        --world.replayProblem.frames;
    }
}

void ShowOverlay(Platform& platform, const World& world) {
    std::vector<OverlayLine> lines;
    if (world.shell.screen == ActiveScreen::Paused) {
        lines.push_back(Centred(platform, kPausedText, kPausedY));
        lines.push_back(Centred(platform, PausedHint(world.shell.controls), kHintY));
    }
    if (world.shell.screen == ActiveScreen::Watching) {
        AddWatchLines(platform, world.watch, lines);
    }
    if (world.replayProblem.frames > 0) {
        float y = kProblemY;
        for (const std::string& line : world.replayProblem.lines) {
            lines.push_back(Centred(platform, line, y));
            y += kProblemStep;
        }
    }
    if (world.volume.noticeFrames > 0) {
        lines.push_back(Centred(platform, VolumeNotice(world.volume.volume), kNoticeY));
    }
    if (world.hall.noticeFrames > 0) {
        lines.push_back(Centred(platform, world.hall.notice, kHallY));
    }
    // Handed over even when empty, so that the platform also hears when nothing is to be shown.
    platform.SetOverlay(std::move(lines));
}

}  // namespace zf
