/*
 * Decides what kind of picture file a head of bytes holds, trusting the content before the name.
 * ClassifyFileHead trims the head to kClassifyHeadBytes, then tries content checks in a fixed
 * order: metafile header, packed graphic magic, raster signatures, SVG root element, HPGL
 * instructions. Formats recognised as foreign give Unknown whatever the name. Only when nothing
 * matches does KindOfExtension decide, case-insensitively and with or without a leading dot.
 */
#include "libs/ORVIMG32/FileClassifier.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "libs/ORVIMG32/PackedGraphicFormat.h"

namespace lumacarve::imaging {
namespace {

using Bytes = std::span<const std::uint8_t>;

bool StartsWith(Bytes head, std::string_view prefix) {
    return head.size() >= prefix.size() &&
           std::memcmp(head.data(), prefix.data(), prefix.size()) == 0;
}

std::uint32_t ReadLe32(Bytes head, std::size_t offset) {
    // The byte at offset is the lowest, and the top byte is cast first so that shifting it by 24
    // stays unsigned. Callers make sure the head is long enough.
    return head[offset] | head[offset + 1] << 8 | head[offset + 2] << 16 |
           static_cast<std::uint32_t>(head[offset + 3]) << 24;
}

bool IsEnhancedMetafile(Bytes head) {
    constexpr std::uint32_t kHeaderRecord = 1;
    constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
    // The head and the header record's own size must both reach 88 bytes, and the record at offset
    // 0 must be of type 1.
    return head.size() >= 88 && ReadLe32(head, 0) == kHeaderRecord &&
           ReadLe32(head, 40) == kSignature && ReadLe32(head, 4) >= 88;
}

bool IsBitmapFile(Bytes head) {
    if (head.size() < 18 || !StartsWith(head, "BM"))
        return false;
    // The info header's own size tells a real bitmap from text that starts with "BM".
    const std::uint32_t infoSize = ReadLe32(head, 14);
    return infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 ||
           infoSize == 108 || infoSize == 124;
}

bool IsIconFile(Bytes head) {
    // 22 bytes hold the 6-byte directory and one 16-byte entry. The image count in bytes 4 and 5
    // must be above zero, and byte 9 of the entry must be zero.
    return head.size() >= 22 && head[0] == 0 && head[1] == 0 && head[2] == 1 && head[3] == 0 &&
           (head[4] | head[5] << 8) > 0 && head[9] == 0;
}

bool IsRasterPicture(Bytes head) {
    return StartsWith(head, "\x89PNG\r\n\x1A\n") || StartsWith(head, "\xFF\xD8\xFF") ||
           StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a") ||
           StartsWith(head, std::string_view("II*\0", 4)) ||
           StartsWith(head, std::string_view("MM\0*", 4)) || IsBitmapFile(head) || IsIconFile(head);
}

std::string_view AsText(Bytes head) {
    std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    // A UTF-8 byte-order mark is dropped so that the text checks see the first real character.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void SkipSpace(std::string_view& text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
}

// Skips "<?...?>", "<!--...-->" and "<!DOCTYPE ...>" before the root element; false when the
// head ends inside one of them.
bool SkipProlog(std::string_view& text) {
    for (;;) {
        SkipSpace(text);
        std::string_view end;
        if (text.starts_with("<?"))
            end = "?>";
        else if (text.starts_with("<!--"))
            end = "-->";
        else if (text.starts_with("<!"))
            end = ">";
        else
            return true;
        // The search starts at 2 so that an opening "<?" cannot be taken as its own "?>". A
        // construct not closed within the head means the root is out of reach. For example, "<?xml
        // version='1.0'?>\n<svg ..." leaves "<svg ...".
        const std::size_t close = text.find(end, 2);
        if (close == std::string_view::npos)
            return false;
        text.remove_prefix(close + end.size());
    }
}

bool IsSvgDrawing(Bytes head) {
    std::string_view text = AsText(head);
    if (!SkipProlog(text) || !text.starts_with("<"))
        return false;
    text.remove_prefix(1);
    if (text.starts_with("svg:"))
        text.remove_prefix(4);
    // Accepts <svg and <svg:svg when followed by space, > or /, so <svgfoo is refused.
    return text.size() > 3 && text.starts_with("svg") &&
           (IsSpace(text[3]) || text[3] == '>' || text[3] == '/');
}

bool IsHpglMnemonic(char a, char b) {
    static constexpr std::array<std::string_view, 40> kMnemonics = {
        "IN", "DF", "PU", "PD", "PA", "PR", "SP", "IP", "SC", "LT", "VS", "PW", "WU", "CI",
        "AA", "AR", "EA", "ER", "RA", "RR", "EW", "WG", "EP", "FP", "FT", "PM", "LB", "DI",
        "DR", "SI", "SR", "SS", "SA", "CS", "CA", "BP", "PS", "RO", "IW", "PE"};
    // Clearing bit 0x20 upper-cases ASCII letters, so "in" matches IN. Digits become values no
    // mnemonic has.
    const char upper[2] = {static_cast<char>(a & ~0x20), static_cast<char>(b & ~0x20)};
    return std::find(kMnemonics.begin(), kMnemonics.end(), std::string_view(upper, 2)) !=
           kMnemonics.end();
}

bool IsHpglParameter(char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-' || c == '+' || c == ' ';
}

// Plot files start with instructions such as "IN;SP1;PU0,0;", often after a PCL escape that
// switches the printer to HPGL.
bool IsHpglPlot(Bytes head) {
    std::string_view text = AsText(head);
    SkipSpace(text);
    while (text.starts_with("\x1B")) {
        // A PCL escape ends at its first upper-case letter, so ESC %0B is skipped up to and
        // including the B.
        const std::size_t end = text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1);
        if (end == std::string_view::npos)
            return false;
        text.remove_prefix(end + 1);
        SkipSpace(text);
    }
    int instructions = 0;
    // Three valid instructions in a row are enough, and a head that ends after one or two also
    // passes. "IN;SP1;PU0,0;" reads IN, SP with 1, then PU and is a plot; "Hello" fails at once,
    // since HE is no mnemonic.
    while (instructions < 3) {
        SkipSpace(text);
        if (text.empty())
            return instructions > 0;
        if (text.size() < 2 || !IsHpglMnemonic(text[0], text[1]))
            return false;
        const bool label = (text[0] & ~0x20) == 'L' && (text[1] & ~0x20) == 'B';
        text.remove_prefix(2);
        ++instructions;
        // The text after LB may hold anything, so checking stops there with the plot accepted.
        if (label)
            return true;  // free text follows
        while (!text.empty() && IsHpglParameter(text.front()))
            text.remove_prefix(1);
        // The separator is optional, so "PU0,0PD" reads as two instructions.
        if (!text.empty() && (text.front() == ';' || text.front() == '\r' || text.front() == '\n'))
            text.remove_prefix(1);
    }
    return true;
}

// Formats the program does not open: their content speaks, whatever the name says.
bool IsForeignFormat(Bytes head) {
    // Content that matches here gives Unknown even when the extension names a kind the program
    // opens.
    return StartsWith(head, "\xD7\xCD\xC6\x9A") || StartsWith(head, "%PDF") ||
           StartsWith(head, "PK\x03\x04") || StartsWith(head, "\x1F\x8B");
}

std::wstring LowerExtension(std::wstring_view extension) {
    // Only ASCII letters are lowered, and ".PNG" and "png" both give "png".
    if (extension.starts_with(L'.'))
        extension.remove_prefix(1);
    std::wstring lower(extension);
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return lower;
}

}  // namespace

FileKind KindOfExtension(std::wstring_view extension) {
    const std::wstring lower = LowerExtension(extension);
    static constexpr std::array<std::wstring_view, 12> kRaster = {
        L"bmp",  L"dib", L"png", L"jpg",  L"jpeg", L"jpe",
        L"jfif", L"gif", L"tif", L"tiff", L"ico",  L"rle"};
    if (std::find(kRaster.begin(), kRaster.end(), lower) != kRaster.end())
        return FileKind::Raster;
    if (lower == L"emf")
        return FileKind::Metafile;
    if (lower == L"plt" || lower == L"hpgl" || lower == L"hgl" || lower == L"hpg")
        return FileKind::Hpgl;
    if (lower == L"svg")
        return FileKind::Svg;
    if (lower == L"lmc")
        return FileKind::Packed;
    return FileKind::Unknown;
}

FileKind ClassifyFileHead(Bytes head, std::wstring_view extension) {
    // Trimming makes the result independent of anything the caller read beyond kClassifyHeadBytes.
    if (head.size() > kClassifyHeadBytes)
        head = head.first(kClassifyHeadBytes);
    if (IsEnhancedMetafile(head))
        return FileKind::Metafile;
    if (HasPackedGraphicMagic(head))
        return FileKind::Packed;
    // Raster signatures are tried before the text checks, so a file matching one is never read as
    // SVG or HPGL.
    if (IsRasterPicture(head))
        return FileKind::Raster;
    if (IsSvgDrawing(head))
        return FileKind::Svg;
    if (IsHpglPlot(head))
        return FileKind::Hpgl;
    if (IsForeignFormat(head))
        return FileKind::Unknown;
    // For example, plain text named drawing.svg with no svg root falls through to here and is
    // still Svg by name.
    return KindOfExtension(extension);
}

}  // namespace lumacarve::imaging
