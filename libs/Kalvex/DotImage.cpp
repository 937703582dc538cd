/*
 * Answers questions about a dot image handed over by the program, and turns it into packed
 * top-down pictures for output. DotView reads the 32-bit-padded, bottom-up rows in place.
 * OrientDots copies or turns them into a PackedRows whose rows are byte-padded and top-down, and
 * OutlineDots keeps from such a picture only the dots on the edges of dotted areas. In both
 * layouts a cleared bit is a dot, and a blank PackedRows starts as all 0xFF bytes.
 */
#include "libs/Kalvex/DotImage.h"

#include <bit>
#include <cstring>

namespace lumacarve {

namespace {

// Bits of the last byte of a row that belong to the picture.
uint8_t LastByteMask(int32_t width) {
    const int used = width & 7;
    // For width 10, used is 2 and the mask is 0xC0, the top two bits; a width that is a multiple
    // of 8 uses the whole last byte.
    return used ? static_cast<uint8_t>(0xFF00 >> used) : 0xFF;
}

bool PackedIsDot(const PackedRows& picture, int32_t x, int32_t y) {
    // Points outside the picture count as blank, which is what makes dots on the picture's edge
    // outline dots.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return false;
    return !(picture.bytes[static_cast<size_t>(y) * picture.rowBytes + (x >> 3)] &
             (0x80 >> (x & 7)));
}

void SetDot(PackedRows& picture, int32_t x, int32_t y) {
    // Clearing the bit makes a dot; nothing here checks bounds, so callers keep x and y inside the
    // picture.
    picture.bytes[static_cast<size_t>(y) * picture.rowBytes + (x >> 3)] &=
        static_cast<uint8_t>(~(0x80 >> (x & 7)));
}

PackedRows BlankPicture(int32_t width, int32_t height) {
    PackedRows picture;
    picture.width = width;
    picture.height = height;
    picture.rowBytes = (width + 7) / 8;
    // All bits set: every dot blank, padding included.
    picture.bytes.assign(static_cast<size_t>(picture.rowBytes) * height, 0xFF);
    return picture;
}

}  // namespace

bool DotView::RowIsBlank(int32_t y) const {
    const uint8_t* row = TopRow(y);
    const int32_t full = width_ / 8;
    for (int32_t i = 0; i < full; ++i)
        if (row[i] != 0xFF)
            return false;
    const uint8_t mask = LastByteMask(width_);
    // Only the bits inside the width are tested, so padding bits of any value do not matter; with
    // a width that is a multiple of 8, row[full] is never read.
    return (width_ & 7) == 0 || (row[full] & mask) == mask;
}

bool DotView::ColumnIsBlank(int32_t x) const {
    for (int32_t y = 0; y < height_; ++y)
        if (IsDot(x, y))
            return false;
    return true;
}

size_t DotView::CountDots() const {
    size_t dots = 0;
    const int32_t full = width_ / 8;
    const uint8_t mask = LastByteMask(width_);
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* row = TopRow(y);
        for (int32_t i = 0; i < full; ++i)
            dots += 8 - std::popcount(static_cast<unsigned>(row[i]));
        if (width_ & 7)
            dots += std::popcount(static_cast<unsigned>(~row[full] & mask));
    }
    return dots;
}

PackedRows OrientDots(const DotView& dots, int orientation, bool mirror) {
    const int32_t w = dots.Width(), h = dots.Height();
    if (orientation == 0 && !mirror) {
        PackedRows picture = BlankPicture(w, h);
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(&picture.bytes[static_cast<size_t>(y) * picture.rowBytes], dots.TopRow(y),
                        picture.rowBytes);
        return picture;
    }
    const bool quarter = TurnsQuarter(orientation);
    // A quarter turn swaps the sides, and the blank picture is then dotted point by point.
    PackedRows picture = BlankPicture(quarter ? h : w, quarter ? w : h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (dots.IsDot(x, y)) {
                const Turned to = TurnPoint(x, y, w, h, orientation, mirror);
                SetDot(picture, to.x, to.y);
            }
        }
    }
    return picture;
}

PackedRows OutlineDots(const PackedRows& picture) {
    PackedRows outline = BlankPicture(picture.width, picture.height);
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint8_t* row = &picture.bytes[static_cast<size_t>(y) * picture.rowBytes];
        for (int32_t i = 0; i < picture.rowBytes; ++i) {
            // A byte with no dots is skipped whole, sparing eight point tests.
            if (row[i] == 0xFF)
                continue;
            for (int32_t x = i * 8; x < i * 8 + 8 && x < picture.width; ++x) {
                if (!PackedIsDot(picture, x, y))
                    continue;
                // A dot with a blank 4-neighbour, or on the edge, is kept; a dot enclosed on all
                // four sides is dropped, so a filled 3 x 3 square keeps its 8 border dots.
                if (!PackedIsDot(picture, x - 1, y) || !PackedIsDot(picture, x + 1, y) ||
                    !PackedIsDot(picture, x, y - 1) || !PackedIsDot(picture, x, y + 1))
                    SetDot(outline, x, y);
            }
        }
    }
    return outline;
}

}  // namespace lumacarve
