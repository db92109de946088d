#pragma once
// A recorded game: everything its outcome depends on (the random generator's state at its
// start, the settings play reads, what a game takes over from the one before it, the rules
// version), what play got from each of its input queries, and a hash of the game's state
// once a second. The same bytes on every system; read like any outside input, with each
// size and count bounded before anything is allocated and a clear message for each fault.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "replay/CalendarDate.h"
#include "shell/Shell.h"

namespace zf {

// The layout of the file. A file of a newer format is refused by name; format 1 (answers as
// they are, 32-bit checks) and format 2 (no daily date) are still read.
inline constexpr int kReplayFormatVersion = 3;
// The rules of play this program plays by: raised with every change to play that changes
// what a recorded input does, so that an old game is refused rather than told wrongly.
inline constexpr int kReplayRulesVersion = 1;
// A state check after every this many frames: once a second.
inline constexpr std::uint32_t kFramesPerCheck = 60;
// The longest game a file may hold: a day of play.
inline constexpr std::uint32_t kMostReplayFrames = 60u * 60u * 60u * 24u;
// No file of a game is larger; a longer one is refused before it is read.
inline constexpr std::size_t kMostReplayBytes = 4u << 20;
// Nor do its answers unpack to more.
inline constexpr std::size_t kMostAnswerBytes = 8 * kMostReplayBytes;

// The version of this program, as the files it writes name it.
std::string ProgramVersion();

// The queries play asks of the platform, and the pause's Escape, which ends a game from
// outside play before the frame it is recorded at.
enum class InputQuery : std::uint8_t { KeyHit, KeyDown, JoyCount, JoyHit, JoyX, JoyY, Abandon };
inline constexpr int kInputQueryCount = 7;

// A query with its argument (a Key, a button; 0 for the others) and which ask of it within
// one frame (0 for the first): play may ask the same thing twice in a frame and get two
// answers.
struct InputChannel {
    InputQuery query = InputQuery::KeyHit;
    int argument = 0;
    int ask = 0;
    bool operator==(const InputChannel&) const = default;
};
// No game asks more different things than this.
inline constexpr std::size_t kMostInputChannels = 64;

// Queries that count presses (KeyHit, JoyHit, Abandon) answer 0 unless an answer is recorded
// for that very frame; the others keep their last recorded answer until the next one.
bool CountsPresses(InputQuery query);

// One recorded answer: at frame (0 for the first frame of play) the channel answered value,
// an int as it is or a float's bits (JoyX, JoyY).
struct InputAnswer {
    std::uint32_t frame = 0;
    std::uint16_t channel = 0;  // index into Replay::channels
    std::uint32_t value = 0;
    bool operator==(const InputAnswer&) const = default;
};
std::uint32_t AnswerBits(int value);
std::uint32_t AnswerBits(float value);
int AnswerInt(std::uint32_t bits);
float AnswerFloat(std::uint32_t bits);

// What a game takes over from the one played before it in the same run: entering a game
// sets up every other field.
struct CarriedFields {
    int EdgeHit = 0;
    int PopupValue = 0;
    float DescentStep = 4.5f;
    bool operator==(const CarriedFields&) const = default;
};

// A state's check: its 32-bit hash folded to 16 bits. A game gone another way fails the
// first check after it but for one time in 65,536, and the next one after that, at half the
// bytes of the whole hash.
std::uint16_t StateCheck(std::uint32_t stateHash);

struct ReplayHeader {
    int formatVersion = kReplayFormatVersion;
    int rulesVersion = kReplayRulesVersion;
    std::string programVersion;  // at most kMostVersionBytes
    // What the outcome depends on.
    RandomState random;
    GameSettings settings;
    CarriedFields carried;
    // What the picture depends on besides: the game looks as it did.
    float drawAlpha = 0.8f;
    int hiScore = kHiScoreStart;
    // The game so far.
    std::int64_t startTime = 0;  // seconds since 1970-01-01 00:00 UTC
    int score = 0;
    std::uint32_t frames = 0;  // frames of play, pauses not counted
    int wave = 0;
    bool finished = false;  // false: the game was cut short and plays up to where it stopped
    // The date whose daily game this is; none for every other game.
    std::optional<CalendarDate> daily;
    bool operator==(const ReplayHeader&) const = default;
};
inline constexpr std::size_t kMostVersionBytes = 64;

struct Replay {
    ReplayHeader header;
    std::vector<InputChannel> channels;
    std::vector<InputAnswer> answers;  // by frame, then in the order play asked
    // The state check after frame kFramesPerCheck * (i + 1): header.frames / kFramesPerCheck
    // of them.
    std::vector<std::uint16_t> checks;
    bool operator==(const Replay&) const = default;
};

// A file read: the game, or why there is none, a sentence for the player.
struct ReplayRead {
    bool ok = false;
    Replay replay;
    std::string error;
};
ReplayRead ReadReplay(std::span<const std::uint8_t> bytes);
// The same from a file; the error names the file.
ReplayRead ReadReplayFile(const std::string& path);

std::vector<std::uint8_t> WriteReplay(const Replay& replay);
// Replaces the file complete or not at all, through the save of every other file; false
// when it could not be stored.
bool SaveReplay(const std::string& path, const Replay& replay);

}  // namespace zf
