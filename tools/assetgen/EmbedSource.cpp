/*
 * Puts built assets on disk, either byte for byte under a directory or as generated C++ tables.
 * The two source generators go through WriteWhole, which opens, fills, closes and then renames,
 * while WriteFiles writes straight to the final paths. A file that cannot be opened or finished
 * ends the run with a std::runtime_error naming its path.
 */
#include "EmbedSource.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace zf::assetgen {

namespace {

// Parent directories are made first because opening a stream does not create them. Binary mode
// keeps the bytes and the "\n" line ends the same on every platform.
std::ofstream OpenForWriting(const std::filesystem::path& path) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
    return out;
}

// Buffered data may fail to reach the disk only at close, so the stream is tested afterwards; a
// destructor would drop that error silently.
void Close(std::ofstream& out, const std::filesystem::path& path) {
    out.close();
    if (!out) {
        throw std::runtime_error(path.string() + ": writing failed");
    }
}

// One hex array a file, 24 bytes a line: large tables of plain integers compile quickly.
void WriteArray(std::ofstream& out, const std::string& name,
                const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out << "const std::uint8_t " << name << "[] = {";
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Row breaks come before bytes 0, 24, 48 and so on. At byte 0 the line is still empty, so
        // only the brace's line ends; 30 bytes give a row of 24 here and the last 6 after the
        // loop.
        if (i % 24 == 0) {
            out << line << "\n";
            line.clear();
        }
        line += "0x";
        line += kDigits[bytes[i] >> 4];
        line += kDigits[bytes[i] & 15];
        line += ',';
    }
    out << line << "\n};\n";
}

// Written beside its place and moved there whole, so that a failed run never leaves a
// cut-off table that the build would take as up to date.
template <class Write>
void WriteWhole(const std::filesystem::path& path, Write&& write) {
    std::filesystem::path partial = path;
    // This appends to the file name, so the partial file sits in the same directory and the rename
    // stays within one filesystem.
    partial += ".partial";
    std::ofstream out = OpenForWriting(partial);
    write(out);
    // Closing comes before the rename, so a failed write throws while the previous file is still
    // in place.
    Close(out, partial);
    std::filesystem::rename(partial, path);
}

}  // namespace

void WriteFiles(const std::vector<BuiltFile>& files, const std::filesystem::path& directory) {
    for (const BuiltFile& file : files) {
        const std::filesystem::path path = directory / file.entry->name;
        std::ofstream out = OpenForWriting(path);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<std::streamsize>(file.bytes.size()));
        Close(out, path);
    }
}

void WriteEmbedSource(const std::vector<BuiltFile>& files, const std::filesystem::path& path) {
    WriteWhole(path, [&files](std::ofstream& out) {
        out << "// Written by assetgen from the sources in assets/ at build time.\n"
               "#include \"shell/BuiltinFiles.h\"\n\n"
               "namespace zf {\n\nnamespace {\n\n";
        // Arrays are named by index because a file name need not be a valid identifier; the table
        // below pairs names and arrays by the same index.
        for (std::size_t i = 0; i < files.size(); ++i) {
            WriteArray(out, "kFile" + std::to_string(i), files[i].bytes);
        }
        out << "\nconst BuiltinFile kFiles[] = {\n";
        for (std::size_t i = 0; i < files.size(); ++i) {
            out << "    {\"" << files[i].entry->name << "\", kFile" << i << "},\n";
        }
        out << "};\n\n}  // namespace\n\n"
               "std::span<const BuiltinFile> BuiltinFiles() { return kFiles; }\n\n"
               "}  // namespace zf\n";
    });
}

void WriteFontSource(const std::vector<std::uint8_t>& png, const std::filesystem::path& path) {
    WriteWhole(path, [&png](std::ofstream& out) {
        out << "// Written by assetgen from assets/font.txt at build time.\n"
               "#include \"platform/video/BuiltinFont.h\"\n\n"
               "namespace zf {\n\nnamespace {\n\n";
        WriteArray(out, "kFont", png);
        out << "\n}  // namespace\n\n"
               "std::span<const std::uint8_t> BuiltinFontPng() { return kFont; }\n\n"
               "}  // namespace zf\n";
    });
}

}  // namespace zf::assetgen
