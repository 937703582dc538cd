// Drawing steps the work area and the main window's background call directly. The pen and
// brush helpers select the DC's own pen and brush, so nothing is created that could leak.
#include <algorithm>

#include "Paint.h"
#include "engine/VADEVA32.h"

using namespace vadeva;

void __stdcall UseSolidPen(HDC dc, COLORREF color) {
    SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, color);
}

void __stdcall UseSolidBrush(HDC dc, COLORREF color) {
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc, color);
}

void __stdcall UsePenAndBrush(HDC dc, COLORREF color) {
    UseSolidPen(dc, color);
    UseSolidBrush(dc, color);
}

void __stdcall DrawRectangle(HDC dc, int left, int top, int right, int bottom) {
    Rectangle(dc, left, top, right, bottom);
}

void __stdcall FillRectColor(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    if (dc)
        FillSolid(dc, MakeRect(left, top, right, bottom), color);
}

void __stdcall DrawLineSegment(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void __stdcall DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y, DWORD rasterOperation) {
    BITMAP info{};
    if (!dc || !bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return;
    lumacarve::UniqueMemoryDC source(CreateCompatibleDC(dc));
    if (!source)
        return;
    lumacarve::SelectedObject selected(source.Get(), bitmap);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.Get(), 0, 0, rasterOperation);
}

void __stdcall DrawGuideLines(HDC dc, int hLeft, int hTop, int hRight, int /*hBottom*/, int vLeft,
                              int vTop, int /*vRight*/, int vBottom, COLORREF color) {
    if (!dc)
        return;
    // Dashes of two pixels, filled rather than stroked so every pixel lands where meant.
    const int dash = Px(3);
    for (int x = hLeft; x < hRight; x += dash * 2)
        HorizontalLine(dc, x, std::min(x + dash, hRight), hTop, color);
    const int from = std::min(vTop, vBottom);
    const int to = std::max(vTop, vBottom);
    for (int y = from; y < to; y += dash * 2)
        VerticalLine(dc, vLeft, y, std::min(y + dash, to), color);
}

void __stdcall PaintBusyBar(HDC dc, COLORREF trackColor, COLORREF barColor, int /*style*/,
                            int position, int left, int top, int right, int bottom) {
    if (!dc || right <= left || bottom <= top)
        return;
    const RECT track = MakeRect(left, top, right, bottom);
    FillSolid(dc, track, trackColor);
    // A block a quarter of the track wide crosses it in sixteen steps of 10, then starts over.
    const int width = Width(track);
    const int block = std::max(1, width / 4);
    const int travel = width + block;
    const int step = ((position / 10) % 16 + 16) % 16;
    const int x = left - block + travel * step / 16;
    RECT bar = MakeRect(std::max(x, left), top, std::min(x + block, right), bottom);
    if (bar.right > bar.left)
        FillSolid(dc, bar, barColor);
}
