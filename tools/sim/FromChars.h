#pragma once
// std::from_chars, for floats too where the C++ library has only the whole-number kind
// (Emscripten's libc++). There strtof reads the number; what from_chars would not take
// (white space or '+' in front, a "0x" prefix) is turned away or cut short as it would be.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace zf {

inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    const bool negative = first != last && *first == '-';
    const char* digits = first + (negative ? 1 : 0);
    if (digits == last || *digits == '+' || std::isspace(static_cast<unsigned char>(*digits))) {
        return {first, std::errc::invalid_argument};
    }
    // from_chars reads "0x1p3" as the 0 before the x.
    const bool hexPrefix =
        last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const std::string text(first, hexPrefix ? digits + 1 : last);
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#ifndef __cpp_lib_to_chars
    if constexpr (std::is_same_v<T, float>) {
        return FloatFromChars(first, last, value);
    } else
#endif
    {
        return std::from_chars(first, last, value);
    }
}

}  // namespace zf
