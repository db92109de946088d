/*
 * Answers play's input queries from a replay's recorded answers. One cursor, position_.next, runs
 * through them in file order: Answer and TakeAbandon step over an entry that fits the current
 * frame, and EndFrame steps over those left unasked. ReplayingPlatform turns platform calls into
 * Answer calls, and its FlipFrame ends the frame. Within a frame the order is TakeAbandon, play's
 * asks, then EndFrame.
 */
#include "replay/ReplayingPlatform.h"

#include <algorithm>
#include <array>

#include "play/Player.h"

namespace zf {

namespace {

// The key's number indexes the table, so 0 gives "Left" and 13 gives "M"; 14 or a negative number
// falls back to the number itself.
std::string KeyName(int key) {
    static constexpr std::array<const char*, 14> kNames = {
        "Left", "Right", "Up", "Down",  "Space", "Enter", "Escape",
        "F10",  "F11",   "P",  "Pause", "Minus", "Plus",  "M"};
    return key >= 0 && key < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(key)]
                                                             : "key " + std::to_string(key);
}

std::string Describe(const InputChannel& channel) {
    const std::string argument = std::to_string(channel.argument);
    switch (channel.query) {
        case InputQuery::KeyHit:
            return "KeyHit(" + KeyName(channel.argument) + ")";
        case InputQuery::KeyDown:
            return "KeyDown(" + KeyName(channel.argument) + ")";
        case InputQuery::JoyCount:
            return "JoyCount()";
        case InputQuery::JoyHit:
            return "JoyHit(" + argument + ")";
        case InputQuery::JoyX:
            return "JoyX()";
        case InputQuery::JoyY:
            return "JoyY()";
        case InputQuery::Abandon:
            return "the pause's Escape";
    }
    return "an input";
}

}  // namespace

InputPlayer::InputPlayer(const Replay& replay) : replay_(replay) {
    // Levels start at 0, so a channel asked before its first recorded answer reads 0.
    position_.levels.assign(replay.channels.size(), 0);
}

std::uint32_t InputPlayer::Answer(InputQuery query, int argument) {
    const InputChannel asked = asks_.Next(query, argument);
    const auto found = std::find(replay_.channels.begin(), replay_.channels.end(), asked);
    if (found == replay_.channels.end()) {
        return 0;
    }
    const auto channel = static_cast<std::size_t>(found - replay_.channels.begin());
    const std::vector<InputAnswer>& answers = replay_.answers;
    // Only the entry at the cursor can match, so order within a frame matters. If the file answers
    // channel 2 and then 0, asking 0 first gets its old level, asking 2 takes its answer, and the
    // entry for 0 is left for EndFrame to report.
    if (position_.next < answers.size() && answers[position_.next].frame == position_.frame &&
        answers[position_.next].channel == channel) {
        const std::uint32_t value = answers[position_.next++].value;
        position_.levels[channel] = value;
        return value;
    }
    // A press count reads 0 without a new answer, so one press is not counted twice. Other queries
    // repeat their level: a 1 given in frame 5 still reads 1 in frame 6 if nothing new is
    // recorded.
    return CountsPresses(query) ? 0 : position_.levels[channel];
}

bool InputPlayer::TakeAbandon() {
    const std::vector<InputAnswer>& answers = replay_.answers;
    if (position_.next < answers.size() && answers[position_.next].frame == position_.frame &&
        replay_.channels[answers[position_.next].channel].query == InputQuery::Abandon) {
        ++position_.next;
        return true;
    }
    return false;
}

void InputPlayer::EndFrame() {
    const std::vector<InputAnswer>& answers = replay_.answers;
    if (position_.next < answers.size() && answers[position_.next].frame == position_.frame) {
        // Only the first departure is kept. The counter holds frames already ended, so the frame
        // being ended is one more: a count of 119 is reported as frame 120.
        if (departure_.empty()) {
            departure_ = "frame " + std::to_string(position_.frame + 1) + ": play did not ask " +
                         Describe(replay_.channels[answers[position_.next].channel]) +
                         " where the file answers it";
        }
        // Leftover entries must be skipped, since an entry of a past frame at the cursor would
        // never match again and would block all the answers after it.
        while (position_.next < answers.size() &&
               answers[position_.next].frame == position_.frame) {
            ++position_.next;
        }
    }
    ++position_.frame;
    asks_.Clear();
}

// The levels travel inside the position, so held inputs come back with it. Clearing the departure
// lets a run that is moved back be judged afresh.
void InputPlayer::MoveTo(const Position& position) {
    position_ = position;
    asks_.Clear();
    departure_.clear();
}

int ReplayingPlatform::KeyHit(Key key) {
    if (!IsPlayKey(key)) {
        return real_.KeyHit(key);
    }
    return AnswerInt(player_.Answer(InputQuery::KeyHit, static_cast<int>(key)));
}

bool ReplayingPlatform::KeyDown(Key key) {
    if (!IsPlayKey(key)) {
        return real_.KeyDown(key);
    }
    return player_.Answer(InputQuery::KeyDown, static_cast<int>(key)) != 0;
}

int ReplayingPlatform::JoyCount() {
    return AnswerInt(player_.Answer(InputQuery::JoyCount, 0));
}

int ReplayingPlatform::JoyHit(int button) {
    return AnswerInt(player_.Answer(InputQuery::JoyHit, button));
}

float ReplayingPlatform::JoyX() {
    return AnswerFloat(player_.Answer(InputQuery::JoyX, 0));
}

float ReplayingPlatform::JoyY() {
    return AnswerFloat(player_.Answer(InputQuery::JoyY, 0));
}

void ReplayingPlatform::FlipFrame() {
    real_.FlipFrame();
    player_.EndFrame();
}

}  // namespace zf
