// Files and pictures the imaging tests work on.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ScratchFiles.h"

namespace imaging_test {

using test_files::FileExists;
using test_files::SamplePath;
using test_files::ScratchFolder;

void WriteBytes(const std::wstring& path, std::string_view bytes);
std::string ReadBytes(const std::wstring& path);

// Writes a metafile whose frame is widthMm100 x heightMm100 hundredths of a millimetre,
// filled by filled rectangles: the left half in left, the right half in right (no outline).
void WriteTwoColourMetafile(const std::wstring& path,
                            int widthMm100,
                            int heightMm100,
                            COLORREF left,
                            COLORREF right);

// The colour of pixel (x, y), counted from the top, of a 24-bit DIB section.
COLORREF PixelAt(HBITMAP bitmap, int x, int y);

}  // namespace imaging_test
