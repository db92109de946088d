#pragma once
// A sound is a short recipe: its sample rate and length, and layers of oscillators or
// noise, each with a pitch sweep, an envelope and an optional warble, mixed, centred on
// zero and scaled to a peak level. The recipe file, one statement a line ('#' starts a
// comment):
//
//   rate 44100              sample rate in Hz
//   length 0.35             seconds
//   peak 0.8                the mix is scaled so its largest sample is this (default 0.8)
//   loop                    the sound repeats: every layer runs the whole length with a
//                           steady level, and its pitch and warble are tuned to whole
//                           cycles of the length, so the end joins the start seamlessly;
//                           the loop begins where it crosses zero most gently
//   layer wave=square from=2400 to=300 ...   one layer, with these settings:
//
//   wave     sine, square, saw, triangle, noise (white) or grit (noise held for one
//            period of the pitch: a coarse, pitched crackle)
//   from/to  pitch at the layer's start and end in Hz (to defaults to from)
//   sweep    exp (default) or lin: how the pitch moves from `from` to `to`
//   duty     the high part of a square's period, 0 to 1 (default 0.5)
//   start    seconds from the start of the sound (default 0)
//   dur      seconds the layer lasts (default: to the end of the sound)
//   attack   seconds of the rise from silence to full level (default 0.002)
//   curve    shape of the fall from full level to silence at the layer's end:
//            1 linear, higher values fall faster at first, 0 holds the level (default 1)
//   level    loudness of the layer before the mix is scaled (default 1)
//   warble   rate in Hz of a pitch wobble (default none)
//   depth    how far the warble moves the pitch, as a fraction of it (default 0)
//   smooth   cut-off in Hz of a gentle low-pass on the layer (default none)
//   seed     seed of the noise (default: the layer's line number)

#include <string>
#include <vector>

namespace zf::assetgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Grit };
enum class Sweep { Exponential, Linear };

struct SoundLayer {
    Wave wave = Wave::Sine;
    double from = 440.0;
    double to = 440.0;
    Sweep sweep = Sweep::Exponential;
    double duty = 0.5;
    double start = 0.0;
    double dur = -1.0;  // below 0: to the end of the sound
    double attack = 0.002;
    double curve = 1.0;
    double level = 1.0;
    double warble = 0.0;
    double depth = 0.0;
    double smooth = 0.0;  // 0: no low-pass
    unsigned seed = 0;
};

struct SoundRecipe {
    int rate = 0;
    double length = 0.0;
    double peak = 0.8;
    bool loop = false;
    std::vector<SoundLayer> layers;
};

// Throws std::runtime_error naming `what` and the line on a statement it cannot read.
SoundRecipe ParseSoundRecipe(const std::string& text, const std::string& what);

}  // namespace zf::assetgen
