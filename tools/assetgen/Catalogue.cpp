/*
 * Holds the fixed table that drives the asset build: BuildAssets turns each row into one file, in
 * this order, and the contact sheet later finds the results by name.
 */
#include "Catalogue.h"

namespace zf::assetgen {

namespace {

// Columns are name, kind, source, backdrop number and frames. Backdrops have no source, so nullptr
// must not be joined to a path, and their number selects the scene. Sounds have 0 frames, which is
// harmless only because no code divides by it for them. Names must stay unique, since a lookup by
// name takes the first match.
constexpr CatalogueEntry kCatalogue[] = {
    {"gfx/base.png", AssetKind::Sprite, "sprites/base.txt", 0, 1},
    {"gfx/baseb.png", AssetKind::Sprite, "sprites/baseb.txt", 0, 1},
    {"gfx/basec.png", AssetKind::Sprite, "sprites/basec.txt", 0, 1},
    {"gfx/shot.png", AssetKind::Sprite, "sprites/shot.txt", 0, 1},
    {"gfx/invader1.png", AssetKind::Sprite, "sprites/invader1.txt", 0, 2},
    {"gfx/invader2.png", AssetKind::Sprite, "sprites/invader2.txt", 0, 2},
    {"gfx/invader3.png", AssetKind::Sprite, "sprites/invader3.txt", 0, 2},
    {"gfx/invader1b.png", AssetKind::Sprite, "sprites/invader1b.txt", 0, 2},
    {"gfx/invader2b.png", AssetKind::Sprite, "sprites/invader2b.txt", 0, 2},
    {"gfx/invader3b.png", AssetKind::Sprite, "sprites/invader3b.txt", 0, 2},
    {"gfx/invader1c.png", AssetKind::Sprite, "sprites/invader1c.txt", 0, 2},
    {"gfx/invader2c.png", AssetKind::Sprite, "sprites/invader2c.txt", 0, 2},
    {"gfx/invader3c.png", AssetKind::Sprite, "sprites/invader3c.txt", 0, 2},
    {"gfx/backdrop.png", AssetKind::Backdrop, nullptr, 1, 1},
    {"gfx/backdrop2.png", AssetKind::Backdrop, nullptr, 2, 1},
    {"gfx/backdrop3.png", AssetKind::Backdrop, nullptr, 3, 1},
    {"gfx/block.png", AssetKind::Sprite, "sprites/block.txt", 0, 1},
    {"gfx/ufo.png", AssetKind::Sprite, "sprites/ufo.txt", 0, 1},
    {"sfx/shoot.ogg", AssetKind::Sound, "sounds/shoot.txt", 0, 0},
    {"sfx/invshot.ogg", AssetKind::Sound, "sounds/invshot.txt", 0, 0},
    {"sfx/boom.ogg", AssetKind::Sound, "sounds/boom.txt", 0, 0},
    {"sfx/bonuslife.ogg", AssetKind::Sound, "sounds/bonuslife.txt", 0, 0},
    {"sfx/1.ogg", AssetKind::Sound, "sounds/1.txt", 0, 0},
    {"sfx/2.ogg", AssetKind::Sound, "sounds/2.txt", 0, 0},
    {"sfx/3.ogg", AssetKind::Sound, "sounds/3.txt", 0, 0},
    {"sfx/4.ogg", AssetKind::Sound, "sounds/4.txt", 0, 0},
    {"sfx/ufo.ogg", AssetKind::Sound, "sounds/ufo.txt", 0, 0},
    {"sfx/ufoshot.ogg", AssetKind::Sound, "sounds/ufoshot.txt", 0, 0},
    // The window's icon, painted from the first frame of the top-row invader.
    {"gfx/icon.png", AssetKind::Icon, "sprites/invader2.txt", 0, 2},
};

}  // namespace

// The table has static storage, so the span and the entry pointers kept in each BuiltFile stay
// valid for the whole run.
std::span<const CatalogueEntry> Catalogue() {
    return kCatalogue;
}

}  // namespace zf::assetgen
