// Turning the dots as the machine burns them, their outline, and the PNG that shows them.
#include <gtest/gtest.h>

#include <zlib.h>

#include "libs/Kalvex/DotImage.h"
#include "libs/Kalvex/JobRecord.h"
#include "libs/Kalvex/PngWriter.h"

using namespace lumacarve;

namespace {

// A dot is a cleared bit, with the most significant bit first: x 9 in row y is bit 0x40 of byte y
// * rowBytes + 1.
bool PackedDot(const PackedRows& p, int32_t x, int32_t y) {
    return !(p.bytes[static_cast<size_t>(y) * p.rowBytes + x / 8] & (0x80 >> (x % 8)));
}

// A 3 x 2 picture with one dot at the top left (lowest row last in memory).
std::vector<uint8_t> CornerDot() {
    // Eight bytes make two rows of four bytes for the 3-dot width. All start at 0xFF, meaning no
    // dots.
    std::vector<uint8_t> bytes(8, 0xFF);
    bytes[4] = 0x7F;  // memory row 1 is the top row
    return bytes;
}

TEST(DotPicture, OrientationsAndMirrorMoveTheTopLeftDot) {
    const std::vector<uint8_t> bytes = CornerDot();
    const DotView dots(bytes.data(), 3, 2);
    ASSERT_TRUE(dots.IsDot(0, 0));
    struct Case {
        int orientation;
        bool mirror;
        int32_t width, height, x, y;
    } const cases[] = {
        {0, false, 3, 2, 0, 0}, {1, false, 2, 3, 1, 0}, {2, false, 2, 3, 0, 2},
        {3, false, 3, 2, 2, 1}, {0, true, 3, 2, 2, 0},  {1, true, 2, 3, 1, 2},
    };
    // Orientations 1 and 2 swap width and height. Mirroring alone moves the dot from x 0 to x 2 of
    // the top row. Counting the dots also proves that exactly one survives each turn.
    for (const Case& c : cases) {
        const PackedRows turned = OrientDots(dots, c.orientation, c.mirror);
        ASSERT_EQ(turned.width, c.width);
        ASSERT_EQ(turned.height, c.height);
        int count = 0;
        for (int32_t y = 0; y < turned.height; ++y)
            for (int32_t x = 0; x < turned.width; ++x)
                count += PackedDot(turned, x, y);
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(PackedDot(turned, c.x, c.y))
            << "orientation " << c.orientation << " mirror " << c.mirror;
    }
}

TEST(DotPicture, OutlineKeepsOnlyTheEdgeOfAFilledArea) {
    // Five rows of four bytes. The 0x07 in each row's first byte clears its top five bits, giving
    // dots at x 0 to 4: a 5 by 5 square in an 8-wide view.
    std::vector<uint8_t> bytes(4 * 5, 0xFF);
    for (int row = 0; row < 5; ++row)
        bytes[row * 4] = 0x07;  // five dots per row: a 5 x 5 square
    const PackedRows square = OrientDots(DotView(bytes.data(), 8, 5), 0, false);
    const PackedRows outline = OutlineDots(square);
    // Edge dots such as (0,0) and (4,2) stay, and the centre (2,2) is removed. (5,2), outside the
    // square, gets no dot.
    EXPECT_TRUE(PackedDot(outline, 0, 0));
    EXPECT_TRUE(PackedDot(outline, 4, 2));
    EXPECT_FALSE(PackedDot(outline, 2, 2));
    EXPECT_FALSE(PackedDot(outline, 5, 2));
}

TEST(DotPicture, PngHoldsTheRowsAsOneBitGreyscale) {
    const std::vector<uint8_t> bytes = CornerDot();
    const PackedRows picture = OrientDots(DotView(bytes.data(), 3, 2), 0, false);
    const std::string png = EncodePng(picture);
    ASSERT_GT(png.size(), 8u + 25 + 12);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // PNG layout: 8 signature bytes, then the IHDR length and type, with the bit depth at 24 and
    // the colour type at 25.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png[24], 1) << "bit depth";
    EXPECT_EQ(png[25], 0) << "greyscale";
    // The IHDR chunk takes 8 + 4 + 4 + 13 + 4 = 33 bytes. The IDAT length is therefore the
    // big-endian word at 33, and its data starts at 41.
    const uint32_t idatLength = (static_cast<uint8_t>(png[33]) << 24) |
                                (static_cast<uint8_t>(png[34]) << 16) |
                                (static_cast<uint8_t>(png[35]) << 8) |
                                static_cast<uint8_t>(png[36]);
    ASSERT_EQ(png.substr(37, 4), "IDAT");
    uint8_t raw[4];
    uLongf rawSize = sizeof raw;
    ASSERT_EQ(uncompress(raw, &rawSize, reinterpret_cast<const Bytef*>(png.data() + 41),
                         idatLength),
              Z_OK);
    // Each row is a filter byte plus one byte for its 3 dots, so two rows make 4 bytes, top row
    // first.
    ASSERT_EQ(rawSize, 4u);
    EXPECT_EQ(raw[0], 0);     // filter
    EXPECT_EQ(raw[1], 0x7F);  // top row: the dot
    EXPECT_EQ(raw[3], 0xFF);  // bottom row: none
    // A picture with no size encodes to an empty string.
    EXPECT_TRUE(EncodePng(PackedRows{}).empty());
}

TEST(DotPicture, JobRecordIsJsonWithEveryLayer) {
    JobRecord record;
    record.number = 3;
    record.result = "finished";
    record.originMm[0] = 1.5;
    LayerRecord layer;
    layer.mode = 1;
    layer.speed = 20;
    layer.picture = "layer-1.png";
    record.layers = {layer, layer};
    const std::string json = JobRecordJson(record);
    EXPECT_NE(json.find("\"job\": 3"), std::string::npos);
    // originMm[1] was never set and prints as 0.
    EXPECT_NE(json.find("\"origin_mm\": [1.5, 0]"), std::string::npos);
    EXPECT_NE(json.find("\"picture\": \"layer-1.png\"}"), std::string::npos);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
    // One brace for the record and one for each of its two layers.
    EXPECT_EQ(std::count(json.begin(), json.end(), '{'), 3);
}

}  // namespace
