#pragma once
// Writes the built files: each under its name below a directory, and all of them as the
// C++ source that defines zf::BuiltinFiles(); and the font as the C++ source that defines
// zf::BuiltinFontPng().

#include <filesystem>
#include <vector>

#include "BuildAssets.h"

namespace zf::assetgen {

void WriteFiles(const std::vector<BuiltFile>& files, const std::filesystem::path& directory);
void WriteEmbedSource(const std::vector<BuiltFile>& files, const std::filesystem::path& path);
void WriteFontSource(const std::vector<std::uint8_t>& png, const std::filesystem::path& path);

}  // namespace zf::assetgen
