#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/AnswerCoding.h"
#include "replay/ByteCoding.h"
#include "replay/Deflate.h"
#include "replay/ReplayFile.h"

namespace zf {
namespace {

// A game with something of every kind the format holds: a held key, presses, a second ask
// in one frame, a stick at rest, pushed full and part way, a long quiet stretch, a count
// beyond the small values, more inputs than fit in a byte's four bits, the pause's Escape,
// and the date of a daily game.
Replay SampleGame() {
    Replay replay;
    ReplayHeader& header = replay.header;
    header.programVersion = "1.0.0";
    header.random = {4000000000u, 123456789012ull};
    header.settings = {2, 3, 0, 1};
    header.carried = {1, 150, 4.5f};
    header.drawAlpha = 0.6f;
    header.hiScore = 12340;
    header.startTime = 1'800'000'000;
    header.score = 2340;
    header.frames = 4000;
    header.wave = 3;
    header.finished = true;
    header.daily = CalendarDate{2024, 2, 29};
    replay.channels = {{InputQuery::KeyDown, 0, 0}, {InputQuery::JoyX, 0, 0},
                       {InputQuery::JoyX, 0, 1},    {InputQuery::KeyHit, 4, 0},
                       {InputQuery::JoyHit, 2, 0},  {InputQuery::Abandon, 0, 0}};
    for (int key = 0; key < 14; ++key) {
        replay.channels.push_back({InputQuery::KeyHit, key, 1});
    }
    replay.answers = {{0, 0, 1},
                      {0, 3, 1},
                      {5, 1, AnswerBits(-1.0f)},
                      {5, 2, AnswerBits(0.75f)},
                      {6, 0, 0},
                      {6, 1, AnswerBits(0.0f)},
                      {30, 4, 7},
                      {2000, 19, 1},
                      {2000, 3, 2},
                      {3999, 5, 1}};
    replay.checks.assign(header.frames / kFramesPerCheck, 0);
    for (std::size_t i = 0; i < replay.checks.size(); ++i) {
        replay.checks[i] = static_cast<std::uint16_t>(i * 2654435761u);
    }
    return replay;
}

std::string Error(const std::vector<std::uint8_t>& bytes) {
    const ReplayRead read = ReadReplay(bytes);
    EXPECT_FALSE(read.ok);
    return read.error;
}

// A file written by a program whose format, rules and version are given, with the rest as
// usual.
std::vector<std::uint8_t> WithVersions(int format, int rules,
                                       std::vector<std::uint8_t> version = {'2', '.', '0', '.',
                                                                            '0'}) {
    ByteWriter out;
    out.Bytes(std::vector<std::uint8_t>{'Z', 'F', 'R', 'P'});
    out.Varint(static_cast<std::uint64_t>(format));
    out.Varint(static_cast<std::uint64_t>(rules));
    out.Varint(version.size());
    out.Bytes(version);
    return out.Take();
}

TEST(ReplayFile, ReadsBackWhatItWrote) {
    const Replay game = SampleGame();
    const std::vector<std::uint8_t> bytes = WriteReplay(game);
    const ReplayRead read = ReadReplay(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.replay, game);
    EXPECT_EQ(read.replay.header.programVersion, "1.0.0");

    Replay empty;
    empty.header.programVersion = ProgramVersion();
    const ReplayRead none = ReadReplay(WriteReplay(empty));
    ASSERT_TRUE(none.ok) << none.error;
    EXPECT_EQ(none.replay, empty);
}

TEST(ReplayFile, RefusesEachDamageWithItsReason) {
    const std::vector<std::uint8_t> good = WriteReplay(SampleGame());
    auto changed = [&good](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::vector<std::uint8_t> tooLong(kMostReplayBytes + 1, 0);
    // A header claiming more frames than a day: the fields before the frame count, then it.
    Replay longGame = SampleGame();
    longGame.header.frames = kMostReplayFrames + 1;
    longGame.checks.clear();
    longGame.answers.clear();
    Replay noDay = SampleGame();
    noDay.header.daily = CalendarDate{2023, 2, 29};

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* said;
    } cases[] = {
        {"empty", {}, "empty"},
        {"another kind of file", changed(0, 'X'), "not a recorded game"},
        {"a newer format", WithVersions(kReplayFormatVersion + 1, kReplayRulesVersion),
         "written by Zentaflorix 2.0.0 in file format 4"},
        {"other rules", WithVersions(kReplayFormatVersion, kReplayRulesVersion + 1),
         "rules of Zentaflorix 2.0.0 (rules version 2)"},
        {"a format that never was", WithVersions(0, kReplayRulesVersion), "format 0"},
        {"a version that is not text", WithVersions(kReplayFormatVersion + 1, 1, {'.', 0, 0x89}),
         "its program version is not text"},
        {"bytes after its end", trailing, "1 bytes after its end record"},
        {"a flipped bit", flipped, "damaged"},
        {"larger than any game", tooLong, "larger than any recorded game"},
        {"a day and a frame", WriteReplay(longGame), "the number of frames"},
        {"a daily date that is no day", WriteReplay(noDay), "its daily date is not a day"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(Error(c.bytes).find(c.said), std::string::npos)
            << c.what << ": " << Error(c.bytes);
    }
    EXPECT_NE(Error(cases[2].bytes).find("reads format 3"), std::string::npos);
    EXPECT_NE(Error(cases[3].bytes).find("plays by rules version 1"), std::string::npos);
}

TEST(ReplayFile, RefusesEveryCutShortFileAndEveryDamagedByte) {
    const std::vector<std::uint8_t> good = WriteReplay(SampleGame());
    for (std::size_t length = 0; length < good.size(); ++length) {
        const std::vector<std::uint8_t> cut(good.begin(),
                                            good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(Error(cut).empty()) << "cut to " << length;
    }
    // Any byte set to any value is caught, by its own check or by the sum over the file.
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const int value : {0x00, 0x7F, 0x80, 0xFF}) {
            std::vector<std::uint8_t> bytes = good;
            if (bytes[at] != value) {
                bytes[at] = static_cast<std::uint8_t>(value);
                EXPECT_FALSE(ReadReplay(bytes).ok) << "byte " << at << " set to " << value;
            }
        }
    }
}

TEST(ReplayFile, BoundsCountsByWhatIsLeftBeforeAllocating) {
    // Inputs that claim a huge number of answers in a few bytes are refused, not allocated.
    const std::vector<std::uint8_t> huge = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    ByteReader in(huge);
    EXPECT_TRUE(ReadAnswers(in, SampleGame().channels, 4000).empty());
    EXPECT_NE(in.Error().find("the number of answers"), std::string::npos) << in.Error();
}

// The file's packed inputs, as the file holds them, and where they begin.
std::size_t PackedAnswersAt(const std::vector<std::uint8_t>& file, const Replay& game) {
    ByteWriter answers;
    WriteAnswers(answers, game.channels, game.answers);
    const std::vector<std::uint8_t> packed = Deflate(answers.Written());
    const auto at = std::search(file.begin(), file.end(), packed.begin(), packed.end());
    EXPECT_NE(at, file.end());
    return static_cast<std::size_t>(at - file.begin());
}

TEST(ReplayFile, RefusesInputsThatDoNotUnpackToTheirSize) {
    const Replay game = SampleGame();
    const std::vector<std::uint8_t> good = WriteReplay(game);
    const std::size_t at = PackedAnswersAt(good, game);
    // Just before the packed bytes: their unpacked size, then their packed size (each a byte).
    std::vector<std::uint8_t> longer = good;
    ++longer[at - 2];
    std::vector<std::uint8_t> shorter = good;
    --shorter[at - 2];
    std::vector<std::uint8_t> garbled = good;
    garbled[at] ^= 0xFF;
    for (const auto& bytes : {longer, shorter, garbled}) {
        EXPECT_NE(Error(bytes).find("do not unpack"), std::string::npos) << Error(bytes);
    }
}

TEST(ReplayFile, AQuickPlayersTenMinuteGameTakesAtMostEightKilobytes) {
    // Thirteen answers a second: a press of Fire every ten frames or so, and the base held
    // left or right for a few frames at a time, with gaps that never repeat for long.
    Replay game;
    game.header.programVersion = ProgramVersion();
    game.header.frames = 10 * 60 * 60;
    game.channels = {
        {InputQuery::KeyDown, 0, 0}, {InputQuery::KeyDown, 1, 0}, {InputQuery::KeyHit, 4, 0}};
    std::uint32_t random = 12345;
    auto next = [&random](std::uint32_t below) {
        random = random * 1664525u + 1013904223u;
        return (random >> 16) % below;
    };
    std::uint32_t fireAt = 0;
    std::uint32_t moveAt = 0;
    std::uint16_t held = 0;
    bool holding = false;
    for (std::uint32_t frame = 0; frame < game.header.frames; ++frame) {
        if (frame == moveAt) {
            held = holding ? held : static_cast<std::uint16_t>(next(2));
            holding = !holding;
            game.answers.push_back({frame, held, holding ? 1u : 0u});
            moveAt += 2 + next(15);
        }
        if (frame == fireAt) {
            game.answers.push_back({frame, 2, 1});
            fireAt += 3 + next(13);
        }
    }
    for (std::uint32_t i = 0; i < game.header.frames / kFramesPerCheck; ++i) {
        game.checks.push_back(static_cast<std::uint16_t>(next(65536)));
    }
    ASSERT_GE(game.answers.size(), 13u * 600u);
    const std::vector<std::uint8_t> bytes = WriteReplay(game);
    EXPECT_LE(bytes.size(), 8192u);
    EXPECT_EQ(ReadReplay(bytes).replay, game);
}

TEST(ReplayFile, ReadsAGameKeptInAnEarlierFormatAsTheSameGame) {
    const ReplayRead now = ReadReplayFile(ZF_SAME_GAME_NOW);
    ASSERT_TRUE(now.ok) << now.error;
    ASSERT_EQ(now.replay.header.formatVersion, kReplayFormatVersion);
    const struct {
        const char* path;
        int format;
    } earlier[] = {{ZF_FIRST_FORMAT_GAME, 1}, {ZF_SECOND_FORMAT_GAME, 2}};
    for (const auto& file : earlier) {
        const ReplayRead read = ReadReplayFile(file.path);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.replay.header.formatVersion, file.format);
        EXPECT_FALSE(read.replay.header.daily);
        // Recorded again for today's format, it differs only in when it was recorded.
        Replay asNow = read.replay;
        asNow.header.formatVersion = kReplayFormatVersion;
        asNow.header.startTime = now.replay.header.startTime;
        EXPECT_EQ(asNow, now.replay) << "format " << file.format;
    }
}

}  // namespace
}  // namespace zf
