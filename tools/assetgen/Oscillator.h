#pragma once
// The sound generator's waveforms. Tones are built from their harmonics, only those that
// fit below the top of the band at the moment's pitch, so nothing folds back between or
// below a note's partials however high it plays or however fast it sweeps. Every tone
// averages to zero and starts at zero.

#include <vector>

#include "Paint.h"
#include "SoundRecipe.h"

namespace zf::assetgen {

class Oscillator {
  public:
    Oscillator(Wave wave, double duty, unsigned seed);
    // The next sample at `step` cycles per sample (the pitch over the sample rate).
    double Next(double step);

  private:
    double Tone(double step);
    double Grit(double step);
    void GrowHarmonics(int count);

    Wave wave_;
    double duty_;
    Rng noise_;
    double phase_ = 0.0;  // in cycles
    double held_ = 0.0;
    // Weights of cos(k·θ) and sin(k·θ) of each harmonic k = 1, 2, ..., θ = 2π·phase.
    std::vector<double> cosWeights_;
    std::vector<double> sinWeights_;
};

}  // namespace zf::assetgen
