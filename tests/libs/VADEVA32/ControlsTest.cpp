// Field, check box, button and combo helpers on real controls and DCs, and that no painting
// call leaves a GDI object behind or a selection changed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "GdiObjectCount.h"
#include "engine/VADEVA32.h"

namespace {

// Same scaling as in the contact sheet test: at 96 dpi, Px(17) is 17.
int Px(int at96) {
    return MulDiv(at96, ScreenPixelsPerInch(0), 96);
}

struct MemoryCanvas {
    // A white memory bitmap of the given size. The destructor selects old back before deleting
    // bitmap, so a test that deselects bitmap must store the handle it gets back in old.
    explicit MemoryCanvas(int width = 300, int height = 120) {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~MemoryCanvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

TEST(Fields, FieldHeightIsMeasuredFromAnEditAndKept) {
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"12.5", WS_POPUP | ES_MULTILINE, 0, 0,
                                100, 30, nullptr, nullptr, nullptr, nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    // The measured height must lie between 10 and Px(40), and ReadFieldHeight must return the same
    // value afterwards.
    const int height = MeasureFieldHeight(edit);
    EXPECT_GE(height, 10);
    EXPECT_LE(height, Px(40));
    EXPECT_EQ(ReadFieldHeight(), height);
    // The arrow column is 17 px at 96 dpi, scaled.
    EXPECT_EQ(ArrowColumnWidth(), Px(17));
    DestroyWindow(edit);
}

TEST(Fields, TheTextAreaLeavesRoomForUnitAndArrows) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"12.5", WS_POPUP | ES_MULTILINE, 0, 0, 120, 22,
                                nullptr, nullptr, nullptr, nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    RECT plain{};
    // Measured twice on the same edit, first without unit or arrows and then with a unit and the
    // arrow column; the second must end more than a column's width further left.
    FitEditTextArea(&plain, edit, font, L"", TRUE, 0);
    RECT withUnit{};
    FitEditTextArea(&withUnit, edit, font, L"mm", TRUE, ArrowColumnWidth());
    EXPECT_LT(withUnit.right, plain.right - ArrowColumnWidth());
    EXPECT_GT(withUnit.right, withUnit.left);
    RECT set{};
    // EM_GETRECT reads the rectangle the edit now uses, so this checks that the last call set it,
    // within 1 px.
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&set));
    EXPECT_NEAR(set.right, withUnit.right, 1) << "the edit may trim its formatting rectangle";
    DestroyWindow(edit);
}

TEST(CheckBox, SizeFollowsTheCaption) {
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SIZE empty{}, shortText{}, longText{};
    // An empty caption still gives a positive width. The width grows with the text, while the
    // height is the same for short and long captions.
    MeasureCheckBox(&empty, font, L"");
    MeasureCheckBox(&shortText, font, L"Mirror");
    MeasureCheckBox(&longText, font, L"Return to the origin after the job");
    EXPECT_GT(empty.cx, 0);
    EXPECT_LT(empty.cx, shortText.cx);
    EXPECT_LT(shortText.cx, longText.cx);
    SIZE text{};
    TextExtentOf(&text, font, L"Mirror");
    // The width must be at least the caption's text extent plus Px(14).
    EXPECT_GE(shortText.cx, text.cx + Px(14));
    EXPECT_GE(shortText.cy, text.cy);
    EXPECT_EQ(shortText.cy, longText.cy);
}

TEST(CheckBox, TheBoxShowsTheStateTheSystemDrew) {
    for (bool checked : {false, true}) {
        MemoryCanvas canvas(120, 20);
        // Only the checked pass draws a mark; the unchecked pass leaves the canvas white.
        if (checked) {
            // What the system draws for a checked box: a dark mark inside it.
            const POINT mark[] = {{3, 10}, {5, 12}, {10, 6}};
            SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
            Polyline(canvas.dc, mark, 3);
        }
        PaintCheckMarkBox(canvas.dc, RGB(255, 255, 255), 120, 20, TRUE, FALSE, FALSE);
        const int colors[3] = {0x00C57400, -1, -1};
        WriteThemeColors(nullptr, colors);
        // Samples 3 px in and 3 px down from the top of a Px(14) box centred in the 20 px canvas,
        // which is (3, 6) at 96 dpi.
        const COLORREF corner = GetPixel(canvas.dc, 3, (20 - Px(14)) / 2 + 3);
        if (checked)
            EXPECT_EQ(corner, 0x00C57400u);
        else
            EXPECT_EQ(corner, RGB(255, 255, 255));
    }
}

TEST(Buttons, HeightsAndTextSizes) {
    // The TRUE height is the smaller one and is still at least Px(20).
    EXPECT_LT(ButtonHeightFor(TRUE), ButtonHeightFor(FALSE));
    EXPECT_GE(ButtonHeightFor(TRUE), Px(20));
    SIZE size{};
    // An empty string measures zero wide but keeps the font's line height.
    TextExtentOf(&size, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), L"");
    EXPECT_EQ(size.cx, 0);
    EXPECT_GT(size.cy, 0);
}

TEST(Bitmaps, CopyWithAKeyColourLeavesThoseDestinationPixels) {
    // target is 4 × 1 white, with pixel 1 made blue below; source holds red, then white.
    MemoryCanvas target(4, 1);
    MemoryCanvas source(2, 1);
    SetPixel(source.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(source.dc, 1, 0, RGB(255, 255, 255));
    SetPixel(target.dc, 1, 0, RGB(0, 0, 255));
    // The source bitmap is deselected before its handle is passed to CopyBitmapToDC and selected
    // again at the end, with the returned original stored in old for the destructor.
    SelectObject(source.dc, source.old);
    // Mode 3 with white as the key copies the red pixel and skips the white one, so the blue pixel
    // stays.
    CopyBitmapToDC(target.dc, source.bitmap, 0, 0, 2, 1, 3, 1, RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(target.dc, 1, 0), RGB(0, 0, 255));
    // Mode 1 copies every pixel, so the white one now covers the blue.
    CopyBitmapToDC(target.dc, source.bitmap, 0, 0, 2, 1, 1, 1, 0);
    EXPECT_EQ(GetPixel(target.dc, 1, 0), RGB(255, 255, 255));
    source.old = SelectObject(source.dc, source.bitmap);
}

TEST(Combos, TheOpenListLiesBelowTheComboAndTheFlagIsReleased) {
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300,
                                  nullptr, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0,
                                 0, 150, 200, parent, nullptr, nullptr, nullptr);
    for (const wchar_t* text : {L"one", L"two", L"three", L"four"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    // Starts non-zero so the test can see the call clear it.
    BYTE dropping = 7;
    SizeComboDropDown(combo, info.hwndList, 4, 180, 20, 9, &dropping);
    EXPECT_EQ(dropping, 0);
    RECT comboRect{}, listRect{};
    GetWindowRect(combo, &comboRect);
    GetWindowRect(info.hwndList, &listRect);
    EXPECT_EQ(listRect.top, comboRect.bottom);
    // Four items of 20 px plus 2 gives 82.
    EXPECT_EQ(listRect.bottom - listRect.top, 4 * 20 + 2);
    EXPECT_GE(listRect.right - listRect.left, 180);

    const wchar_t* texts[] = {L"a much longer entry than the combo is wide at all", L"x"};
    // The long entry alone is wider than the 150 px combo, so the dropped width must grow past
    // 150.
    SizeComboList(combo, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), 11, TRUE, texts, 1);
    EXPECT_GT(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), 150);
    DestroyWindow(parent);
}

TEST(Hints, TheAnchorLiesRightOfAndBelowTheCursor) {
    // The position is read back rather than assumed, in case the cursor does not land exactly
    // there.
    SetCursorPos(200, 150);
    POINT cursor{};
    GetCursorPos(&cursor);
    POINT anchor{};
    // x must be exactly cursor + 2, while y only has to lie below cursor + 2. A null output must
    // give false.
    ASSERT_TRUE(HintAnchorPoint(&anchor, 2));
    EXPECT_EQ(anchor.x, cursor.x + 2);
    EXPECT_GT(anchor.y, cursor.y + 2);
    EXPECT_FALSE(HintAnchorPoint(nullptr, 2));
}

// Every painting call once, into the memory DC and onto a window.
void PaintEverything(HDC dc, HWND window) {
    // A layer record with output byte 1 and red at bytes 4 to 7, the offsets ContactSheetTest's
    // PaintLayer uses, and the rest zero.
    unsigned char layer[40] = {1};
    const COLORREF red = RGB(230, 30, 30);
    std::memcpy(layer + 4, &red, 4);
    // Images 1000, 1003 and so on up to 1090 in steps of 3, 31 calls in all. Odd numbers get 0x21
    // and even ones 0x8.
    for (int image = 1000; image <= 1090; image += 3)
        PaintGlyph(dc, 0, 0, 29, 25, -1, -1, image % 2 ? 0x21 : 0x8, image);
    PaintMenuItem(dc, 0, 0, 200, 29, L"&Open", L"Ctrl + O", 1031, 0x400 | 0x80 | 0x2);
    PaintMenuItem(dc, 0, 0, 200, 9, L"", L"", -1, 0x40);
    PaintThemeColorItem(dc, 0, 0, 131, 31, 0x100 | 0x8 | 0x2, 0x00C57400);
    PaintCaptionText(dc, L"Lumacarve", 0, 0, 200, 28);
    PaintCaptionIcon(dc, nullptr, 0, 0, 29, 28, 1074);
    PaintCaptionProgress(dc, nullptr, 0, 0, 80, 28, 40);
    PaintCaptionBusyBar(dc, nullptr, 30, 0, 0, 80, 28);
    PaintBusyBar(dc, 0xE0E0E0, 0xF0C575, -1, 20, 0, 0, 100, 10);
    PaintSidePanel(dc, L"Machine|Rotary", 288, 250, 24, 1.0, 2.0, (2 << 21) | (9 << 12) | 0x100000);
    PaintSidePanel(dc, L"Layers", 288, 100, 24, 0, 0, (1 << 21) | (1 << 12));
    PaintLayerItem(dc, layer, 0, 0, 286, 21, 79, 8 | 2);
    PaintComboItem(dc, L"Item", 0, 0, 0, 150, 21, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 0xA);
    PaintGlyphComboItem(dc, nullptr, L"", 3, 0, 0, 150, 21,
                        static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), (6 << 16) | 0xA);
    PaintGlyphComboItem(dc, nullptr, L"", 2, 0, 0, 150, 21,
                        static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), (1 << 16) | 0x2);
    PaintCheckMarkBox(dc, RGB(240, 240, 240), 100, 20, TRUE, TRUE, FALSE);
    PaintTitleLabel(dc, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), 0x00E04012, 200, 16,
                    L"Position");
    PaintButtonFace(dc, 0x008000FF, 0x301, 0, 0, 90, 29, L"&Apply");
    UsePenAndBrush(dc, RGB(10, 20, 30));
    DrawRectangle(dc, 0, 0, 10, 10);
    FillRectColor(dc, 0, 0, 10, 10, RGB(1, 2, 3));
    DrawLineSegment(dc, 0, 0, 10, 10);
    DrawGuideLines(dc, 1, 50, 300, 120, 60, 1, 1, 120, 0x00009DC0);
    PaintSidePanelArea(window, 288, 250, 24, 1.0, 2.0, (2 << 21) | (31 << 12) | 0x100000);
    PaintLayerGrid(window, 0, 0, 200, 100, 60, 21);
    PaintLayerBusyMark(window, 60, 40, red, 0, 0, 200, 21);
    PaintFlatArrows(window, dc, FALSE);
    PaintUnitText(dc, window, nullptr, L"mm", 17);
    PaintUnderlay(dc, 5, 5, window);
    RepaintCaptionText(window, L"Lumacarve", 0, 0, 100, 20);
}

TEST(GdiObjects, PaintingLeavesNoObjectBehindAndTheSelectionsAsTheyWere) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 260,
                                  nullptr, nullptr, nullptr, nullptr);
    MemoryCanvas canvas(300, 260);
    // The warm-up pass runs inside SaveDC/RestoreDC, so the selections read below are the canvas's
    // own.
    const int saved = SaveDC(canvas.dc);
    PaintEverything(canvas.dc, window);  // fills the library's one-time caches
    RestoreDC(canvas.dc, saved);
    const HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(canvas.dc, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(canvas.dc, OBJ_FONT);
    const HGDIOBJ bitmap = GetCurrentObject(canvas.dc, OBJ_BITMAP);
    // Counted after the warm-up, so objects the library keeps from the first pass are already
    // included.
    const int before = GdiObjectCount();
    ASSERT_GE(before, 0);
    // Forty rounds mean that one object leaked per pass would add at least 40 to the count.
    for (int round = 0; round < 40; ++round) {
        const int state = SaveDC(canvas.dc);
        PaintEverything(canvas.dc, window);
        RestoreDC(canvas.dc, state);
    }
    EXPECT_EQ(GdiObjectCount(), before);
    // Without the caller's SaveDC: only the pen and brush helpers change the selection.
    PaintGlyph(canvas.dc, 0, 0, 29, 25, -1, -1, 2, 1011);
    PaintSidePanel(canvas.dc, L"Machine", 288, 250, 24, 1.0, 2.0, 2 << 21);
    PaintMenuItem(canvas.dc, 0, 0, 200, 29, L"Open", L"", 1031, 0x400);
    PaintButtonFace(canvas.dc, 0, 0x100, 0, 0, 90, 29, L"Apply");
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BITMAP), bitmap);
    DestroyWindow(window);
}

}  // namespace
