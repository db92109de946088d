// Every built-in sound is a mono Ogg Vorbis stream at its rate and length, loads through
// the game's own loader, and has the character its role needs: audible without clipping,
// centred on zero and silent at both ends, the march notes falling in pitch, the saucer's
// loop joining without a click, the jingle's high notes free of aliased tones.

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "shell/BuiltinFiles.h"
#include "support/HeadlessWorld.h"

namespace zf {
namespace {

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // the first channel
};

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* source) {
    auto* reader = static_cast<Reader*>(source);
    const std::size_t taken = std::min(size * count, reader->bytes.size() - reader->at);
    std::memcpy(out, reader->bytes.data() + reader->at, taken);
    reader->at += taken;
    return size == 0 ? 0 : taken / size;
}

Decoded DecodeBuiltin(const std::string& name) {
    Decoded decoded;
    for (const BuiltinFile& file : BuiltinFiles()) {
        if (name != file.name) {
            continue;
        }
        Reader reader{file.bytes};
        OggVorbis_File vf;
        if (ov_open_callbacks(&reader, &vf, nullptr, 0, {ReadBytes, nullptr, nullptr, nullptr}) !=
            0) {
            ADD_FAILURE() << name << " is not Ogg Vorbis";
            return decoded;
        }
        decoded.channels = ov_info(&vf, -1)->channels;
        decoded.rate = ov_info(&vf, -1)->rate;
        float** pcm = nullptr;
        int section = 0;
        for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;) {
            decoded.samples.insert(decoded.samples.end(), pcm[0], pcm[0] + n);
        }
        ov_clear(&vf);
    }
    return decoded;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

struct SoundCase {
    const char* name;
    Sound Assets::*sound;
    long rate;
    double seconds;
};

const SoundCase kSounds[] = {
    {"sfx/shoot.ogg", &Assets::shoot, 44100, 0.35},
    {"sfx/invshot.ogg", &Assets::invshot, 44100, 0.32},
    {"sfx/boom.ogg", &Assets::boom, 12000, 1.33},
    {"sfx/bonuslife.ogg", &Assets::bonuslife, 44100, 1.90},
    {"sfx/ufo.ogg", &Assets::ufoSound, 44100, 0.17},
    {"sfx/ufoshot.ogg", &Assets::ufoshot, 44100, 1.09},
};

const char* const kBeats[] = {"sfx/1.ogg", "sfx/2.ogg", "sfx/3.ogg", "sfx/4.ogg"};

void ExpectMonoAtRateAndLength(const Decoded& sound, long rate, double seconds) {
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.rate, rate);
    const double length = static_cast<double>(sound.samples.size()) / static_cast<double>(rate);
    EXPECT_NEAR(length, seconds, 0.003);
    const float peak = Peak(sound.samples);
    EXPECT_GT(peak, 0.2f) << "too quiet";
    EXPECT_LT(peak, 1.0f) << "clips";
}

// An offset thumps when the sound starts and stops and takes headroom from the mix; a
// sound that starts or ends away from zero clicks.
void ExpectCentredAndSilentAtBothEnds(const Decoded& sound) {
    ASSERT_FALSE(sound.samples.empty());
    double sum = 0.0;
    for (float s : sound.samples) {
        sum += s;
    }
    EXPECT_NEAR(sum / static_cast<double>(sound.samples.size()), 0.0, 0.01) << "offset";
    EXPECT_NEAR(sound.samples.front(), 0.0f, 0.01f) << "first sample";
    EXPECT_NEAR(sound.samples.back(), 0.0f, 0.01f) << "last sample";
}

TEST(BuiltinSounds, AreMonoAtTheirRateAndLengthAndLoad) {
    test::HeadlessWorld w;
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        EXPECT_TRUE((w.world.shell.assets.*sound.sound).valid());
        const Decoded decoded = DecodeBuiltin(sound.name);
        ExpectMonoAtRateAndLength(decoded, sound.rate, sound.seconds);
        ExpectCentredAndSilentAtBothEnds(decoded);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(kBeats[i]);
        EXPECT_TRUE(w.world.shell.assets.beats[i].valid());
        const Decoded decoded = DecodeBuiltin(kBeats[i]);
        ExpectMonoAtRateAndLength(decoded, 11025, 0.07);
        ExpectCentredAndSilentAtBothEnds(decoded);
    }
}

// The strongest repetition period, in samples, between `shortest` and `longest`.
int Period(const std::vector<float>& samples, int shortest, int longest) {
    int best = shortest;
    double bestScore = -1e30;
    for (int lag = shortest; lag <= longest; ++lag) {
        double score = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < samples.size(); ++i) {
            score += static_cast<double>(samples[i]) * samples[i + static_cast<std::size_t>(lag)];
        }
        score /= static_cast<double>(samples.size() - static_cast<std::size_t>(lag));
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

TEST(BuiltinSounds, MarchNotesAreLowAndFallInPitch) {
    double previous = 1e9;
    for (const char* name : kBeats) {
        const Decoded beat = DecodeBuiltin(name);
        // Between 55 and 220 Hz at 11025 Hz.
        const double pitch = 11025.0 / Period(beat.samples, 50, 200);
        EXPECT_LT(pitch, previous) << name;
        EXPECT_LT(pitch, 220.0) << name;
        previous = pitch;
    }
}

// The saucer's sound repeats while it flies: wrapping from the last sample to the first
// must be no bigger a step than the wave's own steps, or every repeat clicks.
TEST(BuiltinSounds, SaucerLoopJoinsWithoutAClick) {
    const std::vector<float> loop = DecodeBuiltin("sfx/ufo.ogg").samples;
    ASSERT_GT(loop.size(), 100u);
    std::vector<float> steps;
    for (std::size_t i = 1; i < loop.size(); ++i) {
        steps.push_back(std::abs(loop[i] - loop[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    const float typical = steps[steps.size() * 95 / 100];
    EXPECT_LE(std::abs(loop.front() - loop.back()), typical);
}

// Power at `frequency` (Goertzel) of samples already under a Hann window, so that the strong
// partials do not leak into the bins around them.
double PowerAt(const std::vector<double>& windowed, double frequency, double rate) {
    const double k = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
    double s1 = 0.0;
    double s2 = 0.0;
    for (double x : windowed) {
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// The jingle's last chord (523, 1047 and 2093 Hz with a vibrato) rings alone from 0.8 s.
// A square at 2093 Hz drawn with hard edges folds its 21st harmonic back to about 150 Hz;
// band-limited, nothing is left below the chord's lowest note but the codec's own noise.
TEST(BuiltinSounds, JinglesHighNotesFoldNothingBack) {
    const Decoded jingle = DecodeBuiltin("sfx/bonuslife.ogg");
    const double rate = static_cast<double>(jingle.rate);
    const auto first = static_cast<std::size_t>(0.8 * rate);
    const auto count = static_cast<std::size_t>(0.2 * rate);
    ASSERT_GE(jingle.samples.size(), first + count);
    std::vector<double> windowed(count);
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                 static_cast<double>(count - 1));
        windowed[i] = jingle.samples[first + i] * hann;
        total += windowed[i] * windowed[i];
    }
    total *= static_cast<double>(count) / 2.0;  // Parseval: the sum over every bin's power
    const double bin = rate / static_cast<double>(count);
    double below = 0.0;
    for (double frequency = 4 * bin; frequency < 450.0; frequency += bin) {
        below += PowerAt(windowed, frequency, rate);
    }
    EXPECT_LT(10.0 * std::log10(below / total), -55.0) << "dB below 450 Hz";
}

}  // namespace
}  // namespace zf
