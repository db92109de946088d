#pragma once
// How a recorded game's input answers are laid out: most take one byte, the frames since the
// answer before in its high four bits and the input in its low four, its value implied (a
// held key lets go or goes down, a press is one press). Longer gaps, later inputs and other
// values spill into varints after it.

#include <cstdint>
#include <vector>

#include "replay/ByteCoding.h"
#include "replay/ReplayFile.h"

namespace zf {

void WriteAnswers(ByteWriter& out, const std::vector<InputChannel>& channels,
                  const std::vector<InputAnswer>& answers);
// Reads them back for a game of frames frames, failing in on any answer that cannot be.
std::vector<InputAnswer> ReadAnswers(ByteReader& in, const std::vector<InputChannel>& channels,
                                     std::uint32_t frames);

}  // namespace zf
