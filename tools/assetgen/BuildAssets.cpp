/*
 * Walks the catalogue and makes one BuiltFile per entry, choosing the builder by the entry's kind.
 * Each builder reads or paints its source, stores the decoded form where the struct has a place
 * for it, and encodes the bytes from that form. The first source that fails throws, so a caller
 * gets the whole list or none of it.
 */
#include "BuildAssets.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Backdrops.h"
#include "IconPainter.h"
#include "OggCodec.h"
#include "SoundRecipe.h"
#include "Synth.h"
#include "platform/images/PngWriter.h"

namespace zf::assetgen {

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    // An empty file sets the fail bit of `text` only, so the result is an empty string and the
    // parser decides what that means.
    text << in.rdbuf();
    return text.str();
}

RgbPicture PaintBackdrop(int n) {
    switch (n) {
        case 1:
            return PaintStarfieldBackdrop();
        case 2:
            return PaintNebulaBackdrop();
        // Any number other than 1 and 2 gives the title scene, not an error.
        default:
            return PaintTitleBackdrop();
    }
}

BuiltFile BuildSprite(const CatalogueEntry& entry, const std::filesystem::path& sources) {
    const std::filesystem::path path = sources / entry.source;
    BuiltFile file{&entry, {}, ParsePixelMap(ReadText(path), path.string()), {}, {}, 0};
    // Frames are cut at width / frames, so a remainder would shift them: 25 pixels cannot make 2
    // frames. A sprite's entry must have at least one frame, or this divides by zero.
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
    // The samples stay beside the encoded bytes so that the contact sheet can compare their count
    // with the decoded one.
    BuiltFile file{&entry, {}, {}, {}, RenderSound(recipe, path.string()), recipe.rate};
    file.bytes = EncodeOgg(file.pcm, recipe.rate);
    return file;
}

// Painted as the icon generator paints the desktop icons, at the size a window icon is drawn.
BuiltFile BuildIcon(const CatalogueEntry& entry, const std::filesystem::path& sources) {
    constexpr int kIconSize = 64;
    const std::filesystem::path path = sources / entry.source;
    // Only frame 0 is painted; entry.frames tells how many the map holds.
    const icongen::RgbaImage icon = icongen::PaintIcon(
        icongen::TrimToSolid(icongen::ReadFrame(ReadText(path), entry.frames, 0)), kIconSize);
    BuiltFile file{&entry, {}, {}, {}, {}, 0};
    file.bytes = EncodePng(icon.rgba, icon.size, icon.size, PngPixels::Rgba8, 9);
    // This encoder's failure shows as an empty result, turned here into an exception like the
    // other failures.
    if (file.bytes.empty()) {
        throw std::runtime_error(path.string() + ": the icon cannot be encoded");
    }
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
            case AssetKind::Icon:
                files.push_back(BuildIcon(entry, sources));
                break;
        }
    }
    return files;
}

}  // namespace zf::assetgen
