# Writes the C++ source of a function that returns the bytes of a file:
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DHEADER=dir/Name.h -DFUNCTION=Name -P EmbedBytes.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Written by cmake/EmbedBytes.cmake from ${INPUT}.
#include \"${HEADER}\"

namespace zf {

namespace {
const std::uint8_t kBytes[] = {
    ${bytes}
};
}  // namespace

std::span<const std::uint8_t> ${FUNCTION}() {
    return kBytes;
}

}  // namespace zf
")
