/*
 * Hands the built-in files to the platform by name, then asks it for the pictures and sounds by
 * name and gathers the handles in one Assets value. LoadAssets sees no file bytes itself, so
 * RegisterBuiltinFiles belongs before it, on the same platform. Neither function keeps state of
 * its own.
 */
#include "shell/Assets.h"

#include "shell/BuiltinFiles.h"

namespace zf {

void RegisterBuiltinFiles(Platform& platform) {
    for (const BuiltinFile& file : BuiltinFiles()) {
        platform.RegisterFile(file.name, file.bytes);
    }
}

namespace {

// The nine invader strips are cut with the same numbers, so a strip added through here needs the
// same layout.
Image LoadInvaderStrip(Platform& platform, const char* name) {
    return platform.LoadAnimImage(name, 16, 18, 0, 2, kImageMasked);
}

}  // namespace

Assets LoadAssets(Platform& platform) {
    Assets a;
    a.base = platform.LoadImage("gfx/base.png", kImageMasked);
    a.baseb = platform.LoadImage("gfx/baseb.png", kImageMasked);
    a.basec = platform.LoadImage("gfx/basec.png", kImageMasked);
    a.shot = platform.LoadImage("gfx/shot.png", kImageMasked);

    a.invader1 = LoadInvaderStrip(platform, "gfx/invader1.png");
    a.invader2 = LoadInvaderStrip(platform, "gfx/invader2.png");
    a.invader3 = LoadInvaderStrip(platform, "gfx/invader3.png");
    a.invader1b = LoadInvaderStrip(platform, "gfx/invader1b.png");
    a.invader2b = LoadInvaderStrip(platform, "gfx/invader2b.png");
    a.invader3b = LoadInvaderStrip(platform, "gfx/invader3b.png");
    a.invader1c = LoadInvaderStrip(platform, "gfx/invader1c.png");
    a.invader2c = LoadInvaderStrip(platform, "gfx/invader2c.png");
    a.invader3c = LoadInvaderStrip(platform, "gfx/invader3c.png");

    // Picture n sits at index n - 1: gfx/backdrop2.png is backdrops[1].
    a.backdrops[0] = platform.LoadImage("gfx/backdrop.png", kImageDefault);
    a.backdrops[1] = platform.LoadImage("gfx/backdrop2.png", kImageDefault);
    a.backdrops[2] = platform.LoadImage("gfx/backdrop3.png", kImageDefault);

    // The blocks of a bunker are laid at their own pitch and must meet without a seam.
    a.block = platform.LoadImage("gfx/block.png", kImageTile);
    a.ufo = platform.LoadImage("gfx/ufo.png", kImageMasked);

    a.shoot = platform.LoadSound("sfx/shoot.ogg", false);
    a.invshot = platform.LoadSound("sfx/invshot.ogg", false);
    a.boom = platform.LoadSound("sfx/boom.ogg", false);
    a.bonuslife = platform.LoadSound("sfx/bonuslife.ogg", false);
    // The files count from 1 and the array from 0, so sfx/1.ogg is beats[0].
    a.beats[0] = platform.LoadSound("sfx/1.ogg", false);
    a.beats[1] = platform.LoadSound("sfx/2.ogg", false);
    a.beats[2] = platform.LoadSound("sfx/3.ogg", false);
    a.beats[3] = platform.LoadSound("sfx/4.ogg", false);
    // The one sound loaded with true; the others pass false.
    a.ufoSound = platform.LoadSound("sfx/ufo.ogg", true);
    a.ufoshot = platform.LoadSound("sfx/ufoshot.ogg", false);
    a.icon = platform.LoadImage("gfx/icon.png", 0);
    return a;
}

}  // namespace zf
