#pragma once
// Recording a game's input as play reads it: a platform that hands every call to the real
// one and notes the answers play got to its input queries, frame by frame. Keys that are not
// play's (IsPlayKey) pass through unnoted, so they leave no trace in the game.

#include <cstdint>
#include <vector>

#include "platform/ForwardingPlatform.h"
#include "replay/FrameAsks.h"
#include "replay/ReplayFile.h"

namespace zf {

// The answers of one game so far, in the file's terms.
class InputRecorder {
  public:
    // An answer play got during the current frame.
    void Note(InputQuery query, int argument, std::uint32_t value);
    // The pause's Escape ended the game before the current frame.
    void NoteAbandon();
    // The current frame is over: its flip.
    void EndFrame();

    std::uint32_t Frame() const { return frame_; }  // frames ended so far
    const std::vector<InputChannel>& Channels() const { return channels_; }
    const std::vector<InputAnswer>& Answers() const { return answers_; }

  private:
    std::uint16_t ChannelOf(InputQuery query, int argument);

    std::uint32_t frame_ = 0;
    std::vector<InputChannel> channels_;
    std::vector<InputAnswer> answers_;
    std::vector<std::uint32_t> levels_;  // per channel, its last answer
    FrameAsks asks_;
};

class RecordingPlatform : public ForwardingPlatform {
  public:
    RecordingPlatform(Platform& real, InputRecorder& recorder)
        : ForwardingPlatform(real), recorder_(recorder) {}

    int KeyHit(Key key) override;
    bool KeyDown(Key key) override;
    int JoyCount() override;
    int JoyHit(int button) override;
    float JoyX() override;
    float JoyY() override;
    void FlipFrame() override;

  private:
    InputRecorder& recorder_;
};

}  // namespace zf
