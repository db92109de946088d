#pragma once
// Playing a game's input back: a platform that answers play's input queries from a recorded
// game and hands every other call (drawing, sound, Rand, the keys that are not play) to the
// real one, so the game is seen and heard as its own. Where play asks something the file did
// not record, the first such departure is kept as the reason the replay differs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ForwardingPlatform.h"
#include "replay/FrameAsks.h"
#include "replay/ReplayFile.h"

namespace zf {

class InputPlayer {
  public:
    // The replay must outlive the player.
    explicit InputPlayer(const Replay& replay);

    // The recorded answer to an ask of the current frame (0 for a query never recorded).
    std::uint32_t Answer(InputQuery query, int argument);
    // Whether the pause's Escape ended the game before the current frame; asked once, before
    // the frame's play.
    bool TakeAbandon();
    void EndFrame();

    std::uint32_t Frame() const { return position_.frame; }  // frames ended so far
    // The first way play's asks departed from the file ("frame 120: ..."), or empty.
    const std::string& Departure() const { return departure_; }

    // Where the player stands between two frames, for a replay's snapshots.
    struct Position {
        std::uint32_t frame = 0;
        std::size_t next = 0;               // the first answer not yet given
        std::vector<std::uint32_t> levels;  // per channel, the answer in force
    };
    const Position& Where() const { return position_; }
    void MoveTo(const Position& position);

  private:
    const Replay& replay_;
    Position position_;
    FrameAsks asks_;
    std::string departure_;
};

class ReplayingPlatform : public ForwardingPlatform {
  public:
    ReplayingPlatform(Platform& real, InputPlayer& player)
        : ForwardingPlatform(real), player_(player) {}

    int KeyHit(Key key) override;
    bool KeyDown(Key key) override;
    int JoyCount() override;
    int JoyHit(int button) override;
    float JoyX() override;
    float JoyY() override;
    void FlipFrame() override;

  private:
    InputPlayer& player_;
};

}  // namespace zf
