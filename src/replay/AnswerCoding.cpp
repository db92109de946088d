/*
 * Packs a recorded game's input answers into bytes and unpacks them again. Both directions walk
 * the answers in frame order and keep, for each channel, the value last answered, starting at 0;
 * the implied values are worked out from it. Writer and reader must therefore update these levels
 * at the same points, and a change to the coding on one side needs its mirror on the other. The
 * reader also checks each answer against the game's frames and channels and reports the first that
 * cannot be through ByteReader::Fail, which ends the reading.
 */
#include "replay/AnswerCoding.h"

#include <limits>
#include <optional>

namespace zf {

namespace {

constexpr std::uint32_t kNibbleEscape = 15;
// In an escaped input, the value rides in the low two bits of its channel number when it is
// one of the three values a key or a stick nearly always gives; 3 says the value follows.
constexpr std::uint64_t kValueFollows = 3;

bool AnswersFloat(InputQuery query) {
    return query == InputQuery::JoyX || query == InputQuery::JoyY;
}

// The comparison is on the coded 32 bits, so a float differing from 0, 1 or -1 in any bit is sent
// whole rather than rounded to one of them.
std::uint64_t SmallValue(InputQuery query, std::uint32_t value) {
    if (AnswersFloat(query)) {
        if (value == AnswerBits(0.0f)) {
            return 0;
        }
        if (value == AnswerBits(1.0f)) {
            return 1;
        }
        return value == AnswerBits(-1.0f) ? 2 : kValueFollows;
    }
    return value <= 2 ? value : kValueFollows;
}

std::uint32_t FromSmallValue(InputQuery query, std::uint64_t small) {
    if (AnswersFloat(query)) {
        return AnswerBits(small == 0 ? 0.0f : (small == 1 ? 1.0f : -1.0f));
    }
    return static_cast<std::uint32_t>(small);
}

// The value an answer of the channel most likely has, given the answer in force.
std::optional<std::uint32_t> Implied(InputQuery query, std::uint32_t level) {
    if (query == InputQuery::KeyDown) {
        return level ^ 1u;
    }
    if (CountsPresses(query)) {
        return 1;
    }
    return std::nullopt;
}

}  // namespace

void WriteAnswers(ByteWriter& out, const std::vector<InputChannel>& channels,
                  const std::vector<InputAnswer>& answers) {
    out.Varint(answers.size());
    std::vector<std::uint32_t> levels(channels.size(), 0);
    std::uint32_t frame = 0;
    for (const InputAnswer& answer : answers) {
        const InputQuery query = channels[answer.channel].query;
        // The subtraction is unsigned, so answers must come in with frames that never decrease.
        const std::uint32_t gap = answer.frame - frame;
        // Channel 15 and above cannot use the low nibble, since 15 there is the escape. An empty
        // Implied compares unequal to every value, so it leads to the escaped form too.
        const bool implied = answer.channel < kNibbleEscape &&
                             Implied(query, levels[answer.channel]) == answer.value;
        // A gap of 14 still fits the nibble; 15 becomes the escape followed by varint 0, and 20
        // the escape followed by 5. With gap 3, channel 2 and an implied value the whole answer is
        // the byte 0x32.
        const std::uint32_t high = gap < kNibbleEscape ? gap : kNibbleEscape;
        const std::uint32_t low = implied ? answer.channel : kNibbleEscape;
        const std::uint8_t head = static_cast<std::uint8_t>(high << 4 | low);
        out.Bytes(std::span(&head, 1));
        if (high == kNibbleEscape) {
            out.Varint(gap - kNibbleEscape);
        }
        if (!implied) {
            const std::uint64_t small = SmallValue(query, answer.value);
            // Channel 17 with JoyX at -1 gives 17 * 4 + 2 = 70; the reader gets 70 / 4 = 17 and 70
            // % 4 = 2 back.
            out.Varint(std::uint64_t{answer.channel} * 4 + small);
            if (small == kValueFollows && AnswersFloat(query)) {
                out.Word(answer.value);
            } else if (small == kValueFollows) {
                out.Signed(AnswerInt(answer.value));
            }
        }
        levels[answer.channel] = answer.value;
        frame = answer.frame;
    }
}

namespace {

struct AnswerReader {
    ByteReader& in;
    const std::vector<InputChannel>& channels;
    std::uint32_t frames;
    // The two vectors are sized from channels, so they have to stay declared after it.
    std::vector<std::uint32_t> levels = std::vector<std::uint32_t>(channels.size(), 0);
    std::vector<std::uint32_t> lastFrame = std::vector<std::uint32_t>(channels.size(), 0);
    std::uint64_t frame = 0;

    std::optional<InputAnswer> Next() {
        const std::uint8_t head = in.Byte("an input");
        std::uint64_t gap = head >> 4;
        // The bound keeps the running 64-bit frame sum far from overflowing, since a frame at or
        // past the end stops the reading.
        if (gap == kNibbleEscape) {
            gap += in.BoundedVarint(frames, "the frames between inputs");
        }
        std::size_t channel = head & 0x0Fu;
        std::optional<std::uint32_t> value;
        if (channel == kNibbleEscape) {
            // The bound would wrap for an empty channel list; ReadAnswers turns that case away
            // before a reader is made.
            const std::uint64_t code =
                in.BoundedVarint(channels.size() * 4 - 1, "an input's number");
            // Bounded above by the number of inputs, so it fits the index on every system.
            channel = static_cast<std::size_t>(code / 4);
            if (!in.Failed()) {
                const InputQuery query = channels[channel].query;
                // For kValueFollows this result is only a placeholder, replaced just below by the
                // value read from the stream.
                value = FromSmallValue(query, code % 4);
                if (code % 4 == kValueFollows) {
                    value = AnswersFloat(query)
                                ? in.Word("an input's value")
                                : AnswerBits(static_cast<int>(in.Bounded(
                                      std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max(), "an input's value")));
                }
            }
        } else if (channel >= channels.size()) {
            in.Fail("it answers input " + std::to_string(channel) + " of " +
                    std::to_string(channels.size()) + " (the file is damaged)");
        } else {
            value = Implied(channels[channel].query, levels[channel]);
            if (!value) {
                in.Fail("it gives an input no value (the file is damaged)");
            }
        }
        if (in.Failed()) {
            return std::nullopt;
        }
        return Check(channel, *value, gap);
    }

    // Applies the rules shared by both forms of an answer, and records it in levels and lastFrame
    // only once it has passed them all.
    std::optional<InputAnswer> Check(std::size_t channel, std::uint32_t value, std::uint64_t gap) {
        frame += gap;
        if (frame >= frames) {
            in.Fail("it has input after its last frame (the file is damaged)");
            return std::nullopt;
        }
        // lastFrame holds the frame plus one, so that 0 can mean not answered yet: an answer in
        // frame 0 stores 1, and a second one in that frame finds 1 and fails.
        if (lastFrame[channel] == frame + 1) {
            in.Fail("it answers one input twice in frame " + std::to_string(frame + 1) +
                    " (the file is damaged)");
            return std::nullopt;
        }
        // Implied flips a key's level with an exclusive or, which only makes sense while the level
        // is 0 or 1.
        if (channels[channel].query == InputQuery::KeyDown && value > 1) {
            in.Fail("a key is held " + std::to_string(value) + " times (the file is damaged)");
            return std::nullopt;
        }
        lastFrame[channel] = static_cast<std::uint32_t>(frame + 1);
        levels[channel] = value;
        return InputAnswer{static_cast<std::uint32_t>(frame), static_cast<std::uint16_t>(channel),
                           value};
    }
};

}  // namespace

// After a fault the list holds just the answers read before it, so the caller has to ask
// in.Failed() before using it.
std::vector<InputAnswer> ReadAnswers(ByteReader& in, const std::vector<InputChannel>& channels,
                                     std::uint32_t frames) {
    // Every answer takes a byte at least: no count larger than what is left.
    const auto count =
        static_cast<std::size_t>(in.BoundedVarint(in.Left(), "the number of answers"));
    std::vector<InputAnswer> answers;
    if (count > 0 && channels.empty()) {
        in.Fail("it has answers but no inputs (the file is damaged)");
        return answers;
    }
    answers.reserve(count);
    AnswerReader reader{in, channels, frames};
    for (std::size_t i = 0; i < count && !in.Failed(); ++i) {
        if (const std::optional<InputAnswer> answer = reader.Next()) {
            answers.push_back(*answer);
        }
    }
    return answers;
}

}  // namespace zf
