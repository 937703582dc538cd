/*
 * Lays pictures out on a white off-screen GDI bitmap in left-to-right rows that wrap at the right
 * margin, and writes the used top part to a PNG through GDI+. The constructor creates the memory
 * DC, the bitmap and the label font, and puts the cursor (x_, y_) at the top-left margin. Heading,
 * Cell and NewRow move that cursor, and rowHeight_ holds the tallest cell of the current row until
 * NewRow adds it to y_. Callers draw into dc() inside the rectangles Cell returns. Save closes the
 * open row first so that the crop covers the last row.
 */
#include "ContactSheet.h"

#include <gdiplus.h>

#include <algorithm>

namespace {

// Finds the CLSID of the PNG encoder by scanning GDI+'s encoder list, and returns false when the
// list is empty or has no image/png entry. The std::string serves only as a raw byte buffer: the
// size call reports the bytes of the ImageCodecInfo array plus the strings it points into, so
// sizing by count alone would be too small.
bool PngEncoder(CLSID* clsid) {
    UINT count = 0;
    UINT bytes = 0;
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    if (!bytes)
        return false;
    std::string buffer(bytes, '\0');
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, bytes, encoders);
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(encoders[i].MimeType) == L"image/png") {
            *clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

ContactSheet::ContactSheet(int width, int height, int dpi)
    : width_(width), height_(height), margin_(MulDiv(12, dpi, 96)), label_(MulDiv(14, dpi, 96)) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    // The original bitmap is kept so the destructor and Save can deselect bitmap_ before it is
    // deleted or handed to GDI+.
    oldBitmap_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    font_ = CreateFontW(-MulDiv(11, dpi, 96), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                        0, L"Tahoma");
    x_ = margin_;
    y_ = margin_;
}

ContactSheet::~ContactSheet() {
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteObject(font_);
    DeleteDC(dc_);
}

void ContactSheet::NewRow() {
    // Only a row that holds something moves y_ down, so repeated NewRow calls, or a Heading right
    // after one, add no empty space.
    if (rowHeight_ > 0)
        y_ += rowHeight_ + margin_;
    x_ = margin_;
    rowHeight_ = 0;
}

void ContactSheet::Heading(const std::wstring& text) {
    NewRow();
    HGDIOBJ old = SelectObject(dc_, font_);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(90, 90, 90));
    TextOutW(dc_, margin_, y_, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc_, old);
    // Moves below the text. rowHeight_ is 0 after NewRow, so the next Cell starts on this line
    // rather than another margin lower.
    y_ += label_ + 4;
}

RECT ContactSheet::Cell(int width, int height, const std::wstring& label) {
    // A cell wider than the whole sheet still lands at the left margin and runs past the right
    // edge, because wrapping only resets x_.
    if (x_ + width > width_ - margin_)
        NewRow();
    RECT cell{x_, y_, x_ + width, y_ + height};
    if (!label.empty()) {
        HGDIOBJ old = SelectObject(dc_, font_);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(120, 120, 120));
        // The label box is 6 px wider than the cell on each side and sits 2 px below it.
        RECT text{x_ - 6, y_ + height + 2, x_ + width + 6, y_ + height + 2 + label_};
        DrawTextW(dc_, label.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc_, old);
    }
    x_ += width + margin_;
    // The row grows by the label height plus its 2 px gap only for labelled cells.
    rowHeight_ = std::max(rowHeight_, height + (label.empty() ? 0 : label_ + 2));
    return cell;
}

bool ContactSheet::Save(const std::wstring& path) {
    // Closing the open row makes y_ include its height. The crop keeps y_ plus one bottom margin,
    // capped at the sheet height.
    NewRow();
    const int used = std::min(height_, y_ + margin_);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return false;
    bool saved = false;
    {
        // GDI+ reads the HBITMAP while it is not selected into dc_. The inner scope destroys both
        // GDI+ bitmaps before GdiplusShutdown, and the bitmap is selected again so drawing can go
        // on after a save.
        SelectObject(dc_, oldBitmap_);
        Gdiplus::Bitmap whole(bitmap_, nullptr);
        CLSID png;
        if (PngEncoder(&png)) {
            Gdiplus::Bitmap* part = whole.Clone(0, 0, width_, used, PixelFormat24bppRGB);
            saved = part && part->Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
            delete part;
        }
        oldBitmap_ = SelectObject(dc_, bitmap_);
    }
    Gdiplus::GdiplusShutdown(token);
    return saved;
}

// Strips the last three backslash components from the program's path: for a\b\c\t.exe it removes
// the file name, then c, then b, giving a. A path without backslashes comes back unchanged,
// because find_last_of then returns npos and substr keeps everything.
std::wstring BuildFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    for (int level = 0; level < 3; ++level)
        folder = folder.substr(0, folder.find_last_of(L'\\'));
    return folder;
}
