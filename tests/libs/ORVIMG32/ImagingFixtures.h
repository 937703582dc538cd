// Files and pictures the imaging tests work on.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace imaging_test {

// A sample graphic of the source tree, by its path below samples/.
std::wstring SamplePath(std::wstring_view relative);

// A fresh folder of its own for one test, removed with everything in it when it goes.
class ScratchFolder {
  public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();
    std::wstring Path(std::wstring_view name) const { return path_ + L"\\" + std::wstring(name); }
    const std::wstring& Path() const { return path_; }

  private:
    std::wstring path_;
};

void WriteBytes(const std::wstring& path, std::string_view bytes);
std::string ReadBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);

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
