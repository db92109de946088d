#pragma once
// A contact sheet for looking the assets over: every sprite at 4x with both frames, the
// backdrops, a mock playfield on each backdrop at 1x and 3x, the files themselves, and a
// listing of each sound's decoded length and levels.

#include <filesystem>
#include <vector>

#include "BuildAssets.h"

namespace zf::assetgen {

void WriteContactSheet(const std::vector<BuiltFile>& files, const std::filesystem::path& directory);

}  // namespace zf::assetgen
