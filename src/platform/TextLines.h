#pragma once
// The line rules of the game's text files, the same on every system: a line read ends at
// LF, NUL or the end of the file and loses every CR; a line written ends in CR LF.

#include <cstdio>
#include <string>

namespace zf {

std::string ReadTextLine(std::FILE* stream);
// False when the write failed.
bool WriteTextLine(std::FILE* stream, const std::string& text);

}  // namespace zf
