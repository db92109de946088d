/*
 * Consumes the terminator with the line; a blank line and the end of the file both give an empty
 * string.
 */
#include "platform/system/TextLines.h"

namespace zf {

std::string ReadTextLine(std::FILE* stream) {
    std::string line;
    for (int c = std::fgetc(stream); c != EOF && c != '\n' && c != '\0'; c = std::fgetc(stream)) {
        if (c != '\r') {
            line.push_back(static_cast<char>(c));
        }
    }
    return line;
}

}  // namespace zf
