/*
 * Puts each input question to the real platform, notes the answer and returns it unchanged, so
 * play sees what it would see without recording. The recorder maps a question to a channel and
 * stores an answer only where it differs from what the channel would give by default. The flip
 * closes the frame, which advances the frame number stored with later answers.
 */
#include "replay/RecordingPlatform.h"

#include <algorithm>

#include "play/Player.h"

namespace zf {

std::uint16_t InputRecorder::ChannelOf(InputQuery query, int argument) {
    const InputChannel channel = asks_.Next(query, argument);
    const auto known = std::find(channels_.begin(), channels_.end(), channel);
    if (known != channels_.end()) {
        return static_cast<std::uint16_t>(known - channels_.begin());
    }
    // Both vectors grow together, so one index serves the channel and its last answer.
    channels_.push_back(channel);
    levels_.push_back(0);
    return static_cast<std::uint16_t>(channels_.size() - 1);
}

// KeyDown answers 0, 1, 1, 0 in frames 0 to 3 store just the 1 at frame 1 and the 0 at frame 3.
// KeyHit answers 1, 1 store both.
void InputRecorder::Note(InputQuery query, int argument, std::uint32_t value) {
    const std::uint16_t channel = ChannelOf(query, argument);
    std::uint32_t& level = levels_[channel];
    // A press counts for its own ask only; a level holds until it changes.
    const std::uint32_t expected = CountsPresses(query) ? 0 : level;
    if (value != expected) {
        answers_.push_back({frame_, channel, value});
    }
    level = value;
}

void InputRecorder::NoteAbandon() {
    Note(InputQuery::Abandon, 0, 1);
}

void InputRecorder::EndFrame() {
    ++frame_;
    // Repeats are counted within one frame, so the count starts afresh here.
    asks_.Clear();
}

int RecordingPlatform::KeyHit(Key key) {
    const int hits = real_.KeyHit(key);
    if (IsPlayKey(key)) {
        recorder_.Note(InputQuery::KeyHit, static_cast<int>(key), AnswerBits(hits));
    }
    return hits;
}

bool RecordingPlatform::KeyDown(Key key) {
    const bool down = real_.KeyDown(key);
    if (IsPlayKey(key)) {
        recorder_.Note(InputQuery::KeyDown, static_cast<int>(key), down ? 1 : 0);
    }
    return down;
}

int RecordingPlatform::JoyCount() {
    const int count = real_.JoyCount();
    recorder_.Note(InputQuery::JoyCount, 0, AnswerBits(count));
    return count;
}

int RecordingPlatform::JoyHit(int button) {
    const int hits = real_.JoyHit(button);
    recorder_.Note(InputQuery::JoyHit, button, AnswerBits(hits));
    return hits;
}

float RecordingPlatform::JoyX() {
    const float x = real_.JoyX();
    recorder_.Note(InputQuery::JoyX, 0, AnswerBits(x));
    return x;
}

float RecordingPlatform::JoyY() {
    const float y = real_.JoyY();
    recorder_.Note(InputQuery::JoyY, 0, AnswerBits(y));
    return y;
}

void RecordingPlatform::FlipFrame() {
    real_.FlipFrame();
    recorder_.EndFrame();
}

}  // namespace zf
