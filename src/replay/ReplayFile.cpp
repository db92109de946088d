/*
 * Turns a recorded game into bytes and back. Writing puts down header, channels, packed answers
 * and state checks, then an end mark and a check sum. Reading takes the same parts in the same
 * order through one ByteReader, which carries the first part's results into the later ones: the
 * format version selects the layout, the channels and frame count are needed to decode the
 * answers, and the frame count gives the number of checks. Faults are gathered in the reader, and
 * ReadReplay judges it once at the end.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/Files.h"
#include "replay/AnswerCoding.h"
#include "replay/ByteCoding.h"
#include "replay/Deflate.h"
#include "shell/SettingsLikeFile.h"

namespace zf {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'Z', 'F', 'R', 'P'};
constexpr std::array<std::uint8_t, 4> kEndMark = {'E', 'N', 'D', '.'};
// Held as 64-bit values so that a number from the file is compared before it is narrowed to int.
constexpr std::int64_t kIntLow = std::numeric_limits<int>::min();
constexpr std::int64_t kIntHigh = std::numeric_limits<int>::max();

// The highest ask number a file may name; asks count from 0, so that allows 16 of one query in a
// frame.
constexpr int kMostAsksInFrame = 15;

// A daily game's date as one number, 20270104; 0 for none.
std::uint64_t DateNumber(CalendarDate date) {
    return static_cast<std::uint64_t>(date.year * 10000 + date.month * 100 + date.day);
}

void ReadDailyDate(ByteReader& in, ReplayHeader& header) {
    const std::uint64_t number = in.BoundedVarint(99991231, "the daily date");
    // Zero leaves header.daily empty, which marks a game that is not a daily one.
    if (in.Failed() || number == 0) {
        return;
    }
    // 20270104 splits into 2027, then 202701 % 100 = 1, then 4. The bound above still lets through
    // numbers such as 20270230, so the calendar has to be asked as well.
    const CalendarDate date{static_cast<int>(number / 10000), static_cast<int>(number / 100 % 100),
                            static_cast<int>(number % 100)};
    if (!IsCalendarDate(date)) {
        in.Fail("its daily date is not a day of the calendar (the file is damaged)");
        return;
    }
    header.daily = date;
}

// The order of these calls is the file's layout, and ReadVersions and ReadHeader must follow it
// field by field. A field added to the layout needs a higher format version and a guard in
// ReadHeader, as the daily date has.
void WriteHeader(ByteWriter& out, const ReplayHeader& header) {
    out.Bytes(kMagic);
    // The current version is written, not header.formatVersion: a game read from an older file is
    // stored again in the present layout.
    out.Varint(kReplayFormatVersion);
    out.Varint(static_cast<std::uint64_t>(header.rulesVersion));
    out.Varint(header.programVersion.size());
    out.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(header.programVersion.data()),
                        header.programVersion.size()));
    out.Varint(header.random.seed);
    out.Varint(header.random.draws);
    out.Signed(header.settings.Style);
    out.Signed(header.settings.Backdrop);
    out.Signed(header.settings.FullColour);
    out.Signed(header.settings.BunkerCount);
    out.Signed(header.carried.EdgeHit);
    out.Signed(header.carried.PopupValue);
    // Floats go out as their bits, so they come back exactly, with no rounding through text.
    out.Word(AnswerBits(header.carried.DescentStep));
    out.Word(AnswerBits(header.drawAlpha));
    out.Signed(header.hiScore);
    out.Signed(header.startTime);
    out.Signed(header.score);
    out.Varint(header.frames);
    out.Signed(header.wave);
    out.Varint(header.finished ? 1 : 0);
    out.Varint(header.daily ? DateNumber(*header.daily) : 0);
}

// The answers, packed: a quick player's taps are most of a long game's bytes.
void WriteInputs(ByteWriter& out, const Replay& replay) {
    out.Varint(replay.channels.size());
    for (const InputChannel& channel : replay.channels) {
        out.Varint(static_cast<std::uint64_t>(channel.query));
        out.Signed(channel.argument);
        out.Varint(static_cast<std::uint64_t>(channel.ask));
    }
    ByteWriter answers;
    WriteAnswers(answers, replay.channels, replay.answers);
    const std::vector<std::uint8_t> packed = Deflate(answers.Written());
    // The reader needs both sizes: the first tells Inflate how much to expect, the second where
    // the packed bytes end and the checks begin.
    out.Varint(answers.Written().size());
    out.Varint(packed.size());
    out.Bytes(packed);
}

// The first fields keep their place in every format, so that a file of a newer one can be
// refused by the version that wrote it.
bool ReadVersions(ByteReader& in, ReplayHeader& header) {
    const std::span<const std::uint8_t> magic = in.Bytes(kMagic.size(), "its first bytes");
    if (in.Failed() || !std::equal(magic.begin(), magic.end(), kMagic.begin())) {
        in.Fail("it is not a recorded game (it does not begin as one)");
        return false;
    }
    header.formatVersion = static_cast<int>(in.BoundedVarint(kIntHigh, "the format version"));
    header.rulesVersion = static_cast<int>(in.BoundedVarint(kIntHigh, "the rules version"));
    // The length is bounded before it is used to take bytes, so a damaged length cannot ask for
    // more than kMostVersionBytes.
    const auto length =
        static_cast<std::size_t>(in.BoundedVarint(kMostVersionBytes, "the program version"));
    const std::span<const std::uint8_t> version = in.Bytes(length, "the program version");
    header.programVersion.assign(version.begin(), version.end());
    if (in.Failed()) {
        return false;
    }
    // Every message below names it: only printable text goes into a message.
    if (!std::all_of(version.begin(), version.end(),
                     [](std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F; })) {
        in.Fail("its program version is not text (the file is damaged)");
        return false;
    }
    const std::string maker = "Zentaflorix " + header.programVersion;
    // The format is judged before the rules, so a file that is newer in both is refused for its
    // format. Older formats go on to the rules check.
    if (header.formatVersion > kReplayFormatVersion) {
        in.Fail("it was written by " + maker + " in file format " +
                std::to_string(header.formatVersion) + ", and this version (" + ProgramVersion() +
                ") reads format " + std::to_string(kReplayFormatVersion) +
                " and older: play it with " + maker + " or newer");
        return false;
    }
    // The bounded read gives no negative number, so only 0 gets here.
    if (header.formatVersion < 1) {
        in.Fail("its file format 0 does not exist (the file is damaged)");
        return false;
    }
    // Any difference refuses the file, older or newer rules alike, since the same input could then
    // lead to another game.
    if (header.rulesVersion != kReplayRulesVersion) {
        in.Fail("it was played by the rules of " + maker + " (rules version " +
                std::to_string(header.rulesVersion) + "), and this version (" + ProgramVersion() +
                ") plays by rules version " + std::to_string(kReplayRulesVersion) +
                ": watch it with " + maker);
        return false;
    }
    return true;
}

void ReadHeader(ByteReader& in, ReplayHeader& header) {
    header.random.seed =
        static_cast<std::uint32_t>(in.BoundedVarint(0xFFFFFFFFu, "the random seed"));
    header.random.draws = in.Varint("the random draws");
    header.settings.Style = static_cast<int>(in.Bounded(kIntLow, kIntHigh, "Style"));
    header.settings.Backdrop = static_cast<int>(in.Bounded(kIntLow, kIntHigh, "Backdrop"));
    header.settings.FullColour = static_cast<int>(in.Bounded(kIntLow, kIntHigh, "FullColour"));
    // Unlike the settings around it, this one is held to 0 to 4 and not to the whole range of int.
    header.settings.BunkerCount = static_cast<int>(in.Bounded(0, 4, "BunkerCount"));
    header.carried.EdgeHit = static_cast<int>(in.Bounded(kIntLow, kIntHigh, "EdgeHit"));
    header.carried.PopupValue = static_cast<int>(in.Bounded(kIntLow, kIntHigh, "PopupValue"));
    header.carried.DescentStep = AnswerFloat(in.Word("DescentStep"));
    header.drawAlpha = AnswerFloat(in.Word("the draw alpha"));
    header.hiScore = static_cast<int>(in.Bounded(kIntLow, kIntHigh, "the high score"));
    header.startTime = in.Signed("the start time");
    header.score = static_cast<int>(in.Bounded(kIntLow, kIntHigh, "the score"));
    // This bound also limits later work: 5,184,000 frames at most mean at most 86,400 state
    // checks.
    header.frames =
        static_cast<std::uint32_t>(in.BoundedVarint(kMostReplayFrames, "the number of frames"));
    header.wave = static_cast<int>(in.Bounded(kIntLow, kIntHigh, "the wave"));
    header.finished = in.BoundedVarint(1, "the finished mark") == 1;
    // Formats 1 and 2 end their header at the finished mark. Reading a date there would swallow
    // the start of the channels.
    if (header.formatVersion >= 3) {
        ReadDailyDate(in, header);
    }
}

void ReadChannels(ByteReader& in, Replay& replay) {
    const std::size_t count =
        static_cast<std::size_t>(in.BoundedVarint(kMostInputChannels, "the number of inputs"));
    for (std::size_t i = 0; i < count && !in.Failed(); ++i) {
        InputChannel channel;
        // The bound of 6 makes the cast land on a named InputQuery.
        channel.query =
            static_cast<InputQuery>(in.BoundedVarint(kInputQueryCount - 1, "the kind of an input"));
        channel.argument = static_cast<int>(in.Bounded(kIntLow, kIntHigh, "an input's argument"));
        channel.ask = static_cast<int>(in.BoundedVarint(kMostAsksInFrame, "an input's ask"));
        // The recorder gives a query, argument and ask one channel, so a repeat cannot come from a
        // recording. With at most 64 channels, comparing against all earlier ones stays cheap.
        for (const InputChannel& earlier : replay.channels) {
            if (earlier == channel) {
                in.Fail("it names one input twice (the file is damaged)");
            }
        }
        replay.channels.push_back(channel);
    }
}

void ReadAnswersOf(ByteReader& in, Replay& replay) {
    // Format 1 holds the answers unpacked in the main stream, with no sizes before them.
    if (replay.header.formatVersion == 1) {
        replay.answers = ReadAnswers(in, replay.channels, replay.header.frames);
        return;
    }
    const auto size =
        static_cast<std::size_t>(in.BoundedVarint(kMostAnswerBytes, "the size of its inputs"));
    // Bounded by what is left of the file, so the packed part cannot reach past its end.
    const auto packedSize =
        static_cast<std::size_t>(in.BoundedVarint(in.Left(), "the packed size of its inputs"));
    const std::span<const std::uint8_t> packed = in.Bytes(packedSize, "its inputs");
    if (in.Failed()) {
        return;
    }
    const std::optional<std::vector<std::uint8_t>> answers = Inflate(packed, size);
    if (!answers) {
        in.Fail("its inputs do not unpack (the file is damaged)");
        return;
    }
    // The unpacked answers get a reader of their own, with its own position and error. Leftover
    // bytes count as a fault, and the error must be handed to the outer reader because ReadReplay
    // looks only at that one.
    ByteReader inner(*answers);
    replay.answers = ReadAnswers(inner, replay.channels, replay.header.frames);
    if (!inner.Failed() && inner.Left() > 0) {
        inner.Fail("its inputs go on after the last (the file is damaged)");
    }
    if (inner.Failed()) {
        in.Fail(inner.Error());
    }
}

// The number of checks is not stored but follows from the frames: 150 frames give 150 / 60 = 2
// checks. They take 8 bytes in format 1 and 4 in later ones.
void ReadChecks(ByteReader& in, Replay& replay) {
    const std::size_t count = replay.header.frames / kFramesPerCheck;
    const std::size_t width = replay.header.formatVersion == 1 ? 4 : 2;
    // Compared before the reserve, so a large frame count in a short file allocates nothing.
    if (count > in.Left() / width) {
        in.Fail("it ends in the middle of its state checks (the file is cut short)");
        return;
    }
    replay.checks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The whole hashes of format 1 are folded while reading, so the rest of the program meets
        // one kind of check.
        replay.checks.push_back(width == 4 ? StateCheck(in.Word("a state check"))
                                           : in.Half("a state check"));
    }
}

void ReadEnd(ByteReader& in, std::span<const std::uint8_t> bytes) {
    // The sum covers everything before the end mark, so it must be taken before the mark is read
    // and moves the offset. The bytes passed in have to be the ones the reader was made from,
    // since the offset counts into them.
    const std::uint32_t expected = Crc32(bytes.first(in.Offset()));
    const std::span<const std::uint8_t> mark = in.Bytes(kEndMark.size(), "its end record");
    if (!in.Failed() && !std::equal(mark.begin(), mark.end(), kEndMark.begin())) {
        in.Fail("its end record is missing (the file is damaged)");
    }
    const std::uint32_t sum = in.Word("its end record");
    if (!in.Failed() && sum != expected) {
        in.Fail("its check sum does not match (the file is damaged)");
    }
    if (!in.Failed() && in.Left() > 0) {
        in.Fail("it has " + std::to_string(in.Left()) + " bytes after its end record");
    }
}

}  // namespace

std::string ProgramVersion() {
    return ZF_PROGRAM_VERSION;
}

bool CountsPresses(InputQuery query) {
    return query == InputQuery::KeyHit || query == InputQuery::JoyHit ||
           query == InputQuery::Abandon;
}

// The shift binds before the exclusive or: 0x12345678 gives 0x5678 ^ 0x1234 = 0x444C in the low
// half, and the cast drops the upper one.
std::uint16_t StateCheck(std::uint32_t stateHash) {
    return static_cast<std::uint16_t>(stateHash ^ stateHash >> 16);
}

// Negative values survive the round trip: -1 becomes 0xFFFFFFFF, and AnswerInt turns it back into
// -1.
std::uint32_t AnswerBits(int value) {
    return static_cast<std::uint32_t>(value);
}
// memcpy rather than std::bit_cast, which the web build's C++ library lacks.
std::uint32_t AnswerBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
int AnswerInt(std::uint32_t bits) {
    return static_cast<int>(bits);
}
float AnswerFloat(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

ReplayRead ReadReplay(std::span<const std::uint8_t> bytes) {
    ReplayRead result;
    if (bytes.empty()) {
        result.error = "it is empty";
        return result;
    }
    if (bytes.size() > kMostReplayBytes) {
        result.error = "it is larger than any recorded game";
        return result;
    }
    ByteReader in(bytes);
    Replay& replay = result.replay;
    // If the versions are refused nothing further is read, since the layout or the meaning of the
    // rest may differ.
    if (ReadVersions(in, replay.header)) {
        ReadHeader(in, replay.header);
        ReadChannels(in, replay);
        ReadAnswersOf(in, replay);
        ReadChecks(in, replay);
        ReadEnd(in, bytes);
    }
    result.ok = !in.Failed();
    result.error = in.Error();
    // A half-read game is dropped, so a caller gets either a whole one or an empty one with the
    // error.
    if (!result.ok) {
        result.replay = Replay{};
    }
    return result;
}

ReplayRead ReadReplayFile(const std::string& path) {
    const FileBytes file = ReadFileBytes(path, kMostReplayBytes);
    ReplayRead result;
    if (!file.readable) {
        result.error = path + ": cannot be read";
    } else if (file.tooLarge) {
        result.error = path + ": it is larger than any recorded game";
    } else {
        result = ReadReplay(file.bytes);
        if (!result.ok) {
            result.error = path + ": " + result.error;
        }
    }
    return result;
}

// The checks are written without a count. The reader derives it from header.frames, so
// replay.checks must hold exactly header.frames / kFramesPerCheck entries or the end mark is
// looked for in the wrong place.
std::vector<std::uint8_t> WriteReplay(const Replay& replay) {
    ByteWriter out;
    WriteHeader(out, replay.header);
    WriteInputs(out, replay);
    for (const std::uint16_t check : replay.checks) {
        out.Half(check);
    }
    // Taken before the end mark is added, to match the range ReadEnd sums.
    const std::uint32_t sum = Crc32(out.Written());
    out.Bytes(kEndMark);
    out.Word(sum);
    return out.Take();
}

bool SaveReplay(const std::string& path, const Replay& replay) {
    return SaveBytes(path, WriteReplay(replay));
}

}  // namespace zf
