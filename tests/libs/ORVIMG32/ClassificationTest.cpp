// File kinds judged by content first, the name only as a fallback; the open dialog filter.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/ORVIMG32.h"
#include "tests/libs/ORVIMG32/ImagingFixtures.h"

namespace {

using namespace imaging_test;

TEST(Classification, SampleFilesByTheirContent) {
    const struct {
        const wchar_t* sample;
        int kind;
    } cases[] = {
        {L"raster/red-blue.png", kImageKindRaster},
        {L"raster/red-blue.bmp", kImageKindRaster},
        {L"raster/red-blue.gif", kImageKindRaster},
        {L"raster/red-blue.tif", kImageKindRaster},
        {L"raster/red.jpg", kImageKindRaster},
        {L"raster/green.ico", kImageKindRaster},
        {L"svg/red-square-blue-ring.svg", kImageKindSvg},
        {L"metafile/red-square-blue-ring.emf", kImageKindMetafile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyImageFile(SamplePath(c.sample).c_str()), c.kind)
            << static_cast<const void*>(c.sample);
}

// Each case is written under its own name into a fresh scratch folder and then classified, so the
// name and the bytes can disagree. A PNG signature beats an .emf name. Plotter commands count in
// any letter case, even after a leading escape sequence. SVG is found after a byte-order mark, XML
// declaration, comment and doctype, or with a namespace prefix. Empty or unrecognised content
// falls back to the extension: .png, .emf, .plt and .lmc decide, while .txt, .xyz and no extension
// do not.
TEST(Classification, ContentWinsOverTheNameAndTheNameDecidesOnlyWhenContentIsSilent) {
    ScratchFolder folder;
    // The real PNG bytes are read once and reused below under the misleading name picture.emf.
    const std::string png = ReadBytes(SamplePath(L"raster/red-blue.png"));
    const struct {
        const wchar_t* name;
        std::string bytes;
        int kind;
    } cases[] = {
        {L"picture.emf", png, kImageKindRaster},
        {L"plot.txt", "IN;SP1;PU0,0;PD1000,0,1000,1000;", kImageKindHpgl},
        {L"plot.dat", "\x1B%-1BIN;PA;SP1;PU10,10;", kImageKindHpgl},
        {L"plot2.dat", "in;sp1;pu0,0;lbHello\x03", kImageKindHpgl},
        {L"drawing.xml",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<!DOCTYPE svg>\n<svg "
         "width=\"1\"/>",
         kImageKindSvg},
        {L"prefixed.xml", "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"/>", kImageKindSvg},
        {L"empty.png", "", kImageKindRaster},
        {L"empty.xyz", "", kImageKindUnknown},
        {L"bogus.emf", "not a metafile at all", kImageKindMetafile},
        {L"notes.txt", "Some notes, not a drawing.", kImageKindUnknown},
        {L"page.xml", "<html><svg/></html>", kImageKindUnknown},
        {L"letters.plt", "INVOICE 2024", kImageKindHpgl},
        {L"old.emf", "\xD7\xCD\xC6\x9A\0\0\0\0\0\0\0\0", kImageKindUnknown},
        {L"archive.svg", "PK\x03\x04 zipped", kImageKindUnknown},
        {L"text-bm.lmc", "BMW cars", kImageKindPacked},
        {L"noextension", "hello", kImageKindUnknown},
    };
    // Some content overrules even a matching name: old.emf and archive.svg stay unknown. Text that
    // only begins with BM is not taken for a bitmap, so the .lmc name decides for text-bm.lmc.
    for (const auto& c : cases) {
        const std::wstring path = folder.Path(c.name);
        // WriteBytes creates the file or truncates an existing one, so each case starts from
        // exactly these bytes.
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ClassifyImageFile(path.c_str()), c.kind) << static_cast<const void*>(c.name);
    }
}

// Both files get the neutral .bin extension, so only their content can give the expected kind.
TEST(Classification, MetafilesAndPackedGraphicsOfOurOwnMaking) {
    ScratchFolder folder;
    const std::wstring emf = folder.Path(L"drawing.bin");
    WriteTwoColourMetafile(emf, 1000, 500, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(ClassifyImageFile(emf.c_str()), kImageKindMetafile);
    const std::wstring packed = folder.Path(L"packed.bin");
    // One 40-byte layer record with its first byte set to 1 and every other byte zero.
    const char layer[40] = {1};
    // The metafile is wrapped with size 100000 x 50000, option bits 0, orientation 0, step 1, gap
    // 0 and one layer.
    ASSERT_TRUE(
        WritePackedGraphic(packed.c_str(), emf.c_str(), 100000, 50000, 0, 0, 1, 0, 1, layer));
    EXPECT_EQ(ClassifyImageFile(packed.c_str()), kImageKindPacked);
}

// A missing file, an empty path and a null pointer must all classify as unknown rather than fail.
TEST(Classification, MissingOrUnnamedFilesAreUnknown) {
    ScratchFolder folder;
    EXPECT_EQ(ClassifyImageFile(folder.Path(L"missing.png").c_str()), kImageKindUnknown);
    EXPECT_EQ(ClassifyImageFile(L""), kImageKindUnknown);
    EXPECT_EQ(ClassifyImageFile(nullptr), kImageKindUnknown);
    EXPECT_EQ(ClassifyImageFile(folder.Path().c_str()), kImageKindUnknown);
}

TEST(OpenDialogFilter, AllSupportedFirstThenOneEntryPerFormat) {
    // 1026 wide characters leave room for a 1025-character filter and its terminator, the limit
    // checked below.
    wchar_t buffer[1026];
    // The test expects this format mask to put all ten patterns checked below into the All
    // supported list.
    const int length = ImageFilterText(11772, buffer);
    const std::wstring filter(buffer);
    // The returned length must equal the length of the text up to its terminator.
    ASSERT_EQ(length, static_cast<int>(filter.size()));
    ASSERT_LE(length, 1025);
    // rfind with start position 0 matches only at the very beginning, which makes it a starts-with
    // test.
    EXPECT_EQ(filter.rfind(L"All supported|", 0), 0u);
    // 14 is the length of "All supported|", so this takes the pattern list up to the next bar; for
    // the second filter below that gives "*.emf;*.png".
    const std::wstring all = filter.substr(14, filter.find(L'|', 14) - 14);
    for (const wchar_t* pattern : {L"*.emf", L"*.lmc", L"*.svg", L"*.plt", L"*.bmp", L"*.jpg",
                                   L"*.png", L"*.gif", L"*.tif", L"*.ico"})
        EXPECT_NE(all.find(pattern), std::wstring::npos) << static_cast<const void*>(pattern);
    // Entries are text|pattern pairs joined by bars, so n pairs hold 2n - 1 bars; the filter
    // checked next has 4 pairs and 7 bars.
    EXPECT_EQ(std::count(filter.begin(), filter.end(), L'|') % 2, 1) << "text|pattern pairs";
    EXPECT_TRUE(filter.ends_with(L"|All Files (*.*)|*.*"));

    // The expected text lists the emf entry before the png entry, each as "Name (*.ext)|*.ext",
    // followed by the catch-all entry.
    ImageFilterText(kFormatPng | kFormatEmf, buffer);
    EXPECT_STREQ(buffer,
                 L"All supported|*.emf;*.png|Enhanced Metafile (*.emf)|*.emf|PNG Picture "
                 L"(*.png)|*.png|All Files (*.*)|*.*");
    // An empty mask gives no All supported entry at all, only the catch-all pair.
    ImageFilterText(0, buffer);
    EXPECT_STREQ(buffer, L"All Files (*.*)|*.*");
}

}  // namespace
