#pragma once
// The game keeps its paths in UTF-8; Windows' own calls take UTF-16. These convert at the
// edge, so a profile directory named in any script works.

#include <string>

namespace zf {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

}  // namespace zf
