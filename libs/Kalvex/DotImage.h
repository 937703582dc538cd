// Reading a dot image as handed over by the program: rows padded to 32 bits, the lowest row
// first in memory, the first dot of a row in the top bit of its first byte, bit 0 = a dot.
// Plain C++, no Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumacarve {

class DotView {
public:
    DotView(const uint8_t* data, int32_t width, int32_t height)
        : data_(data), width_(width), height_(height), rowBytes_(((width + 31) / 32) * 4) {}

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t RowBytes() const { return rowBytes_; }
    // Row y counted from the top of the picture.
    const uint8_t* TopRow(int32_t y) const {
        return data_ + static_cast<size_t>(height_ - 1 - y) * rowBytes_;
    }
    bool IsDot(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return false;
        return !(TopRow(y)[x >> 3] & (0x80 >> (x & 7)));
    }
    bool RowIsBlank(int32_t y) const;
    bool ColumnIsBlank(int32_t x) const;
    size_t CountDots() const;

private:
    const uint8_t* data_;
    int32_t width_;
    int32_t height_;
    int32_t rowBytes_;
};

// A picture of packed top-down rows, (width + 7) / 8 bytes each, bit 0 = a dot.
struct PackedRows {
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    std::vector<uint8_t> bytes;
};

struct Turned {
    int32_t x;
    int32_t y;
};

// Where point (x, y) of a width x height picture lands when the picture is mirrored left
// to right (when asked) and then turned by orientation: 0 upright, 1 a quarter clockwise,
// 2 a quarter anticlockwise, 3 half a turn. y counts from the top.
inline Turned TurnPoint(int32_t x, int32_t y, int32_t width, int32_t height, int orientation,
                        bool mirror) {
    const int32_t mx = mirror ? width - 1 - x : x;
    switch (orientation) {
        case 1: return {height - 1 - y, mx};
        case 2: return {y, width - 1 - mx};
        case 3: return {width - 1 - mx, height - 1 - y};
        default: return {mx, y};
    }
}

inline bool TurnsQuarter(int orientation) {
    return orientation == 1 || orientation == 2;
}

// The dots turned as the machine burns them (see TurnPoint).
PackedRows OrientDots(const DotView& dots, int orientation, bool mirror);

// Only the dots on the outline of the dotted areas (a dot with a blank 4-neighbour or on
// the picture's edge): what a cut along the traced outlines burns.
PackedRows OutlineDots(const PackedRows& picture);

}  // namespace lumacarve
