// The engine's file formats and geometry, without the DLL: engrave files, the settings
// file, the HPGL reader and the size conversions.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "libs/Gravora/EngraveFile.h"
#include "libs/Gravora/Geometry.h"
#include "libs/Gravora/HpglReader.h"
#include "libs/Gravora/SettingsFile.h"

using namespace lumacarve;

namespace {

// Two layers that differ in every field, so a decoder that swaps or drops a layer fails the
// comparison: layer 0 is 40 by 20 dots in mode 0, and layer 1 is 49 by 21 in mode 1.
std::vector<MachineLayer> TwoLayers() {
    std::vector<MachineLayer> layers(2);
    for (int i = 0; i < 2; ++i) {
        MachineLayer& l = layers[i];
        l.mode = i;
        l.speed = 100 + i;
        l.power = 30.5 + i;
        l.width = 40 + i * 9;
        l.height = 20 + i;
        l.pitchXmm = 0.0254;
        l.pitchYmm = 0.0508;
        l.dots.assign(static_cast<size_t>(DotRowBytes(l.width)) * l.height, 0xFF);
        // The image starts as all 0xFF. Then every 7th byte (layer 0) or every 8th byte (layer 1)
        // becomes the low byte of b * 31, so byte 7 holds 217 and byte 14 holds 178. The dots are
        // therefore not uniform, and any reordering shows.
        for (size_t b = 0; b < l.dots.size(); b += 7 + i)
            l.dots[b] = static_cast<uint8_t>(b * 31);
    }
    return layers;
}

TEST(EngraveFileFormat, WrittenLayersComeBackExactly) {
    const auto layers = TwoLayers();
    // Encode then decode: each compared field must come back exactly, including the double powers
    // 30.5 and 31.5.
    const DecodedEngraveFile read = DecodeEngraveFile(EncodeEngraveFile(layers));
    ASSERT_EQ(read.error, EngraveFileError::None);
    ASSERT_EQ(read.layers.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.layers[i].mode, layers[i].mode);
        EXPECT_EQ(read.layers[i].speed, layers[i].speed);
        EXPECT_EQ(read.layers[i].power, layers[i].power);
        EXPECT_EQ(read.layers[i].width, layers[i].width);
        EXPECT_EQ(read.layers[i].height, layers[i].height);
        EXPECT_EQ(read.layers[i].pitchYmm, layers[i].pitchYmm);
        EXPECT_EQ(read.layers[i].dots, layers[i].dots);
    }
}

TEST(EngraveFileFormat, EveryCutAndEveryFlippedByteIsRefused) {
    const std::string file = EncodeEngraveFile(TwoLayers());
    // Every proper prefix, from the empty file up to one byte short, must be refused with no
    // layers. A cut at 12 bytes or more is reported as Truncated; shorter cuts may give any error.
    for (size_t length = 0; length < file.size(); ++length) {
        const auto read = DecodeEngraveFile(std::string_view(file).substr(0, length));
        ASSERT_NE(read.error, EngraveFileError::None) << "cut at " << length;
        EXPECT_TRUE(read.layers.empty());
        if (length >= 12) {
            EXPECT_EQ(read.error, EngraveFileError::Truncated) << "cut at " << length;
        }
    }
    // Each byte in turn is XORed with 0x5A and must be refused, whether it lands in the header,
    // the layer data or the trailing checksum.
    for (size_t at = 0; at < file.size(); ++at) {
        std::string damaged = file;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        const auto read = DecodeEngraveFile(damaged);
        ASSERT_NE(read.error, EngraveFileError::None) << "byte " << at;
        EXPECT_TRUE(read.layers.empty());
    }
    // Bytes that do not start like an engrave file are reported as NotEngraveFile rather than
    // Damaged.
    EXPECT_EQ(DecodeEngraveFile("PK\x03\x04 not ours").error, EngraveFileError::NotEngraveFile);
    // A width whose rows cannot be counted, behind a sound checksum.
    std::string wide = file;
    const int32_t widest = 0x7FFFFFFF;
    // Bytes 32 to 35 get 0x7FFFFFFF as the width. Then the CRC-32 of everything but the last four
    // bytes is written into those four, so the checksum passes and only the decoder's own size
    // check can refuse the file.
    std::memcpy(&wide[32], &widest, 4);
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(wide.data()), static_cast<uInt>(wide.size() - 4)));
    std::memcpy(&wide[wide.size() - 4], &crc, 4);
    EXPECT_EQ(DecodeEngraveFile(wide).error, EngraveFileError::Damaged);
    std::string newer = file;
    // Byte 4 set to 9 must give NewerVersion even though the checksum is not repaired, so the
    // version result is the one reported.
    newer[4] = 9;
    EXPECT_EQ(DecodeEngraveFile(newer).error, EngraveFileError::NewerVersion);
}

TEST(EngraveFileFormat, SizeBeyondWhatItsDataCanHoldIsRefused) {
    // One small layer claiming a gigabyte of dots, with a sound checksum.
    std::vector<MachineLayer> layers = TwoLayers();
    // Keeping only the first layer leaves the file small, so a claimed size of 1,048,576 by 8000
    // dots cannot be backed by its data.
    layers.resize(1);
    std::string file = EncodeEngraveFile(layers);
    const int32_t width = 1 << 20, height = 8000;
    std::memcpy(&file[32], &width, 4);
    std::memcpy(&file[36], &height, 4);
    // Same checksum repair as above: the refusal must come from comparing the claimed size with
    // the bytes present, and Damaged must hand back no layers.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(file.data()), static_cast<uInt>(file.size() - 4)));
    std::memcpy(&file[file.size() - 4], &crc, 4);
    const DecodedEngraveFile read = DecodeEngraveFile(file);
    EXPECT_EQ(read.error, EngraveFileError::Damaged);
    EXPECT_TRUE(read.layers.empty());
}

TEST(SettingsFileFormat, BlockAndColoursRoundTripAndDamageIsRefused) {
    // Starting from the defaults, two changed fields and two identical colour entries are written.
    // Both entries must read back as two, not merged into one.
    SettingsBlock block = DefaultSettings();
    block.repeat = 12;
    block.bedMm[0] = 600;
    LayerEntry color{};
    color.color = 0xFF00FF;
    color.tenths = 250;
    const std::string file = EncodeSettings(block, {color, color});
    const auto read = DecodeSettings(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->block.repeat, 12);
    EXPECT_EQ(read->block.bedMm[0], 600);
    ASSERT_EQ(read->colors.size(), 2u);
    EXPECT_EQ(read->colors[1].tenths, 250);
    // Flipping the lowest bit of every 13th byte (0, 13, 26, ...) samples the whole file from
    // header to checksum, and each single-bit change must be refused.
    for (size_t at = 0; at < file.size(); at += 13) {
        std::string damaged = file;
        damaged[at] = static_cast<char>(damaged[at] ^ 1);
        EXPECT_FALSE(DecodeSettings(damaged).has_value()) << "byte " << at;
    }
    // A file one byte short, and an empty one, are refused as well.
    EXPECT_FALSE(DecodeSettings(file.substr(0, file.size() - 1)).has_value());
    EXPECT_FALSE(DecodeSettings("").has_value());
}

TEST(SettingsFileFormat, OutOfRangeValuesAreBroughtBack) {
    // Out-of-range values still encode, and decoding brings them back. Values above a range drop
    // to its top: orientation 9 to 3, pixel step 99 to 15, origin corner 200 to 3. Repeat 0 rises
    // to 1, and a NaN machine step becomes 25400, the default the settings child also expects.
    SettingsBlock block = DefaultSettings();
    block.repeat = 0;
    block.orientation = 9;
    block.pixelSteps[1] = 99;
    block.machineStep = std::nan("");
    block.originCorner = 200;
    const auto read = DecodeSettings(EncodeSettings(block, {}));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->block.repeat, 1);
    EXPECT_EQ(read->block.orientation, 3);
    EXPECT_EQ(read->block.pixelSteps[1], 15);
    EXPECT_EQ(read->block.machineStep, 25400);
    EXPECT_EQ(read->block.originCorner, 3);
}

// Each case pairs a small HPGL program with its path count and the plotter-unit bounds of what is
// drawn; empty bounds mean nothing is drawn. For example, PA10,10 then PR20,0,0,30 steps to
// (30,10) and (30,40), giving 10,10 to 30,40. RO90 turns (100,50) into (-50,100), and RO180 turns
// it into (-100,-50).
TEST(HpglReaderTest, InstructionsDrawWhatAPlotterWould) {
    struct Case {
        const char* name;
        const char* text;
        size_t paths;
        PlotBounds bounds;
    } const cases[] = {
        {"square absolute", "IN;SP1;PU0,0;PD100,0,100,50,0,50,0,0;", 1, {0, 0, 100, 50, false}},
        {"relative", "IN;SP1;PA10,10;PD;PR20,0,0,30;PU;", 1, {10, 10, 30, 40, false}},
        {"pen up moves draw nothing", "IN;SP1;PU100,100,200,200;", 0, {}},
        {"no pen draws nothing", "IN;SP0;PD100,100;", 0, {}},
        {"lower case and spaces", "in; sp 1; pu 0 0; pd 10 0 10 10;", 1, {0, 0, 10, 10, false}},
        {"circle", "IN;SP1;PA100,100;CI50;", 1, {50, 50, 150, 150, false}},
        {"edge rectangle keeps the pen", "IN;SP1;PA10,20;EA30,40;", 1, {10, 20, 30, 40, false}},
        {"scaled", "IN;IP0,0,1000,1000;SC0,10,0,10;SP1;PA0,0;PD10,10;", 1,
         {0, 0, 1000, 1000, false}},
        {"unknown instructions skipped", "IN;ZZ1,2;SP1;QQ;PA0,0;PD5,5;XY", 1, {0, 0, 5, 5, false}},
        {"device escapes skipped", "\x1b.(;\x1b.I81;;17:IN;SP1;PD0,0,8,0;", 1, {0, 0, 8, 0, false}},
        {"comment not drawn", "IN;SP1;CO\"PD500,500;\";PA0,0;PD10,0;", 1, {0, 0, 10, 0, false}},
        {"plot size sets P1 and P2", "IN;PS2000,1000;SC0,10,0,10;SP1;PA0,0;PD10,10;", 1,
         {0, 0, 2000, 1000, false}},
        // 10 mm patterns of 400 units, half down and half up.
        {"dashed", "IN;SP1;PA0,0;LT2,10,1;PD1000,0;", 3, {0, 0, 1000, 0, false}},
        {"dash carried to the next vector", "IN;SP1;PA0,0;LT2,10,1;PD300,0,600,0;", 2,
         {0, 0, 600, 0, false}},
        {"adaptive dashes fit the vector", "IN;SP1;PA0,0;LT-2,10,1;PD900,0;", 2,
         {0, 0, 675, 0, false}},
        {"dots at the vector ends", "IN;SP1;PA0,0;LT0;PD100,0,200,0;", 4, {0, 0, 200, 0, false}},
        {"solid again", "IN;SP1;PA0,0;LT2,10,1;LT;PD1000,0;", 1, {0, 0, 1000, 0, false}},
        {"previous type restored", "IN;SP1;PA0,0;LT2,10,1;LT;LT99;PD1000,0;", 3,
         {0, 0, 1000, 0, false}},
        {"dashed rectangle", "IN;SP1;PA0,0;LT2,1,1;EA400,400;", 40, {0, 0, 400, 400, false}},
        // Encoded: pen up to absolute (100, 50), then 20 units right.
        {"encoded polyline", "IN;SP1;PE<=G\xC2" "c\xC0\xE7\xBF;", 1, {100, 50, 120, 50, false}},
        {"encoded seven bit", "IN;SP1;PA0,0;PE7G`_H`_;", 1, {0, 0, 20, 0, false}},
        {"encoded fraction and pen", "IN;PE:\xC1>\xC1<=G\xC2" "c\xC0\xE7\xBF;", 1,
         {50, 25, 60, 25, false}},
        {"pen number out of range", "IN;SP2222222222222222;PD10,10;", 0, {}},
        {"turned a quarter", "IN;RO90;SP1;PA0,0;PD100,0,100,50;", 1, {-50, 0, 0, 100, false}},
        {"turned half", "IN;RO180;SP1;PA0,0;PD100,50;", 1, {-100, -50, 0, 0, false}},
    };
    // Dash traces use 400-unit patterns, half down. A 1000-unit vector gives dashes at 0-200,
    // 400-600 and 800-1000, three paths. Split as 300 and 600, the pattern carries on, giving
    // 0-200 and 400-600. LT-2 stretches 900 units into two 450-unit patterns, so the last dash
    // ends at 675. LT2,1,1 makes 40-unit patterns, and the 1600-unit rectangle edge holds 40
    // dashes.
    for (const Case& c : cases) {
        const HpglPlot plot = ReadHpgl(c.text);
        EXPECT_EQ(plot.paths.size(), c.paths) << c.name;
        EXPECT_EQ(plot.bounds.empty, c.bounds.empty) << c.name;
        // Bounds are compared only when something is drawn, within 0.01 units, because scaling and
        // turning go through floating point.
        if (!c.bounds.empty) {
            EXPECT_NEAR(plot.bounds.minX, c.bounds.minX, 0.01) << c.name;
            EXPECT_NEAR(plot.bounds.minY, c.bounds.minY, 0.01) << c.name;
            EXPECT_NEAR(plot.bounds.maxX, c.bounds.maxX, 0.01) << c.name;
            EXPECT_NEAR(plot.bounds.maxY, c.bounds.maxY, 0.01) << c.name;
        }
    }
}

TEST(HpglReaderTest, ArcsLabelsAndFilledRectangles) {
    // A quarter arc around (0,0) from (100,0): ends at (0,100).
    const HpglPlot arc = ReadHpgl("IN;SP1;PA100,0;PD;AA0,0,90,5;PD0,0;");
    ASSERT_EQ(arc.paths.size(), 1u);
    // AA0,0,90,5 sweeps 90 degrees in 5-degree chords. The start point, 18 chord ends and the
    // final PD0,0 point make 20 points, and points[18] is the arc's end.
    EXPECT_EQ(arc.paths[0].points.size(), 1u + 18 + 1);
    EXPECT_NEAR(arc.paths[0].points[18].x, 0, 1e-6);
    EXPECT_NEAR(arc.paths[0].points[18].y, 100, 1e-6);

    // The label runs up to the \x03 terminator, and parsing then goes on with PD. The label's text
    // reaches past 100 units, where PD10,0 alone would stop at 10.
    const HpglPlot label = ReadHpgl("IN;SP1;PA0,0;LBHELLO\x03PD10,0;");
    ASSERT_EQ(label.labels.size(), 1u);
    EXPECT_EQ(label.labels[0].text, "HELLO");
    EXPECT_GT(label.bounds.maxX, 100) << "the label takes room";

    // RA from the current point yields one path marked filled.
    const HpglPlot filled = ReadHpgl("IN;SP1;PA0,0;RA10,10;");
    ASSERT_EQ(filled.paths.size(), 1u);
    EXPECT_TRUE(filled.paths[0].filled);
}

TEST(HpglReaderTest, PolygonModeFillsAndEdgesItsRings) {
    // A square with a square hole, filled, then edged; nothing is drawn while it is built.
    const HpglPlot plot = ReadHpgl(
        "IN;SP1;PA0,0;PM0;PD100,0,100,100,0,100,0,0;PM1;PU25,25;PD75,25,75,75,25,75;PM2;"
        "FP;EP;PU;FP1;");
    // PM0 and PM1 collect two rings of 5 points each, and PM2 ends the polygon. FP gives one
    // even-odd path holding both rings, with the inner ring starting at points[5]. EP gives one
    // closed outline per ring, and FP1 gives a winding fill: four paths in all.
    ASSERT_EQ(plot.paths.size(), 4u);
    EXPECT_TRUE(plot.paths[0].filled);
    EXPECT_FALSE(plot.paths[0].windingFill);
    EXPECT_EQ(plot.paths[0].rings, (std::vector<uint32_t>{5, 5}));
    EXPECT_EQ(plot.paths[0].points[5].x, 25);
    for (size_t i : {1, 2}) {
        EXPECT_FALSE(plot.paths[i].filled);
        EXPECT_EQ(plot.paths[i].points.size(), 5u) << "closed outline " << i;
    }
    EXPECT_TRUE(plot.paths[3].windingFill);
    EXPECT_NEAR(plot.bounds.maxX, 100, 1e-9);
}

TEST(HpglReaderTest, LabelLinesStartBelowEachOther) {
    // Characters 0.1 cm high: a line feed moves two heights down, a return to the line start.
    const HpglPlot plot = ReadHpgl("IN;SP1;SI0.1,0.1;PA100,500;LBAB\r\nCD\x03PD;");
    ASSERT_EQ(plot.labels.size(), 2u);
    EXPECT_EQ(plot.labels[1].text, "CD");
    // SI0.1 makes characters 0.1 cm, or 40 units, high. The line feed moves two heights, 80 units,
    // from y 500 down to 420, and the return puts x back at 100.
    EXPECT_NEAR(plot.labels[1].at.x, 100, 1e-9);
    EXPECT_NEAR(plot.labels[1].at.y, 500 - 2 * 40, 1e-9);
}

TEST(HpglReaderTest, GarbageAndHugeInputEndQuietly) {
    // 20000 bytes of (i * 7919) mod 256 cover every byte value. The reader need only finish and
    // leave no path with fewer than two points.
    std::string garbage;
    for (int i = 0; i < 20000; ++i)
        garbage.push_back(static_cast<char>((i * 7919) % 256));
    const HpglPlot plot = ReadHpgl(garbage);
    for (const PlotPath& path : plot.paths)
        EXPECT_GE(path.points.size(), 2u);

    EXPECT_TRUE(ReadHpgl("").bounds.empty);
    // A number that overflows and instructions cut short are dropped without drawing anything.
    EXPECT_TRUE(ReadHpgl("IN;SP1;PD1e999,5;CI-;AA;LB").paths.empty());
    // Two full circles in half-degree chords need about 1440 points, far past the limit of 100.
    // The plot is marked truncated and keeps its count within the limit.
    const HpglPlot many = ReadHpgl("IN;SP1;PA0,0;PD;AA0,0,360,0.5;AA0,0,360,0.5;", 100);
    EXPECT_TRUE(many.truncated);
    EXPECT_LE(many.pointCount, 100u);
    // A coordinate of 999999999999 must not push the bounds past 1e8.
    const HpglPlot far = ReadHpgl("IN;SP1;PD999999999999,0;PD5,5;");
    EXPECT_LE(far.bounds.maxX, 1e8);
}

// Reads a sample from the folder given by the build's LUMACARVE_SAMPLES macro. A missing file
// gives an empty string, which the test below fails on.
std::string SampleFile(const char* name) {
    std::ifstream file(std::string(LUMACARVE_SAMPLES) + "/hpgl/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(HpglReaderTest, SamplePlotsHaveTheirSizeAndEveryPart) {
    struct Case {
        const char* file;
        int32_t width, height;  // plotter units
        size_t paths, labels;
    } const cases[] = {
        {"star-and-frame.plt", 4000, 3000, 3, 1},
        {"scaled-shapes.hpgl", 3400, 4200, 5, 0},
        {"grid-with-labels.plt", 3960, 4560, 48, 2},
    };
    for (const Case& c : cases) {
        const std::string text = SampleFile(c.file);
        ASSERT_FALSE(text.empty()) << c.file;
        const HpglPlot plot = ReadHpgl(text);
        int32_t size[2];
        // Width then height in plotter units; the tolerance of 2 allows for rounding.
        PlotSizeInUnits(plot, size);
        EXPECT_NEAR(size[0], c.width, 2) << c.file;
        EXPECT_NEAR(size[1], c.height, 2) << c.file;
        EXPECT_EQ(plot.paths.size(), c.paths) << c.file;
        EXPECT_EQ(plot.labels.size(), c.labels) << c.file;
        EXPECT_FALSE(plot.truncated);
    }
}

TEST(GeometryTest, SizesStepsAndLocateModes) {
    SettingsBlock block = DefaultSettings();
    int32_t pixels[2];
    // At 0.0254 mm per pixel, 300 mm is 11811.02 and 200 mm is 7874.02, both kept as whole pixels.
    MmToPixels(block, 300, 200, pixels);
    EXPECT_EQ(pixels[0], 11811);
    EXPECT_EQ(pixels[1], 7874);
    double mm[2];
    PixelsToMm(block, 1000, 400, true, mm);
    EXPECT_DOUBLE_EQ(mm[0], 25);
    EXPECT_DOUBLE_EQ(mm[1], 10);
    block.pixelSteps[0] = 2;
    // With an X pixel step of 2, 100 pixels span 100 × 2 × 0.0254 = 5.08 mm.
    PixelsToMm(block, 100, 50, false, mm);
    EXPECT_NEAR(mm[0], 5.08, 1e-9);
    EXPECT_NEAR(mm[1], 2.54, 1e-9);

    double ratio[2];
    ScaleFactors(block, ratio);
    EXPECT_EQ(ratio[0], 1);
    EXPECT_EQ(ratio[1], 1);
    // With rotary on, the Y ratio is 50 / 100 = 0.5, and the expected Y step of 0.0508 equals
    // 0.0254 / 0.5.
    block.rotary = 1;
    block.rotaryDiametersMm[0] = 100;  // object twice the calibrated diameter
    block.rotaryDiametersMm[1] = 50;
    ScaleFactors(block, ratio);
    EXPECT_EQ(ratio[1], 0.5);
    EXPECT_NEAR(YStepMm(block), 0.0508, 1e-12);

    // All nine locate-mode indices map to a mode and back unchanged. Indices outside 0 to 8 fall
    // back to mode 0.
    for (int32_t index = 0; index < 9; ++index)
        EXPECT_EQ(IndexForLocateMode(LocateModeForIndex(index)), index);
    EXPECT_EQ(LocateModeForIndex(4), 1) << "the middle entry is the centre";
    EXPECT_EQ(LocateModeForIndex(-1), 0);
    EXPECT_EQ(LocateModeForIndex(9), 0);
}

}  // namespace
