/*
 * Renders built assets into pictures and a text listing that a person can inspect. Sprites and
 * backdrops are drawn from the decoded forms kept in each BuiltFile, while sounds are decoded
 * again from their encoded bytes. The drawing goes through Sheet, whose Blend clips at the edges,
 * so callers need no bounds checks of their own. Backdrops are laid down first, because sprites at
 * 80 percent alpha mix with what is already on the sheet.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <map>
#include <stdexcept>
#include <string>

#include "EmbedSource.h"
#include "OggCodec.h"
#include "PngEncode.h"

namespace zf::assetgen {

namespace {

struct Rgb8 {
    std::uint8_t r, g, b;
};

// An RGB picture with three bytes per pixel, row by row from the top. Coordinates are sheet
// pixels, already multiplied by any scale.
struct Sheet {
    RgbPicture picture;

    Sheet(int width, int height, Rgb8 fill) : picture{width, height, {}} {
        for (int i = 0; i < width * height; ++i) {
            picture.rgb.insert(picture.rgb.end(), {fill.r, fill.g, fill.b});
        }
    }
    // Blends `colour` over the pixel at `alpha`; pixels outside are ignored.
    void Blend(int x, int y, Rgb8 colour, float alpha) {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
            return;
        }
        std::uint8_t* p = &picture.rgb[static_cast<std::size_t>((y * picture.width + x) * 3)];
        const std::uint8_t channels[3] = {colour.r, colour.g, colour.b};
        for (int c = 0; c < 3; ++c) {
            // Alpha must lie between 0 and 1, or the result can leave the byte range. White at 0.8
            // over a channel of 50 gives 10 + 204 = 214.
            const float mixed =
                static_cast<float>(p[c]) * (1.0f - alpha) + static_cast<float>(channels[c]) * alpha;
            p[c] = static_cast<std::uint8_t>(std::lround(mixed));
        }
    }
    // Opaque, so it replaces what was there; parts beyond the sheet are dropped by Blend.
    void Fill(int x, int y, int w, int h, Rgb8 colour) {
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                Blend(xx, yy, colour, 1.0f);
            }
        }
    }
};

// Draws frame `frame` of a sprite strip with its top-left at (x, y) canvas pixels, each
// pixel `scale` sheet pixels wide: sharp-edged, as the game draws sprites.
void DrawSprite(Sheet& sheet, const BuiltFile& sprite, int frame, float x, float y, int scale,
                Rgb8 colour, float alpha) {
    // Exact, since BuildSprite refuses a width that does not split into the frames.
    const int frameWidth = sprite.sprite.width / sprite.entry->frames;
    // The position is rounded once for the whole sprite, not per pixel, so its pixels stay equal
    // squares even at a fractional place.
    const int left = static_cast<int>(std::lround(x * static_cast<float>(scale)));
    const int top = static_cast<int>(std::lround(y * static_cast<float>(scale)));
    for (int sy = 0; sy < sprite.sprite.height; ++sy) {
        for (int sx = 0; sx < frameWidth; ++sx) {
            if (!sprite.sprite.At(frame * frameWidth + sx, sy)) {
                continue;
            }
            // One counter walks the square: at scale 3, k = 5 is column 2 of row 1. Each sheet
            // pixel is blended once per sprite pixel, so the alpha is not applied twice.
            for (int k = 0; k < scale * scale; ++k) {
                sheet.Blend(left + sx * scale + k % scale, top + sy * scale + k / scale, colour,
                            alpha);
            }
        }
    }
}

// The backdrop stretched `scale` times with bilinear filtering, as the game smooths it.
void DrawBackdrop(Sheet& sheet, const RgbPicture& backdrop, int scale) {
    for (int y = 0; y < sheet.picture.height; ++y) {
        for (int x = 0; x < sheet.picture.width; ++x) {
            // Maps the centre of a sheet pixel to backdrop coordinates. At scale 3, x = 1 lands on
            // 0 and x = 2 on a third; x = 0 would give minus a third and is clamped. At scale 1
            // the result is x itself, so the picture is copied unchanged.
            const float u =
                std::clamp((static_cast<float>(x) + 0.5f) / static_cast<float>(scale) - 0.5f, 0.0f,
                           static_cast<float>(backdrop.width - 1));
            const float v =
                std::clamp((static_cast<float>(y) + 0.5f) / static_cast<float>(scale) - 0.5f, 0.0f,
                           static_cast<float>(backdrop.height - 1));
            // The clamp above rules out negative values, so the cast rounds down. At the last
            // column or row the neighbour is the pixel itself, which keeps the reads inside the
            // picture.
            const int x0 = static_cast<int>(u);
            const int y0 = static_cast<int>(v);
            const int x1 = std::min(x0 + 1, backdrop.width - 1);
            const int y1 = std::min(y0 + 1, backdrop.height - 1);
            const float fx = u - static_cast<float>(x0);
            const float fy = v - static_cast<float>(y0);
            std::uint8_t out[3];
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<float>(
                        backdrop.rgb[static_cast<std::size_t>((py * backdrop.width + px) * 3 + c)]);
                };
                const float top = at(x0, y0) * (1.0f - fx) + at(x1, y0) * fx;
                const float bottom = at(x0, y1) * (1.0f - fx) + at(x1, y1) * fx;
                out[c] = static_cast<std::uint8_t>(std::lround(top * (1.0f - fy) + bottom * fy));
            }
            sheet.Blend(x, y, {out[0], out[1], out[2]}, 1.0f);
        }
    }
}

// Looks up by full catalogue name, such as "gfx/ufo.png", and throws when there is none, so the
// returned reference is valid as long as `files` is unchanged.
const BuiltFile& Named(const std::vector<BuiltFile>& files, const std::string& name) {
    for (const BuiltFile& file : files) {
        if (name == file.entry->name) {
            return file;
        }
    }
    throw std::runtime_error("no built file " + name);
}

void WritePng(const RgbPicture& picture, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = EncodePicturePng(picture);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

void WriteSpriteSheet(const std::vector<BuiltFile>& files, const std::filesystem::path& path) {
    constexpr int kScale = 4;
    constexpr int kGap = 12;
    const std::vector<std::vector<std::string>> rows = {
        {"base", "baseb", "basec", "shot", "block", "ufo"},
        {"invader2", "invader3", "invader1"},
        {"invader2b", "invader3b", "invader1b"},
        {"invader2c", "invader3c", "invader1c"},
    };
    // Room for three sprites of two 16-pixel frames across and four rows of 18 pixels, with gaps:
    // 3 * 156 + 12 = 480 wide and 4 * 84 + 12 = 348 high. A wider row would be cut off at the
    // right without an error.
    Sheet sheet(3 * (2 * 16 * kScale + kScale + 2 * kGap) + kGap, 4 * (18 * kScale + kGap) + kGap,
                {40, 40, 48});
    int y = kGap;
    for (const auto& row : rows) {
        int x = kGap;
        for (const std::string& name : row) {
            const BuiltFile& sprite = Named(files, "gfx/" + name + ".png");
            const int frameWidth = sprite.sprite.width / sprite.entry->frames;
            for (int frame = 0; frame < sprite.entry->frames; ++frame) {
                // The blue box shows the full frame, so empty margins inside a sprite can be seen.
                sheet.Fill(x, y, frameWidth * kScale, sprite.sprite.height * kScale, {0, 0, 70});
                // DrawSprite takes canvas pixels and multiplies by the scale again. Dividing by 4
                // is exact in a float, so the sprite lands exactly on its box.
                DrawSprite(sheet, sprite, frame, static_cast<float>(x) / kScale,
                           static_cast<float>(y) / kScale, kScale, {255, 255, 255}, 1.0f);
                x += frameWidth * kScale + kScale;
            }
            x += kGap;
        }
        y += 18 * kScale + kGap;
    }
    WritePng(sheet.picture, path);
}

// The first backdrop has no number in its name: 1 gives "gfx/backdrop.png", 2 gives
// "gfx/backdrop2.png". This must agree with the catalogue.
std::string BackdropName(int n) {
    return n == 1 ? "gfx/backdrop.png" : "gfx/backdrop" + std::to_string(n) + ".png";
}

// A made-up moment of play, drawn as the game draws it: sprites sharp at 80 percent
// alpha, in their kind's colour or all white, over the smoothed backdrop.
struct Playfield {
    // Both references are borrowed, so the file list and the sheet must outlive this object.
    const std::vector<BuiltFile>& files;
    Sheet& sheet;
    int scale;
    bool colour;
    std::string suffix;  // of the style's invader and base files

    // Places are in the 320 by 240 canvas, whatever the scale. The tint counts only when `colour`
    // is set.
    void Draw(const std::string& name, int frame, float x, float y, Rgb8 tint) {
        const Rgb8 drawn = colour ? tint : Rgb8{255, 255, 255};
        DrawSprite(sheet, Named(files, "gfx/" + name + ".png"), frame, x, y, scale, drawn, 0.8f);
    }

    void DrawFormation() {
        const char* kinds[5] = {"invader2", "invader3", "invader3", "invader1", "invader1"};
        const Rgb8 tints[5] = {
            {0, 255, 0}, {0, 255, 255}, {0, 255, 255}, {255, 0, 255}, {255, 0, 255}};
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 10; ++column) {
                // Rows alternate between the two frames, starting with frame 1, so both poses
                // appear in one picture. The last invader stands at (240, 112).
                Draw(kinds[row] + suffix, (row + 1) % 2, 60.0f + 20.0f * static_cast<float>(column),
                     40.0f + 18.0f * static_cast<float>(row), tints[row]);
            }
        }
        Draw("ufo", 0, 140.0f, 16.0f, {255, 0, 0});
    }

    // Four bunkers of 2 by 2 blocks with an arch cut into their foot.
    void DrawBunkers() {
        for (int bunker = 0; bunker < 4; ++bunker) {
            for (int by = 0; by < 8; ++by) {
                for (int bx = 0; bx < 10; ++bx) {
                    // Of 10 by 8 cells, the middle four columns of the lowest two rows stay empty,
                    // which leaves 72 blocks. Blocks are two pixels apart, their own size, so they
                    // do not overlap and darken or brighten each other.
                    if (by < 6 || bx < 3 || bx > 6) {
                        Draw("block", 0,
                             44.0f + 70.0f * static_cast<float>(bunker) +
                                 2.0f * static_cast<float>(bx),
                             180.0f + 2.0f * static_cast<float>(by), {255, 0, 0});
                    }
                }
            }
        }
    }

    void DrawPlayer() {
        Draw("shot", 0, 153.0f, 150.0f, {0, 255, 255});
        Draw("shot", 0, 92.0f, 140.0f, {255, 255, 255});
        Draw("shot", 0, 231.0f, 128.0f, {255, 255, 255});
        Draw("base" + suffix, 0, 148.0f, 212.0f, {0, 255, 255});
        // Fill works in sheet pixels, unlike Draw, hence the scale factors. It has no alpha
        // either, so 204 is written out: 80 percent of 255, as a sprite would show over black.
        sheet.Fill(0, 226 * scale, 320 * scale, 2 * scale,
                   colour ? Rgb8{0, 204, 204} : Rgb8{204, 204, 204});
        Draw("base" + suffix, 0, 30.0f, 229.0f, {0, 255, 255});
        Draw("base" + suffix, 0, 48.0f, 229.0f, {0, 255, 255});
    }
};

void WritePlayfield(const std::vector<BuiltFile>& files, int style, bool colour, int scale,
                    const std::filesystem::path& path) {
    Sheet sheet(320 * scale, 240 * scale, {0, 0, 0});
    DrawBackdrop(sheet, Named(files, BackdropName(style)).picture, scale);
    // Styles 1, 2 and 3 use the suffixes "", "b" and "c". Only invaders and bases have such
    // variants; the shot, block and ufo are shared.
    Playfield playfield{files, sheet, scale, colour, style == 1 ? "" : style == 2 ? "b" : "c"};
    playfield.DrawFormation();
    playfield.DrawBunkers();
    playfield.DrawPlayer();
    WritePng(sheet.picture, path);
}

void WriteBackdrops(const std::vector<BuiltFile>& files, const std::filesystem::path& path) {
    // Three pictures with white gaps of 4 pixels between them, 968 in all, so they start at
    // columns 0, 324 and 648.
    Sheet sheet(3 * 320 + 2 * 4, 240, {255, 255, 255});
    for (int n = 1; n <= 3; ++n) {
        const RgbPicture& backdrop = Named(files, BackdropName(n)).picture;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                // The index takes the backdrop to be 320 wide, so this must follow any change of
                // kBackdropWidth.
                const std::uint8_t* p = &backdrop.rgb[static_cast<std::size_t>((y * 320 + x) * 3)];
                sheet.Blend((n - 1) * 324 + x, y, {p[0], p[1], p[2]}, 1.0f);
            }
        }
    }
    WritePng(sheet.picture, path);
}

// Decodes each sound as the game will and lists its length and levels; for a looping
// sound also the jump from its last sample back to its first against its ordinary steps.
void WriteSoundListing(const std::vector<BuiltFile>& files, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::trunc);
    out << std::fixed;
    for (const BuiltFile& file : files) {
        if (file.entry->kind != AssetKind::Sound) {
            continue;
        }
        const DecodedSound sound = DecodeOgg(file.bytes);
        float peak = 0.0f;
        // Summed in double, since a float total over many samples would lose the small squares.
        double energy = 0.0;
        for (float s : sound.samples) {
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        // An empty sound divides by 1 rather than 0 and gives an rms of 0. The floor of 1e-9 below
        // then lists it as -180 dBFS, where log10(0) would be minus infinity. An rms of 0.1 is
        // listed as -20.
        const double rms =
            std::sqrt(energy / static_cast<double>(std::max<std::size_t>(1, sound.samples.size())));
        // The width applies to the name alone, but alignment and precision persist in the stream,
        // so each number sets its own precision first.
        out << std::left << std::setw(18) << file.entry->name << std::right << " rate "
            << sound.rate << " channels " << sound.channels << " samples " << sound.samples.size()
            << " (rendered " << file.pcm.size() << ") length " << std::setprecision(4)
            << static_cast<double>(sound.samples.size()) / static_cast<double>(sound.rate)
            << " s peak " << std::setprecision(3) << peak << " rms " << std::setprecision(1)
            << 20.0 * std::log10(std::max(rms, 1e-9)) << " dBFS";
        // The ufo sound is the one measured as a loop. A seam no larger than the largest ordinary
        // step is no sharper than a jump the sound already contains; with fewer than two samples
        // there is no step to compare.
        if (std::string(file.entry->name) == "sfx/ufo.ogg" && sound.samples.size() > 1) {
            float largest = 0.0f;
            for (std::size_t i = 1; i < sound.samples.size(); ++i) {
                largest = std::max(largest, std::abs(sound.samples[i] - sound.samples[i - 1]));
            }
            out << std::setprecision(4) << " loop seam "
                << std::abs(sound.samples.front() - sound.samples.back()) << " largest step "
                << largest;
        }
        out << "\n";
    }
}

}  // namespace

// The directory must come first, as opening a file does not create its folder; one that already
// exists is no failure. Each of the three styles gives three pictures: white at 1x and 3x, and
// coloured at 3x. `files` must hold the full catalogue, because a missing name throws part way and
// leaves the earlier outputs on disk.
void WriteContactSheet(const std::vector<BuiltFile>& files,
                       const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    WriteFiles(files, directory);
    WriteSpriteSheet(files, directory / "sprites.png");
    WriteBackdrops(files, directory / "backdrops.png");
    for (int n = 1; n <= 3; ++n) {
        const std::string stem = "playfield-" + std::to_string(n);
        WritePlayfield(files, n, false, 1, directory / (stem + "-mono-1x.png"));
        WritePlayfield(files, n, false, 3, directory / (stem + "-mono-3x.png"));
        WritePlayfield(files, n, true, 3, directory / (stem + "-colour-3x.png"));
    }
    WriteSoundListing(files, directory / "sounds.txt");
}

}  // namespace zf::assetgen
