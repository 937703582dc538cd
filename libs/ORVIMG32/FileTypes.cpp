// Which kind a file is, and the open dialog's filter for the kinds the program opens.
#include "engine/ORVIMG32.h"

#include <algorithm>
#include <string>
#include <vector>

#include "libs/ORVIMG32/FileBytes.h"
#include "libs/ORVIMG32/FileClassifier.h"

namespace {

using lumacarve::imaging::FileKind;

// ClassifyImageFile returns a FileKind cast to int as an exported kind code, so each enumerator
// must equal its code; this check stops the build if the two lists disagree.
static_assert(static_cast<int>(FileKind::Unknown) == kImageKindUnknown &&
              static_cast<int>(FileKind::Raster) == kImageKindRaster &&
              static_cast<int>(FileKind::Packed) == kImageKindPacked &&
              static_cast<int>(FileKind::Hpgl) == kImageKindHpgl &&
              static_cast<int>(FileKind::Metafile) == kImageKindMetafile &&
              static_cast<int>(FileKind::Svg) == kImageKindSvg);

struct FilterEntry {
    int bit;
    const wchar_t* text;
    const wchar_t* patterns;
};

// Filter lines appear in this order; FilterFor keeps an entry only when its bit is set in the
// caller's mask.
constexpr FilterEntry kFilterEntries[] = {
    {kFormatEmf, L"Enhanced Metafile (*.emf)", L"*.emf"},
    {kFormatPacked, L"Lumacarve packed Graphic (*.lmc)", L"*.lmc"},
    {kFormatSvg, L"SVG Drawing (*.svg)", L"*.svg"},
    {kFormatHpgl, L"HPGL Plot File (*.plt;*.hpgl)", L"*.plt;*.hpgl;*.hgl;*.hpg"},
    {kFormatBmp, L"Bitmap (*.bmp)", L"*.bmp;*.dib"},
    {kFormatJpeg, L"JPEG Picture (*.jpg;*.jpeg)", L"*.jpg;*.jpeg;*.jpe;*.jfif"},
    {kFormatPng, L"PNG Picture (*.png)", L"*.png"},
    {kFormatGif, L"GIF Picture (*.gif)", L"*.gif"},
    {kFormatTiff, L"TIFF Picture (*.tif;*.tiff)", L"*.tif;*.tiff"},
    {kFormatIcon, L"Icon (*.ico)", L"*.ico"},
};

// The caller's buffer size in wide characters, the terminating null included.
constexpr std::size_t kFilterBufferChars = 1026;

std::wstring FilterFor(int kindMask) {
    std::wstring all;
    std::wstring each;
    for (const FilterEntry& entry : kFilterEntries) {
        if (!(kindMask & entry.bit))
            continue;
        if (!all.empty())
            all += L';';
        all += entry.patterns;
        each += L'|';
        each += entry.text;
        each += L'|';
        each += entry.patterns;
    }
    // A mask that selects no entry leaves only the all-files pair.
    if (all.empty())
        return L"All Files (*.*)|*.*";
    // Example: a mask with just kFormatPng and kFormatGif gives All supported|*.png;*.gif|PNG
    // Picture (*.png)|*.png|GIF Picture (*.gif)|*.gif|All Files (*.*)|*.*; each already begins
    // with a bar, so it joins straight onto all.
    return L"All supported|" + all + each + L"|All Files (*.*)|*.*";
}

}  // namespace

int __stdcall ClassifyImageFile(const wchar_t* path) {
    try {
        std::vector<std::uint8_t> head;
        // An unreadable file is Unknown without consulting the extension.
        if (!lumacarve::imaging::ReadFileHead(path, lumacarve::imaging::kClassifyHeadBytes, head))
            return kImageKindUnknown;
        const std::wstring_view name(path);
        // The last dot, slash, backslash or colon decides, and only a dot there yields an
        // extension: C:\pics.old\plot has none, while C:\x\a.PLT gives .PLT.
        const std::size_t dot = name.find_last_of(L".\\/:");
        const std::wstring_view extension =
            dot != std::wstring_view::npos && name[dot] == L'.' ? name.substr(dot) : L"";
        return static_cast<int>(lumacarve::imaging::ClassifyFileHead(head, extension));
    } catch (...) {
        return kImageKindUnknown;
    }
}

int __stdcall ImageFilterText(int kindMask, wchar_t* buffer) {
    if (!buffer)
        return 0;
    try {
        std::wstring filter = FilterFor(kindMask);
        // Every entry together stays far below the buffer; the cut only guards the buffer.
        filter.resize(std::min(filter.size(), kFilterBufferChars - 1));
        filter.copy(buffer, filter.size());
        // The result is at most 1025 characters, so at worst this null lands in the buffer's last
        // slot.
        buffer[filter.size()] = L'\0';
        return static_cast<int>(filter.size());
    } catch (...) {
        // On failure the caller still gets an empty, terminated string.
        buffer[0] = L'\0';
        return 0;
    }
}
