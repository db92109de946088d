/*
 * Follows a sound from its Ogg bytes to the mixed output in three separate stages. DecodeOgg is
 * checked for rate and length, the headless platform for the log it keeps of starts and stops, and
 * the Mixer for the very sample values it writes. The mixer tests need no audio device: they start
 * short ramps as voices, call Mix by hand and read the buffer.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/Mixer.h"
#include "platform/SoundDecode.h"

namespace zf::test {
namespace {

TEST(Sound, DecodedOnceToTheDeviceRateInMono) {
    const auto ogg = MakeOgg(11025, 0.5f);
    const auto decoded = DecodeOgg(ogg, 44100);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->sourceRate, 11025);
    EXPECT_EQ(decoded->sourceChannels, 1);
    // Half a second at 44100 is 22050 samples, four for each one in the source; the slack of 50
    // leaves room for the codec and resampler at the ends.
    EXPECT_NEAR(static_cast<double>(decoded->samples.size()), 22050.0, 50.0);
    EXPECT_FALSE(DecodeOgg(std::vector<std::uint8_t>{1, 2, 3}, 44100).has_value());
}

TEST(Sound, HeadlessLogsStartsAndStoppedChannels) {
    Bench bench;
    bench.Add("sfx/ufo.ogg", MakeOgg(44100, 0.17f));
    bench.Add("sfx/shoot.ogg", MakeOgg(44100, 0.1f));
    HeadlessPlatform& p = *bench.platform;
    const Sound ufo = p.LoadSound("sfx/ufo.ogg", true);
    const Sound shoot = p.LoadSound("sfx/shoot.ogg", false);
    ASSERT_TRUE(ufo.valid());
    ASSERT_TRUE(shoot.valid());
    const Channel channel = p.AllocChannel();
    p.StopChannel(channel);  // holds nothing yet: nothing to report
    p.PlaySound(ufo, channel);
    p.PlaySound(shoot);
    p.PlaySound(shoot);
    EXPECT_EQ(p.TakeSoundLog(),
              (std::vector<std::string>{"sfx/ufo.ogg", "sfx/shoot.ogg", "sfx/shoot.ogg"}));
    // Only the first stop finds a sound on the channel, so the log gets one entry for the two
    // calls; playing an empty Sound adds none.
    p.StopChannel(channel);
    p.StopChannel(channel);
    p.PlaySound(Sound{});
    EXPECT_EQ(p.TakeSoundLog(), (std::vector<std::string>{"stop:sfx/ufo.ogg"}));
    EXPECT_TRUE(p.TakeSoundLog().empty());
}

// Sample i is (i + 1) / 100, so a value in the output tells which position of the sound it came
// from.
Samples Ramp(int length) {
    auto samples = std::make_shared<std::vector<float>>();
    for (int i = 0; i < length; ++i) {
        samples->push_back(static_cast<float>(i + 1) / 100.0f);
    }
    return samples;
}

TEST(Mixer, LoopingVoiceRepeatsSeamlesslyUntilStopped) {
    Mixer mixer;
    ASSERT_TRUE(mixer.Start(Ramp(3), true, 0));
    std::vector<float> out(8 * 2);
    mixer.Mix(out.data(), 8, 2);
    const float expected[] = {0.01f, 0.02f, 0.03f, 0.01f, 0.02f, 0.03f, 0.01f, 0.02f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i) * 2], expected[i]) << i;
        EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i) * 2 + 1], expected[i]) << i;
    }
    mixer.Mix(out.data(), 8, 2);
    // Eight frames of a three-sample loop end after its second sample, so the next buffer has to
    // open with the third, 0.03.
    EXPECT_FLOAT_EQ(out[0], 0.03f) << "carries on where the last buffer ended";
    mixer.Stop(0);
    mixer.Mix(out.data(), 8, 2);
    // The buffer still held 0.03 here, so Mix has to write silence rather than leave old samples
    // standing.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(Mixer, OneShotsOverlapAndEnd) {
    Mixer mixer;
    ASSERT_TRUE(mixer.Start(Ramp(2), false, -1));
    ASSERT_TRUE(mixer.Start(Ramp(4), false, -1));
    std::vector<float> out(6);
    mixer.Mix(out.data(), 6, 1);
    // Both ramps add up while they last: 0.01 + 0.01, then 0.02 + 0.02, then 0.03 from the longer
    // one alone.
    EXPECT_FLOAT_EQ(out[0], 0.02f);
    EXPECT_FLOAT_EQ(out[1], 0.04f);
    EXPECT_FLOAT_EQ(out[2], 0.03f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_EQ(mixer.Playing(), 0);

    for (int i = 0; i < kVoiceCount; ++i) {
        EXPECT_TRUE(mixer.Start(Ramp(10), false, -1));
    }
    EXPECT_FALSE(mixer.Start(Ramp(10), false, -1)) << "every voice busy";
    mixer.Mix(out.data(), 6, 1);
    // Each voice is at 0.06 in the sixth frame, so 17 voices or more would pass 1.0.
    EXPECT_FLOAT_EQ(out[5], 1.0f) << "the sum is clipped";
}

TEST(Mixer, ChannelPlaysOneSoundAtATime) {
    Mixer mixer;
    mixer.Start(Ramp(5), true, 3);
    mixer.Start(Ramp(5), true, 3);
    EXPECT_EQ(mixer.Playing(), 1);
    mixer.Start(Ramp(5), false, -1);
    mixer.Stop(3);
    EXPECT_EQ(mixer.Playing(), 1) << "stopping a channel leaves other voices alone";
}

}  // namespace
}  // namespace zf::test
