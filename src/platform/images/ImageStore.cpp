/*
 * Decodes PNG bytes, cuts them into equal frames and keeps each frame with a mask of its solid
 * pixels. Both Load calls end in Cut, which applies the black mask first so that frames and
 * collision masks agree on what is transparent. An image's id is its index in images_, and entries
 * are only ever added, so ids stay good. A later Load may move the entries, so a pointer from Find
 * must not be kept across one.
 */
#include "platform/images/ImageStore.h"

#include <algorithm>

#include "platform/images/ImageCodecs.h"

namespace zf {

namespace {

// Masked pictures: pure black is transparent. Any alpha of the file itself is kept.
void ApplyMask(Pixmap& pixmap) {
    // Only exact black is cleared: (0, 0, 0) turns transparent, while (1, 0, 0) stays as it was.
    for (std::size_t i = 0; i < pixmap.rgba.size(); i += 4) {
        if (pixmap.rgba[i] == 0 && pixmap.rgba[i + 1] == 0 && pixmap.rgba[i + 2] == 0) {
            pixmap.rgba[i + 3] = 0;
        }
    }
}

// The cell starts wholly transparent and only pixels inside the picture are copied, so a cell that
// hangs over the right or bottom edge, or lies past it, keeps its full size with empty pixels
// there.
Pixmap CutCell(const Pixmap& picture, int left, int top, int width, int height) {
    Pixmap cell;
    cell.width = width;
    cell.height = height;
    cell.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height && top + y < picture.height; ++y) {
        for (int x = 0; x < width && left + x < picture.width; ++x) {
            const auto from = (static_cast<std::size_t>(top + y) * picture.width + left + x) * 4;
            const auto to = (static_cast<std::size_t>(y) * width + x) * 4;
            std::copy_n(picture.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        cell.rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return cell;
}

FrameMask MaskOf(const Pixmap& frame) {
    FrameMask mask;
    mask.width = frame.width;
    mask.height = frame.height;
    mask.solid.resize(static_cast<std::size_t>(frame.width) * frame.height);
    for (std::size_t i = 0; i < mask.solid.size(); ++i) {
        // Any alpha but 0 counts as solid, so a faint pixel collides just as an opaque one does.
        mask.solid[i] = frame.rgba[i * 4 + 3] != 0 ? 1 : 0;
    }
    return mask;
}

}  // namespace

Image ImageStore::Load(std::span<const std::uint8_t> png, int cellWidth, int cellHeight,
                       int firstCell, int cellCount, int flags) {
    std::optional<Pixmap> picture = DecodePng(png);
    if (!picture) {
        return {};
    }
    return Cut(std::move(*picture), cellWidth, cellHeight, firstCell, cellCount, flags);
}

Image ImageStore::Load(std::span<const std::uint8_t> png, int flags) {
    std::optional<Pixmap> picture = DecodePng(png);
    if (!picture) {
        return {};
    }
    const int width = picture->width;
    const int height = picture->height;
    return Cut(std::move(*picture), width, height, 0, 1, flags);
}

Image ImageStore::Cut(Pixmap picture, int cellWidth, int cellHeight, int firstCell, int cellCount,
                      int flags) {
    // Past this test the divisions by the cell size below cannot divide by zero, and at least one
    // frame is stored.
    if (cellWidth < 1 || cellHeight < 1 || firstCell < 0 || cellCount < 1) {
        return {};
    }
    // With other flags black stays visible, and only the file's own alpha decides what is solid.
    const bool masked = flags == kImageMasked || flags == kImageDefault || flags == kImageTile;
    if (masked) {
        ApplyMask(picture);
    }
    StoredImage stored;
    stored.width = cellWidth;
    stored.height = cellHeight;
    stored.smooth = flags == kImageDefault;
    stored.tile = flags == kImageTile;
    // Columns left over at the right are not used: a picture 100 wide with cells 40 wide has 2
    // cells a row, so cell 5 is cut at left 40 in the third row. A picture narrower than one cell
    // still counts one a row.
    const int cellsPerRow = std::max(1, picture.width / cellWidth);
    for (int cell = firstCell; cell < firstCell + cellCount; ++cell) {
        stored.frames.push_back(CutCell(picture, cell % cellsPerRow * cellWidth,
                                        cell / cellsPerRow * cellHeight, cellWidth, cellHeight));
        stored.masks.push_back(MaskOf(stored.frames.back()));
    }
    images_.push_back(std::move(stored));
    return Image{static_cast<int>(images_.size()) - 1};
}

const StoredImage* ImageStore::Find(Image image) const {
    // The null image and ids past the end give null; Frame and Mask pass that on and also check
    // the frame number.
    if (!image.valid() || image.id >= static_cast<int>(images_.size())) {
        return nullptr;
    }
    return &images_[static_cast<std::size_t>(image.id)];
}

const Pixmap* ImageStore::Frame(Image image, int frame) const {
    const StoredImage* stored = Find(image);
    if (stored == nullptr || frame < 0 || frame >= static_cast<int>(stored->frames.size())) {
        return nullptr;
    }
    return &stored->frames[static_cast<std::size_t>(frame)];
}

const FrameMask* ImageStore::Mask(Image image, int frame) const {
    const StoredImage* stored = Find(image);
    if (stored == nullptr || frame < 0 || frame >= static_cast<int>(stored->masks.size())) {
        return nullptr;
    }
    return &stored->masks[static_cast<std::size_t>(frame)];
}

}  // namespace zf
