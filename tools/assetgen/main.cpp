// assetgen: builds the game's built-in images and sounds from the sources in assets/.
//
//   assetgen SOURCES --out DIR --embed FILE.cpp   write every file under DIR, and the C++
//                                                 source that builds them into the game
//   assetgen SOURCES --contact-sheet DIR          write a contact sheet to look them over
//   assetgen SOURCES --font FILE.cpp              write the C++ source that builds the font
//                                                 into the platform

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "BuildAssets.h"
#include "ContactSheet.h"
#include "EmbedSource.h"
#include "FontMap.h"

namespace {

int Usage() {
    std::fputs(
        "usage: assetgen SOURCES --out DIR --embed FILE.cpp\n"
        "       assetgen SOURCES --contact-sheet DIR\n"
        "       assetgen SOURCES --font FILE.cpp\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool build =
        argc == 6 && std::string(argv[2]) == "--out" && std::string(argv[4]) == "--embed";
    const bool sheet = argc == 4 && std::string(argv[2]) == "--contact-sheet";
    const bool font = argc == 4 && std::string(argv[2]) == "--font";
    if (!build && !sheet && !font) {
        return Usage();
    }
    try {
        if (font) {
            const std::filesystem::path sources = argv[1];
            zf::assetgen::WriteFontSource(
                zf::assetgen::EncodeSpritePng(zf::assetgen::ReadFontMap(sources / "font.txt")),
                argv[3]);
            return 0;
        }
        const auto files = zf::assetgen::BuildAssets(argv[1]);
        if (build) {
            zf::assetgen::WriteFiles(files, argv[3]);
            zf::assetgen::WriteEmbedSource(files, argv[5]);
        } else {
            zf::assetgen::WriteContactSheet(files, argv[3]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
