#pragma once
// Loaded images: the decoded RGBA of every frame, kept for the whole run so that textures
// can be rebuilt whenever the display is reopened, and the collision mask of every frame.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zf {

// The opaque pixels of one frame, row by row (1 = opaque).
struct FrameMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> solid;
};

struct StoredImage {
    int width = 0;  // of one frame
    int height = 0;
    bool smooth = false;  // linear filtering when drawn scaled
    bool tile = false;    // placed by its edges, not by its corner and size
    std::vector<Pixmap> frames;
    std::vector<FrameMask> masks;
};

class ImageStore {
  public:
    // Cuts cellCount frames of cellWidth by cellHeight from the decoded picture, left to
    // right (and on to the next row of cells), starting at firstCell. Null when the bytes
    // are not a picture or the cells make no sense.
    Image Load(std::span<const std::uint8_t> png, int cellWidth, int cellHeight, int firstCell,
               int cellCount, int flags);
    // The whole picture as one frame.
    Image Load(std::span<const std::uint8_t> png, int flags);

    const StoredImage* Find(Image image) const;
    const Pixmap* Frame(Image image, int frame) const;
    const FrameMask* Mask(Image image, int frame) const;
    std::size_t Count() const { return images_.size(); }

  private:
    Image Cut(Pixmap picture, int cellWidth, int cellHeight, int firstCell, int cellCount,
              int flags);

    std::vector<StoredImage> images_;
};

}  // namespace zf
