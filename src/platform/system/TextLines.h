#pragma once
// How the game's text files are read, the same on every system: a line ends at LF, NUL or
// the end of the file and loses every CR.

#include <cstdio>
#include <string>

namespace zf {

std::string ReadTextLine(std::FILE* stream);

}  // namespace zf
