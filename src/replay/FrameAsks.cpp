/*
 * Numbers repeated asks from 0 per query and argument; Clear must run between frames or the
 * numbers carry on.
 */
#include "replay/FrameAsks.h"

namespace zf {

InputChannel FrameAsks::Next(InputQuery query, int argument) {
    for (InputChannel& counted : counted_) {
        if (counted.query == query && counted.argument == argument) {
            return {query, argument, counted.ask++};
        }
    }
    counted_.push_back({query, argument, 1});
    return {query, argument, 0};
}

}  // namespace zf
