// SVG conversion with the real vector editor (Debian's Inkscape, started from under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/ORVDLG32.h"
#include "engine/ORVIMG32.h"
#include "libs/shared/Win32Handles.h"
#include "tests/libs/ORVDLG32/DialogFixtures.h"

namespace {

using namespace dialogs_test;

// A Wine drive path: Z: maps the Unix root.
constexpr wchar_t kEditor[] = L"Z:\\usr\\bin\\inkscape";

// A global counter, since the callback is a plain function pointer with no context argument.
int responsiveCalls = 0;
void __stdcall CountCall() {
    ++responsiveCalls;
}

class SvgConversion : public testing::Test {
  protected:
    void SetUp() override {
        // Without the editor every test here is skipped, not failed.
        if (!FileExists(kEditor))
            GTEST_SKIP() << "the vector editor is not installed";
    }

    // Converts the file; the buffer holds the result's path afterwards.
    int Convert(const std::wstring& svg, const wchar_t* editor = kEditor) {
        // std::wstring::copy writes no terminator, so one is added by hand.
        svg.copy(buffer_, svg.size());
        buffer_[svg.size()] = L'\0';
        return ConvertSvgToMetafile(editor, buffer_, CountCall);
    }

    wchar_t buffer_[261] = {};
    // The folder name holds spaces, quotes and shell punctuation so that every path handed to the
    // editor is checked to pass as literal text.
    ScratchFolder folder_{L" with $(touch pwned); 'quotes' & more"};
};

TEST_F(SvgConversion, ConvertsADrawingIntoAMetafileOfItsSizeAndColours) {
    const std::wstring svg = folder_.Path(L"drawing `x` -- it's mine.svg");
    ASSERT_TRUE(CopyFileW(SamplePath(L"svg/red-square-blue-ring.svg").c_str(), svg.c_str(), FALSE));
    responsiveCalls = 0;
    ASSERT_EQ(Convert(svg), kSvgConverted);
    const std::wstring metafile(buffer_);
    EXPECT_TRUE(metafile.ends_with(L".emf"));
    EXPECT_EQ(ClassifyImageFile(metafile.c_str()), kImageKindMetafile);
    SIZE size{};
    ASSERT_TRUE(MetafileSizeMm(&size, metafile.c_str()));
    // The editor's metafile frame may exceed the drawing by a pixel of its own.
    EXPECT_NEAR(size.cx, 10000, 200);
    EXPECT_NEAR(size.cy, 5000, 200);
    EXPECT_GT(responsiveCalls, 0) << "the caller's window was kept responsive";

    lumacarve::UniqueBitmap thumb(RenderMetafileThumb(metafile.c_str(), 200, 100, 1));
    ASSERT_TRUE(thumb);
    DIBSECTION section{};
    GetObjectW(thumb.Get(), sizeof section, &section);
    // The thumb's rows are stored bottom-up, so row y of 100 is 99 - y; each pixel is 3 bytes in
    // blue, green, red order.
    const auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const BYTE*>(section.dsBm.bmBits) +
                        (99 - y) * section.dsBm.bmWidthBytes + x * 3;
        return RGB(p[2], p[1], p[0]);
    };
    EXPECT_EQ(pixel(50, 50), RGB(255, 0, 0)) << "the red square";
    EXPECT_EQ(pixel(140, 50), RGB(255, 255, 255)) << "inside the ring";
    int blue = 0;
    // Scans row 50 from x 100 to 179 across the ring and needs at least 4 blue pixels between its
    // two sides.
    for (int x = 100; x < 180; ++x)
        blue += pixel(x, 50) == RGB(0, 0, 255);
    EXPECT_GE(blue, 4) << "the ring's two sides";

    // Nothing in the path was ever run as a command.
    EXPECT_FALSE(FileExists(folder_.Path(L"pwned")));
    // Also checks the working directory, where a command run without a folder would have written.
    EXPECT_FALSE(FileExists(L"pwned"));
}

TEST_F(SvgConversion, ADrawingTheEditorRejectsFailsWithoutAMetafile) {
    const std::wstring svg = folder_.Path(L"not-a-drawing.svg");
    HANDLE file = CreateFileW(svg.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "this is no drawing", 18, &written, nullptr);
    CloseHandle(file);
    // Text that is no SVG at all makes the editor fail, and the buffer still holds the input path.
    EXPECT_EQ(Convert(svg), kSvgConversionFailed);
    EXPECT_EQ(std::wstring(buffer_), svg) << "the buffer keeps the drawing's path";
}

TEST_F(SvgConversion, AMissingEditorOrDrawingIsReported) {
    const std::wstring svg = folder_.Path(L"a.svg");
    CopyFileW(SamplePath(L"svg/red-square-blue-ring.svg").c_str(), svg.c_str(), FALSE);
    // A missing editor file and a missing editor folder are both reported as a missing editor; a
    // missing drawing or a null buffer counts as a failed conversion.
    EXPECT_EQ(Convert(svg, L"C:\\no\\such\\editor.exe"), kSvgEditorMissing);
    EXPECT_EQ(Convert(svg, folder_.Path(L"missing-folder\\inkscape").c_str()), kSvgEditorMissing);
    EXPECT_EQ(Convert(folder_.Path(L"missing.svg")), kSvgConversionFailed);
    EXPECT_EQ(ConvertSvgToMetafile(kEditor, nullptr, nullptr), kSvgConversionFailed);
}

}  // namespace
