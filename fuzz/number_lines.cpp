// One line of a data file read as an integer and as a float, compared with the C library's
// own conversions: strtoll clamped to int, and strtod for decimal numbers only (the game
// reads "inf", "nan" and hexadecimal as no number). A finite scale written out reads back
// as the same float.

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/Saturate.h"
#include "shell/SettingsFiles.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

int ReferenceInteger(const std::string& line) {
    const long long value = std::strtoll(line.c_str(), nullptr, 10);
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

float ReferenceFloat(const std::string& line) {
    std::size_t at = 0;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])) != 0) {
        ++at;
    }
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
        ++at;
    }
    const bool decimal =
        at < line.size() && (std::isdigit(static_cast<unsigned char>(line[at])) || line[at] == '.');
    const bool hexadecimal = line.compare(at, 2, "0x") == 0 || line.compare(at, 2, "0X") == 0;
    if (!decimal || hexadecimal) {
        return 0.0f;
    }
    return zf::RoundToSingle(std::strtod(line.c_str(), nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    Check(zf::ReadIntegerLine(line) == ReferenceInteger(line));
    const float value = zf::ReadFloatLine(line);
    Check(!std::isnan(value));
    Check(value == ReferenceFloat(line));
    if (std::isfinite(value)) {
        Check(zf::ReadFloatLine(zf::FormatScale(value)) == value);
    }
    return 0;
}
