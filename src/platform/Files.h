#pragma once
// Files and directories as the game uses them: short 8-bit text files with CR LF line
// ends, opened by path. Nothing here changes the process's working directory.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zf {

std::string HomeDir();
bool CreateDir(const std::string& path);  // succeeds when the directory already exists
// Whether files can be opened inside the directory: it exists and may be entered.
bool CanEnterDir(const std::string& path);
// The path of a file in a directory; an empty directory stands for the current one.
std::string PathInDir(const std::string& directory, const std::string& name);

class TextFile;
// Deletes a file handle wherever it is dropped, though TextFile is only known in Files.cpp.
struct TextFileDeleter {
    void operator()(TextFile* file) const;
};
using TextFilePtr = std::unique_ptr<TextFile, TextFileDeleter>;

// An existing file opened for reading and writing, or null (also when it exists but
// cannot be written).
TextFilePtr OpenFile(const std::string& path);
// A file (re)created for writing, or null when that fails. The new content goes to a
// temporary file beside it and replaces the old only when CloseFile succeeds, so a crash
// mid-write never loses the previous file. Where no temporary file can be made (a folder
// the player may not add files to), the file itself is rewritten when CloseFile is called.
TextFilePtr WriteFile(const std::string& path);
// WriteFile for a file only the player may read (a secret): on Linux the new file, its
// temporary or the file rewritten in place alike, is created with mode 0600, and a file it
// replaces passes on no wider mode. On Windows the player's profile folder is theirs alone.
TextFilePtr WritePrivateFile(const std::string& path);
// The next line without its terminator: up to LF, NUL or end of file, CRs dropped.
// Past the end of the file: an empty text.
std::string ReadLine(TextFile& file);
// The text and CR LF. False when the write failed.
bool WriteLine(TextFile& file, const std::string& text);
// The bytes as they are, for a binary file (a recorded game) saved like the text ones.
bool WriteBytes(TextFile& file, std::span<const std::uint8_t> bytes);
// False when anything written could not be stored.
bool CloseFile(TextFilePtr file);

// Removes the temporary files that saves of this file left behind when the program that
// made them was killed before it could finish.
void RemoveStaleTemporaries(const std::string& path);

// The whole of a binary file, read only when it is no larger than maxBytes.
struct FileBytes {
    bool readable = false;  // false: missing, not a file, or unreadable
    bool tooLarge = false;  // readable but larger than asked for; bytes stays empty
    std::vector<std::uint8_t> bytes;
};
FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes);

// The names of the plain files in a directory, in no particular order; none when it cannot
// be listed.
std::vector<std::string> ListFiles(const std::string& directory);
// False when the file is still there.
bool RemoveFile(const std::string& path);

// A binary file (a screenshot) created or emptied for writing, or null. Windows needs the
// path in UTF-16 to reach a directory whose name its 8-bit code page cannot spell.
std::FILE* CreateBinaryFile(const std::string& path);

}  // namespace zf
