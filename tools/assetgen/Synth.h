#pragma once
// Renders a sound recipe to mono samples in -1..1.

#include <vector>

#include "SoundRecipe.h"

namespace zf::assetgen {

// Exactly rate × length samples, rounded to the nearest sample. Throws std::runtime_error
// when a looping recipe has a layer that could not repeat seamlessly.
std::vector<float> RenderSound(const SoundRecipe& recipe, const std::string& what);

}  // namespace zf::assetgen
