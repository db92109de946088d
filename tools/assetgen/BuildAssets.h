#pragma once
// Turns the sources under assets/ into the bytes of every built-in file, in catalogue
// order, keeping the decoded forms for the contact sheet.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "PixelMap.h"
#include "PngEncode.h"

namespace zf::assetgen {

struct BuiltFile {
    const CatalogueEntry* entry;
    std::vector<std::uint8_t> bytes;
    Bitmap sprite;           // sprites only
    RgbPicture picture;      // backdrops only
    std::vector<float> pcm;  // sounds only: the samples as rendered, before encoding
    int rate = 0;            // sounds only
};

// Throws std::runtime_error naming the source file when a source cannot be read or used.
std::vector<BuiltFile> BuildAssets(const std::filesystem::path& sources);

}  // namespace zf::assetgen
