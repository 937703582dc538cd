// The packed graphic: a round trip of every field, and damaged files that load nothing.
#include <windows.h>

#include <array>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/ORVIMG32.h"
#include "libs/ORVIMG32/PackedGraphicFormat.h"
#include "tests/libs/ORVIMG32/ImagingFixtures.h"

namespace {

using namespace imaging_test;
using Layer = std::array<std::uint8_t, 40>;

// Builds a 40-byte layer record: byte 0 output, bytes 4..7 colour, 8..11 mode, 12..15 tenths,
// 24..31 the double, and every other byte zero. The round trip compares whole records byte by
// byte.
Layer MakeLayer(std::uint8_t output, COLORREF colour, int mode, int tenths, double value) {
    Layer layer{};
    layer[0] = output;
    std::memcpy(&layer[4], &colour, 4);
    std::memcpy(&layer[8], &mode, 4);
    std::memcpy(&layer[12], &tenths, 4);
    std::memcpy(&layer[24], &value, 8);
    return layer;
}

class PackedGraphicFiles : public testing::Test {
  protected:
    // Each test gets a fresh 100 x 50 mm two-colour metafile and three layers that differ in every
    // field.
    void SetUp() override {
        WriteTwoColourMetafile(metafile_, 10000, 5000, RGB(255, 0, 0), RGB(0, 0, 255));
        layers_ = {MakeLayer(1, RGB(255, 0, 0), 1, 555, 12.5),
                   MakeLayer(0, RGB(0, 0, 255), 0, 200, 300.0),
                   MakeLayer(1, RGB(0, 0, 0), 0, 999, 0.25)};
    }
    // The options value 3 sets both bits: bit 0 gives mirror and bit 1 keeps proportions, as the
    // next test checks.
    bool Save(const std::wstring& target) {
        // 100 mm x 50 mm, mirror and keep proportions, a quarter turn, step 3, gap 0.25 mm.
        return WritePackedGraphic(target.c_str(), metafile_.c_str(), 1000000, 500000, 3, 1, 3, 2500,
                                  static_cast<int>(layers_.size()), layers_.data());
    }

    ScratchFolder folder_;
    // folder_ is declared first, so it is built before this initializer calls its Path.
    std::wstring metafile_ = folder_.Path(L"drawing.emf");
    std::vector<Layer> layers_;
};

TEST_F(PackedGraphicFiles, RoundTripRestoresEveryFieldAndTheMetafile) {
    const std::wstring packed = folder_.Path(L"job.lmc");
    ASSERT_TRUE(Save(packed));
    // With every output null the call only reports the layer count.
    ASSERT_EQ(ReadPackedGraphic(nullptr, packed.c_str(), nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr),
              3);

    const std::wstring extracted = folder_.Path(L"job.lmc.EMF");
    SIZE size{};
    // Sentinel values show any output the reader fails to fill.
    BYTE mirror = 7, proportions = 7;
    int orientation = -1, step = -1, gap = -1;
    std::vector<Layer> loaded(3);
    ASSERT_EQ(ReadPackedGraphic(extracted.c_str(), packed.c_str(), &size, &mirror, &proportions,
                                &orientation, &step, &gap, loaded.data()),
              3);
    EXPECT_EQ(size.cx, 1000000);
    EXPECT_EQ(size.cy, 500000);
    EXPECT_EQ(mirror, 1);
    EXPECT_EQ(proportions, 1);
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(gap, 2500);
    EXPECT_EQ(loaded, layers_);
    // The extracted metafile must be byte for byte the source metafile.
    EXPECT_EQ(ReadBytes(extracted), ReadBytes(metafile_));
    SIZE metafileSize{};
    EXPECT_TRUE(MetafileSizeMm(&metafileSize, extracted.c_str()));
    // 10000 hundredths of a millimetre is the metafile's own 100 mm frame, not the 1000000 stored
    // in the packed header.
    EXPECT_EQ(metafileSize.cx, 10000);
}

TEST_F(PackedGraphicFiles, OptionBitsMapToTheirOwnBytes) {
    const std::wstring packed = folder_.Path(L"job.lmc");
    ASSERT_TRUE(
        WritePackedGraphic(packed.c_str(), metafile_.c_str(), 1, 1, 2, 0, 1, 0, 1, layers_.data()));
    BYTE mirror = 7, proportions = 7;
    ASSERT_EQ(ReadPackedGraphic(nullptr, packed.c_str(), nullptr, &mirror, &proportions, nullptr,
                                nullptr, nullptr, nullptr),
              1);
    EXPECT_EQ(mirror, 0);
    EXPECT_EQ(proportions, 1);
}

TEST_F(PackedGraphicFiles, DamagedTruncatedForeignOrLyingFilesLoadNothingAndWriteNothing) {
    const std::wstring good = folder_.Path(L"good.lmc");
    ASSERT_TRUE(Save(good));
    const std::string bytes = ReadBytes(good);

    std::string flipped = bytes;
    // One bit flipped in the middle of the file.
    flipped[bytes.size() / 2] ^= 0x10;
    std::string wrongVersion = bytes;
    // Byte 4 is changed to 9.
    wrongVersion[4] = 9;
    // A lying layer count with a checksum that matches the lie.
    auto graphic = *lumacarve::imaging::DecodePackedGraphic(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    std::string lying = lumacarve::imaging::EncodePackedGraphic(graphic);
    // Byte 32 now claims 4 layers where 3 are stored.
    lying[32] = 4;
    // The CRC of every byte before the last four replaces the old trailing four bytes, so the
    // checksum passes and the count mismatch alone must be caught.
    lying.resize(lying.size() - 4);
    const std::uint32_t crc = lumacarve::imaging::Crc32(
        {reinterpret_cast<const std::uint8_t*>(lying.data()), lying.size()});
    lying.append(reinterpret_cast<const char*>(&crc), 4);
    // A well-formed file around bytes that are no metafile.
    graphic.metafile.assign(200, 'x');
    const std::string notMetafile = lumacarve::imaging::EncodePackedGraphic(graphic);
    // A file with no metafile and no layers is still encoded in proper form.
    graphic.metafile.clear();
    graphic.layers.clear();
    const std::string noLayers = lumacarve::imaging::EncodePackedGraphic(graphic);

    const struct {
        const wchar_t* name;
        std::string content;
    } cases[] = {
        {L"flipped.lmc", flipped},
        {L"truncated.lmc", bytes.substr(0, bytes.size() - 9)},
        {L"header-only.lmc", bytes.substr(0, 40)},
        {L"empty.lmc", ""},
        {L"version.lmc", wrongVersion},
        {L"lying.lmc", lying},
        {L"not-metafile.lmc", notMetafile},
        {L"no-layers.lmc", noLayers},
        {L"foreign.lmc", ReadBytes(SamplePath(L"raster/red-blue.png"))},
    };
    for (const auto& c : cases) {
        const std::wstring packed = folder_.Path(c.name);
        WriteBytes(packed, c.content);
        // Each case extracts to its own path, so a file left behind by one case cannot pass
        // another's check.
        const std::wstring extracted = packed + L".EMF";
        SIZE size{-1, -1};
        int gap = -1;
        Layer untouched{};
        untouched.fill(0xAB);
        // Eight sentinel layers are more than any case claims, so a partial write would show in
        // loaded[0].
        std::vector<Layer> loaded(8, untouched);
        EXPECT_EQ(ReadPackedGraphic(nullptr, packed.c_str(), nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr),
                  0)
            << static_cast<const void*>(c.name);
        EXPECT_EQ(ReadPackedGraphic(extracted.c_str(), packed.c_str(), &size, nullptr, nullptr,
                                    nullptr, nullptr, &gap, loaded.data()),
                  0);
        EXPECT_FALSE(FileExists(extracted));
        EXPECT_EQ(size.cx, -1);
        EXPECT_EQ(gap, -1);
        EXPECT_EQ(loaded[0], untouched);
    }
}

TEST_F(PackedGraphicFiles, AFailedSaveKeepsThePreviousFile) {
    const std::wstring packed = folder_.Path(L"job.lmc");
    ASSERT_TRUE(Save(packed));
    const std::string before = ReadBytes(packed);
    WriteBytes(folder_.Path(L"not.emf"), "no metafile here");
    // A missing source and a source that is no metafile must both fail.
    for (const std::wstring& source : {folder_.Path(L"missing.emf"), folder_.Path(L"not.emf")})
        EXPECT_FALSE(WritePackedGraphic(packed.c_str(), source.c_str(), 1, 1, 0, 0, 1, 0, 1,
                                        layers_.data()));
    // A layer count of -1 must fail.
    EXPECT_FALSE(WritePackedGraphic(packed.c_str(), metafile_.c_str(), 1, 1, 0, 0, 1, 0, -1,
                                    layers_.data()));
    // A target inside a folder that does not exist must fail.
    EXPECT_FALSE(WritePackedGraphic(folder_.Path(L"no-folder\\job.lmc").c_str(), metafile_.c_str(),
                                    1, 1, 0, 0, 1, 0, 1, layers_.data()));
    // After all four failures the earlier good file must be unchanged.
    EXPECT_EQ(ReadBytes(packed), before);
    WIN32_FIND_DATAW found;
    // No file matching *.tmp* may remain in the folder after the failed saves.
    HANDLE search = FindFirstFileW(folder_.Path(L"*.tmp*").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "no temporary file left behind";
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
}

}  // namespace
