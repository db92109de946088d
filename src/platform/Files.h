#pragma once
// Files and directories as the game uses them: short 8-bit text files with CR LF line
// ends in the per-user data directory, opened by bare name.

#include <cstdio>
#include <memory>
#include <string>

namespace zf {

std::string HomeDir();
bool ChangeDir(const std::string& path);
bool CreateDir(const std::string& path);  // succeeds when the directory already exists

class TextFile;
// Deletes a file handle wherever it is dropped, though TextFile is only known in Files.cpp.
struct TextFileDeleter {
    void operator()(TextFile* file) const;
};
using TextFilePtr = std::unique_ptr<TextFile, TextFileDeleter>;

// An existing file opened for reading and writing, or null (also when it exists but
// cannot be written).
TextFilePtr OpenFile(const std::string& name);
// A file (re)created for writing, or null when that fails. The old content is replaced
// only when CloseFile succeeds, so a crash mid-write never loses the previous file.
TextFilePtr WriteFile(const std::string& name);
// The next line without its terminator: up to LF, NUL or end of file, CRs dropped.
// Past the end of the file: an empty text.
std::string ReadLine(TextFile& file);
// The text and CR LF. False when the write failed.
bool WriteLine(TextFile& file, const std::string& text);
// False when anything written could not be stored.
bool CloseFile(TextFilePtr file);

}  // namespace zf
