// assetgen: builds the game's built-in images and sounds from the sources in assets/.
//
//   assetgen SOURCES --out DIR --embed FILE.cpp   write every file under DIR, and the C++
//                                                 source that builds them into the game
//   assetgen SOURCES --contact-sheet DIR          write a contact sheet to look them over

#include <cstdio>
#include <exception>
#include <string>

#include "BuildAssets.h"
#include "ContactSheet.h"
#include "EmbedSource.h"

namespace {

int Usage() {
    std::fputs(
        "usage: assetgen SOURCES --out DIR --embed FILE.cpp\n"
        "       assetgen SOURCES --contact-sheet DIR\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool build =
        argc == 6 && std::string(argv[2]) == "--out" && std::string(argv[4]) == "--embed";
    const bool sheet = argc == 4 && std::string(argv[2]) == "--contact-sheet";
    if (!build && !sheet) {
        return Usage();
    }
    try {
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
