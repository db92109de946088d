#include "BuildAssets.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Backdrops.h"
#include "OggCodec.h"
#include "SoundRecipe.h"
#include "Synth.h"

namespace zf::assetgen {

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RgbPicture PaintBackdrop(int n) {
    switch (n) {
        case 1:
            return PaintStarfieldBackdrop();
        case 2:
            return PaintNebulaBackdrop();
        default:
            return PaintTitleBackdrop();
    }
}

BuiltFile BuildSprite(const CatalogueEntry& entry, const std::filesystem::path& sources) {
    const std::filesystem::path path = sources / entry.source;
    BuiltFile file{&entry, {}, ParsePixelMap(ReadText(path), path.string()), {}, {}, 0};
    if (file.sprite.width % entry.frames != 0) {
        throw std::runtime_error(path.string() + ": width does not split into " +
                                 std::to_string(entry.frames) + " frames");
    }
    file.bytes = EncodeSpritePng(file.sprite);
    return file;
}

BuiltFile BuildBackdrop(const CatalogueEntry& entry) {
    BuiltFile file{&entry, {}, {}, PaintBackdrop(entry.backdrop), {}, 0};
    file.bytes = EncodePicturePng(file.picture);
    return file;
}

BuiltFile BuildSound(const CatalogueEntry& entry, const std::filesystem::path& sources) {
    const std::filesystem::path path = sources / entry.source;
    const SoundRecipe recipe = ParseSoundRecipe(ReadText(path), path.string());
    BuiltFile file{&entry, {}, {}, {}, RenderSound(recipe, path.string()), recipe.rate};
    file.bytes = EncodeOgg(file.pcm, recipe.rate);
    return file;
}

}  // namespace

std::vector<BuiltFile> BuildAssets(const std::filesystem::path& sources) {
    std::vector<BuiltFile> files;
    for (const CatalogueEntry& entry : Catalogue()) {
        switch (entry.kind) {
            case AssetKind::Sprite:
                files.push_back(BuildSprite(entry, sources));
                break;
            case AssetKind::Backdrop:
                files.push_back(BuildBackdrop(entry));
                break;
            case AssetKind::Sound:
                files.push_back(BuildSound(entry, sources));
                break;
        }
    }
    return files;
}

}  // namespace zf::assetgen
