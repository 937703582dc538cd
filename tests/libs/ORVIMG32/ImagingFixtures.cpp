/*
 * Helpers the imaging tests share: raw file writing and reading, a metafile of two filled halves
 * written to disk, and direct pixel reads from 24-bit DIB sections. The writers check their steps
 * with gtest ASSERT macros, which return from the helper itself, so the calling test goes on and
 * fails at its own later checks.
 */
#include "tests/libs/ORVIMG32/ImagingFixtures.h"

#include <gtest/gtest.h>

#include "libs/shared/Win32Handles.h"

namespace imaging_test {

// The file is opened with no sharing and CREATE_ALWAYS, so any earlier content is discarded.
void WriteBytes(const std::wstring& path, std::string_view bytes) {
    lumacarve::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(
        WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

std::string ReadBytes(const std::wstring& path) {
    lumacarve::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    // A file that cannot be opened reads as an empty string.
    if (!file)
        return {};
    std::string bytes(GetFileSize(file.Get(), nullptr), '\0');
    DWORD got = 0;
    ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    // A short read shrinks the string to the bytes actually read.
    bytes.resize(got);
    return bytes;
}

void WriteTwoColourMetafile(const std::wstring& path,
                            int widthMm100,
                            int heightMm100,
                            COLORREF left,
                            COLORREF right) {
    const RECT frame{0, 0, widthMm100, heightMm100};
    HDC dc = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
    ASSERT_NE(dc, nullptr);
    // Logical units of a hundredth of a millimetre, so the drawing covers the frame exactly.
    SetMapMode(dc, MM_HIMETRIC);
    // The null pen leaves both halves as pure fills with no outline.
    SelectObject(dc, GetStockObject(NULL_PEN));
    for (const auto& [colour, from, to] :
         {std::tuple{left, 0, widthMm100 / 2}, std::tuple{right, widthMm100 / 2, widthMm100}}) {
        lumacarve::UniqueBrush brush(CreateSolidBrush(colour));
        lumacarve::SelectedObject selected(dc, brush.Get());
        // GDI's Rectangle leaves out the right and bottom edges, so one extra unit on each makes
        // the fill reach the frame's edges.
        Rectangle(dc, from, 0, to + 1, -heightMm100 - 1);
    }
    // The handle is freed at once; the metafile stays on disk at path.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

COLORREF PixelAt(HBITMAP bitmap, int x, int y) {
    DIBSECTION section{};
    // Device bitmaps and DIBs of any other depth give CLR_INVALID.
    if (GetObjectW(bitmap, sizeof section, &section) != sizeof section ||
        section.dsBm.bmBitsPixel != 24)
        return CLR_INVALID;
    // A positive biHeight means a bottom-up DIB, so row y counted from the top is stored at height
    // - 1 - y: for height 4, y = 0 is stored row 3.
    const int row = section.dsBmih.biHeight > 0 ? section.dsBm.bmHeight - 1 - y : y;
    const auto* pixel = static_cast<const std::uint8_t*>(section.dsBm.bmBits) +
                        row * section.dsBm.bmWidthBytes + x * 3;
    // Each 24-bit pixel is stored in blue, green, red order.
    return RGB(pixel[2], pixel[1], pixel[0]);
}

}  // namespace imaging_test
