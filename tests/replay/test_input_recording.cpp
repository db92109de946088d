/*
 * Records three frames of input through a wrapper around a headless platform, then plays the noted
 * answers back over a second platform whose keys and stick differ, and compares what the asking
 * code was told. The recorder gathers the frame count, channels and answers that make up the
 * replay; the player hands them out again. Both sides must make the same asks in the same order
 * between calls to FlipFrame. A second test builds a one-answer replay by hand and leaves that
 * answer unasked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/PlatformFactory.h"
#include "replay/RecordingPlatform.h"
#include "replay/ReplayingPlatform.h"

namespace zf {
namespace {

// Three frames as play might ask them, with answers that change between two asks of one
// frame, and the keys that are not play's pressed alongside.
struct Asked {
    bool left;
    float x1;
    float x2;
    int fire;
    int button;
};

// The two JoyX calls are separate asks, each with its own answer. FlipFrame comes last because it
// closes the frame the asks belong to.
Asked AskFrame(Platform& platform) {
    Asked asked{};
    asked.left = platform.KeyDown(Key::Left);
    asked.x1 = platform.JoyX();
    asked.x2 = platform.JoyX();
    asked.fire = platform.KeyHit(Key::Space);
    asked.button = platform.JoyHit(1);
    platform.FlipFrame();
    return asked;
}

TEST(InputRecording, PlaysBackEveryAnswerAsPlayGotItAndNoneOfTheShellsKeys) {
    const std::unique_ptr<HeadlessPlatform> real = MakeHeadlessPlatform(1, 320, 240);
    real->OpenDisplay(320, 240, 0, 60);
    InputRecorder recorder;
    RecordingPlatform recording(*real, recorder);
    std::vector<Asked> played;

    real->HoldKey(Key::Left);
    real->PressKey(Key::Space);
    real->PressKey(Key::F10);
    played.push_back(AskFrame(recording));
    EXPECT_EQ(recording.KeyHit(Key::F10), 1);  // asked by the screenshot step, not noted
    // The stick moves between two asks of one frame.
    EXPECT_EQ(recording.JoyX(), 0.0f);
    real->SetJoyAxes(0.25f, 0);
    real->ReleaseKey(Key::Left);
    real->PressJoyButton(1);
    EXPECT_EQ(recording.JoyX(), 0.25f);
    recording.KeyHit(Key::Space);
    recording.JoyHit(1);
    recording.FlipFrame();
    played.push_back(AskFrame(recording));

    Replay replay;
    replay.header.frames = recorder.Frame();
    replay.channels = recorder.Channels();
    replay.answers = recorder.Answers();
    for (const InputChannel& channel : replay.channels) {
        EXPECT_TRUE(channel.query != InputQuery::KeyHit ||
                    channel.argument != static_cast<int>(Key::F10));
    }

    // Played back over a platform whose own input says otherwise.
    const std::unique_ptr<HeadlessPlatform> other = MakeHeadlessPlatform(1, 320, 240);
    other->OpenDisplay(320, 240, 0, 60);
    // None of this may reach the replayed asks: a stick read straight from here would give -1
    // instead of 0 or 0.25.
    other->HoldKey(Key::Right);
    other->SetJoyAxes(-1, 0);
    other->PressKey(Key::F10);
    InputPlayer player(replay);
    ReplayingPlatform replaying(*other, player);
    const Asked first = AskFrame(replaying);
    // F10 has no channel in the replay, so the ask goes through to the platform beneath, where it
    // was pressed.
    EXPECT_EQ(replaying.KeyHit(Key::F10), 1);  // the real platform's
    EXPECT_EQ(replaying.JoyX(), 0.0f);
    EXPECT_EQ(replaying.JoyX(), 0.25f);
    EXPECT_EQ(replaying.KeyHit(Key::Space), 0);
    EXPECT_EQ(replaying.JoyHit(1), 1);
    replaying.FlipFrame();
    const Asked third = AskFrame(replaying);
    for (const auto& [got, want] : {std::pair{first, played[0]}, std::pair{third, played[1]}}) {
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.x1, want.x1);
        EXPECT_EQ(got.x2, want.x2);
        EXPECT_EQ(got.fire, want.fire);
        EXPECT_EQ(got.button, want.button);
    }
    // Comparing playback with recording would also pass if both were wrong alike, so these lines
    // pin known values: Left is held in the first frame and released during the second, when the
    // stick goes to 0.25.
    EXPECT_TRUE(first.left);
    EXPECT_EQ(first.fire, 1);
    EXPECT_FALSE(third.left);
    EXPECT_EQ(third.x1, 0.25f);
    EXPECT_TRUE(player.Departure().empty()) << player.Departure();
}

TEST(InputRecording, AnAnswerPlayNeverAsksForIsADeparture) {
    Replay replay;
    replay.header.frames = 2;
    replay.channels = {{InputQuery::KeyHit, static_cast<int>(Key::Space), 0}};
    // Frame index 1, channel 0, value 1: one hit on Space in the second frame, which the message
    // counts from one as frame 2.
    replay.answers = {{1, 0, 1}};
    const std::unique_ptr<HeadlessPlatform> real = MakeHeadlessPlatform(1, 320, 240);
    real->OpenDisplay(320, 240, 0, 60);
    InputPlayer player(replay);
    ReplayingPlatform replaying(*real, player);
    replaying.FlipFrame();
    // An ask for another key does not use up the Space answer, so the next flip ends the frame
    // with it still unasked.
    replaying.KeyDown(Key::Left);
    replaying.FlipFrame();
    EXPECT_EQ(player.Departure(),
              "frame 2: play did not ask KeyHit(Space) where the file answers it");
}

}  // namespace
}  // namespace zf
