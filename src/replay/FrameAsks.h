#pragma once
// Which ask of a query within one frame this is: recording and playing back tell the first
// JoyX of a frame from the second by it.

#include <vector>

#include "replay/ReplayFile.h"

namespace zf {

class FrameAsks {
  public:
    // The channel of this ask: the query, its argument and how many asks of them came before
    // in the frame.
    InputChannel Next(InputQuery query, int argument);
    // The frame is over.
    void Clear() { counted_.clear(); }

  private:
    std::vector<InputChannel> counted_;  // per query and argument, the asks so far in ask
};

}  // namespace zf
