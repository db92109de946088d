/*
 * Checks decoding to the device rate and then the mixer, which sums voices, applies the volume and
 * passes the result through a limiter that delays it. No audio device is involved: the tests pull
 * frames with Mix and inspect the numbers. Because of the delay, a test that needs a voice's first
 * sample starts the voice, skips Delay frames and only then reads. Ramps make single samples
 * recognisable, while sines show steps, peaks and flattening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Fixtures.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundDecode.h"

namespace zf::test {
namespace {

TEST(Sound, DecodedOnceToTheDeviceRateInMono) {
    const auto ogg = MakeOgg(11025, 0.5f);
    const auto decoded = DecodeOgg(ogg, 44100);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->sourceRate, 11025);
    EXPECT_EQ(decoded->sourceChannels, 1);
    // Half a second at 44100 is 22050 samples; the margin allows for the dropped half sample of
    // the source and for resampling.
    EXPECT_NEAR(static_cast<double>(decoded->samples.size()), 22050.0, 50.0);
    EXPECT_FALSE(DecodeOgg(std::vector<std::uint8_t>{1, 2, 3}, 44100).has_value());
}

// Values start at 0.01 and rise by 0.01, so each tells its position and none can be taken for
// silence.
Samples Ramp(int length) {
    auto samples = std::make_shared<std::vector<float>>();
    for (int i = 0; i < length; ++i) {
        samples->push_back(static_cast<float>(i + 1) / 100.0f);
    }
    return samples;
}

Samples Sine(double hertz, float level, double seconds) {
    auto samples = std::make_shared<std::vector<float>>();
    for (int i = 0; i < static_cast<int>(seconds * 44100.0); ++i) {
        samples->push_back(
            level * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * i / 44100.0)));
    }
    return samples;
}

// `frames` of mono output, after what is still on its way through the limiter.
std::vector<float> MixOut(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    mixer.Mix(out.data(), frames, 1);
    return out;
}

// Call it after Start: the voices run on meanwhile, and the next frame mixed is their first
// sample.
void SkipDelay(Mixer& mixer) {
    MixOut(mixer, mixer.Delay());
}

float LargestStep(const std::vector<float>& samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

TEST(Mixer, LoopingVoiceRepeatsSeamlesslyUntilStopped) {
    Mixer mixer;
    ASSERT_TRUE(mixer.Start(Ramp(3), true, 0));
    SkipDelay(mixer);
    // Frames are interleaved, so left and right of frame i lie at 2i and 2i + 1; the mono voice
    // goes to both.
    std::vector<float> out(8 * 2);
    mixer.Mix(out.data(), 8, 2);
    const float expected[] = {0.01f, 0.02f, 0.03f, 0.01f, 0.02f, 0.03f, 0.01f, 0.02f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i) * 2], expected[i]) << i;
        EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i) * 2 + 1], expected[i]) << i;
    }
    mixer.Mix(out.data(), 8, 2);
    // Eight frames into a loop of three is two whole rounds and two samples, so the third sample
    // comes next.
    EXPECT_FLOAT_EQ(out[0], 0.03f) << "carries on where the last buffer ended";
    mixer.Stop(0);
    // These 441 frames are 10 ms, enough for the fade to end and the voice to be released.
    MixOut(mixer, 44100 / 100);
    EXPECT_EQ(mixer.Playing(), 0) << "faded out and gone";
    EXPECT_FLOAT_EQ(MixOut(mixer, 8)[0], 0.0f);
}

TEST(Mixer, OneShotsOverlapAndEnd) {
    Mixer mixer;
    ASSERT_TRUE(mixer.Start(Ramp(2), false, -1));
    ASSERT_TRUE(mixer.Start(Ramp(4), false, -1));
    SkipDelay(mixer);
    const std::vector<float> out = MixOut(mixer, 6);
    // Both ramps start together: 0.01 twice, then 0.02 twice, then 0.03 from the longer one alone.
    EXPECT_FLOAT_EQ(out[0], 0.02f);
    EXPECT_FLOAT_EQ(out[1], 0.04f);
    EXPECT_FLOAT_EQ(out[2], 0.03f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_EQ(mixer.Playing(), 0);

    // Both one-shots have ended, so the full number of voices is free again; one more must be
    // refused, not replace another.
    for (int i = 0; i < kVoiceCount; ++i) {
        EXPECT_TRUE(mixer.Start(Ramp(10), false, -1));
    }
    EXPECT_FALSE(mixer.Start(Ramp(10), false, -1)) << "every voice busy";
}

TEST(Mixer, ChannelPlaysOneSoundAtATime) {
    Mixer mixer;
    mixer.Start(Ramp(5), true, 3);
    mixer.Start(Ramp(5), true, 3);
    // At 5000 samples this outlasts the 882 frames mixed below, so it still counts at the end.
    mixer.Start(Ramp(5000), false, -1);
    MixOut(mixer, 44100 / 100);
    EXPECT_EQ(mixer.Playing(), 2) << "the channel's first sound has faded out";
    mixer.Stop(3);
    MixOut(mixer, 44100 / 100);
    EXPECT_EQ(mixer.Playing(), 1) << "stopping a channel leaves other voices alone";
}

// Voices at full level, each a different note, started a little apart: a sound alone
// keeps its level, and no overlap reaches full scale or is flattened (clipping holds
// neighbouring samples at one value).
TEST(Mixer, OverlapsStayUnderFullScaleWithoutFlattening) {
    struct Case {
        int voices;
        float level;
        float quietest;  // the mix's peak at least this
    };
    const Case cases[] = {{1, 0.85f, 0.85f * 0.891f},  // within 1 dB
                          {1, 1.0f, 0.891f},
                          {3, 1.0f, 0.8f},
                          {kVoiceCount, 1.0f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voices);
        Mixer mixer;
        std::vector<float> out;
        for (int v = 0; v < c.voices; ++v) {
            ASSERT_TRUE(mixer.Start(Sine(220.0 + 37.0 * v, c.level, 0.5), false, -1));
            // Mixing 300 frames between starts keeps the notes from rising in step.
            const std::vector<float> apart = MixOut(mixer, 300);
            out.insert(out.end(), apart.begin(), apart.end());
        }
        // Half a second is the length of a note, so even the last one is heard to its end.
        const std::vector<float> rest = MixOut(mixer, 44100 / 2);
        out.insert(out.end(), rest.begin(), rest.end());
        float peak = 0.0f;
        int flat = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            peak = std::max(peak, std::abs(out[i]));
            // Equal neighbours are normal in silence, so only those above 0.5 count as flattened.
            flat += i > 0 && std::abs(out[i]) > 0.5f && out[i] == out[i - 1] ? 1 : 0;
        }
        EXPECT_LT(peak, 0.95f);
        EXPECT_GE(peak, c.quietest);
        EXPECT_EQ(flat, 0) << "neighbouring samples held at one value";
    }
}

// Stopping at the crest of a loud note, where cutting it would drop the whole height at
// once.
TEST(Mixer, StopFadesWithoutAStep) {
    Mixer mixer;
    ASSERT_TRUE(mixer.Start(Sine(441.0, 0.8f, 1.0), true, 0));
    SkipDelay(mixer);
    // At 441 Hz a period is 100 frames: 1000 frames are ten of them, and 25 more are a quarter
    // period.
    const std::vector<float> before = MixOut(mixer, 1000 + 25);  // the crest of a period
    mixer.Stop(0);
    std::vector<float> after = MixOut(mixer, 44100 / 50);
    // The last sample before the stop goes in front, so the join between the buffers is measured
    // too.
    after.insert(after.begin(), before.back());
    // The note itself moves by about 0.05 a sample at its steepest; a cut at the crest would drop
    // about 0.8.
    EXPECT_LE(LargestStep(after), LargestStep(before));
    EXPECT_FLOAT_EQ(after.back(), 0.0f);
    EXPECT_EQ(mixer.Playing(), 0);
}

// Two voices that together would go past the ceiling: at half volume they fit under it,
// so the mix comes out exactly half as loud, not flattened by the limiter as at full.
TEST(Mixer, VolumeScalesTheMixBeforeTheLimiter) {
    const auto mix = [](float gain) {
        Mixer mixer;
        mixer.SetGain(gain);
        // The mixer does not jump to a new gain, so the change is finished before any voice
        // starts.
        MixOut(mixer, 1000);  // the glide to the new volume, in silence
        // Two equal notes in step peak at 1.6. Halved they peak at 0.8, just like one alone, which
        // is what the mix is compared with.
        mixer.Start(Sine(220.0, 0.8f, 0.5), false, -1);
        mixer.Start(Sine(220.0, 0.8f, 0.5), false, -1);
        SkipDelay(mixer);
        return MixOut(mixer, 44100 / 4);
    };
    const std::vector<float> full = mix(1.0f);
    const std::vector<float> half = mix(0.5f);
    const Samples alone = Sine(220.0, 0.8f, 0.5);
    float fullPeak = 0.0f;
    for (std::size_t i = 0; i < half.size(); ++i) {
        ASSERT_NEAR(half[i], alone->at(i), 1e-5f) << i;
        fullPeak = std::max(fullPeak, std::abs(full[i]));
    }
    // The bound is 0.96, well below the 1.6 of the plain sum.
    EXPECT_LT(fullPeak, 1.6f * 0.6f) << "at full volume the limiter holds the peaks down";
    for (const float sample : mix(0.0f)) {
        ASSERT_EQ(sample, 0.0f);
    }
}

TEST(Mixer, AChangeOfVolumeGlidesInsteadOfStepping) {
    Mixer mixer;
    ASSERT_TRUE(mixer.Start(Sine(441.0, 0.8f, 1.0), true, 0));
    SkipDelay(mixer);
    const std::vector<float> before = MixOut(mixer, 1000 + 25);
    mixer.SetGain(0.0f);
    // The delay is added because frames mixed before the change are still to come out.
    std::vector<float> after = MixOut(mixer, mixer.Delay() + 44100 / 50);
    after.insert(after.begin(), before.back());
    EXPECT_LE(LargestStep(after), LargestStep(before));
    EXPECT_FLOAT_EQ(after.back(), 0.0f);
    EXPECT_EQ(mixer.Playing(), 1) << "a silenced loop still runs, to be heard again";
}

// A pause silences looping and one-shot voices alike, each with the fade of Stop.
TEST(Mixer, FadeAllEndsEveryVoice) {
    Mixer mixer;
    ASSERT_TRUE(mixer.Start(Sine(441.0, 0.4f, 1.0), true, 0));
    ASSERT_TRUE(mixer.Start(Sine(330.0, 0.4f, 1.0), false, -1));
    MixOut(mixer, 1000);
    mixer.FadeAll();
    // Both voices last 44100 frames, far longer than is mixed here, so only the fade can have
    // ended them.
    const std::vector<float> after = MixOut(mixer, mixer.Delay() + 44100 / 50);
    EXPECT_EQ(mixer.Playing(), 0);
    EXPECT_FLOAT_EQ(after.back(), 0.0f);
    // Together the notes move by at most about 0.044 a sample; the bound leaves room for the fade
    // but not for a cut at full height.
    EXPECT_LT(LargestStep(after), 0.1f);
}

}  // namespace
}  // namespace zf::test
