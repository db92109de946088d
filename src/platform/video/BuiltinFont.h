#pragma once
// The font as built into the program: a 1-bit PNG strip of every glyph side by side, from
// ' ' to '~', that the asset generator makes from assets/font.txt.

#include <cstdint>
#include <span>

namespace zf {

std::span<const std::uint8_t> BuiltinFontPng();

}  // namespace zf
