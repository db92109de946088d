// icongen: draws the application icon in the hicolor sizes from the first frame of one of the
// game's invader pixel maps.
//
//   icongen PIXEL-MAP FRAMES OUTPUT-DIR ICON-NAME SIZE...
//
// writes OUTPUT-DIR/<SIZE>x<SIZE>/apps/ICON-NAME.png for every SIZE.

#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "IconPainter.h"
#include "PixelArt.h"
#include "PngFile.h"

namespace {

// Takes the text only if std::from_chars uses all of it: "48px" stops at the p and is refused, as
// are an empty text, 0, a negative number and one too large for an int.
int PositiveNumber(const std::string& text, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        throw std::runtime_error(std::string(what) + " must be a positive number, not " + text);
    }
    return value;
}

// An empty file comes back as an empty string, which the pixel map parser then refuses for having
// no rows.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    // The program name, four fixed arguments and at least one size make six.
    if (argc < 6) {
        std::cerr << "usage: icongen PIXEL-MAP FRAMES OUTPUT-DIR ICON-NAME SIZE...\n";
        return 2;
    }
    try {
        const std::filesystem::path map = argv[1];
        const int frames = PositiveNumber(argv[2], "FRAMES");
        const std::filesystem::path outputDir = argv[3];
        const std::string iconName = argv[4];

        // The frame is read and trimmed once, before any directory is made, so a bad map leaves no
        // output behind.
        const zf::icongen::PixelArt invader =
            zf::icongen::TrimToSolid(zf::icongen::ReadFrame(ReadText(map), frames, 0));
        for (int i = 5; i < argc; ++i) {
            // Sizes are checked as their turn comes, so a bad one stops the run with the icons
            // before it already written.
            const int size = PositiveNumber(argv[i], "SIZE");
            const std::string sizeDir = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path dir = outputDir / sizeDir / "apps";
            // Makes missing parent directories too, and does not fail when the directory is
            // already there.
            std::filesystem::create_directories(dir);
            zf::icongen::WritePng(zf::icongen::PaintIcon(invader, size), dir / (iconName + ".png"));
        }
    } catch (const std::exception& error) {
        std::cerr << "icongen: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
