#pragma once
// The built-in files in the order the game registers them, and where each comes from.

#include <span>

namespace zf::assetgen {

enum class AssetKind { Sprite, Backdrop, Sound, Icon };

struct CatalogueEntry {
    const char* name;  // the name the game loads it by
    AssetKind kind;
    const char* source;  // pixel map or sound recipe under assets/; unused for backdrops
    int backdrop;        // which painted scene, 1 to 3, for backdrops
    int frames;          // animation frames side by side in a sprite, or in an icon's map
};

std::span<const CatalogueEntry> Catalogue();

}  // namespace zf::assetgen
