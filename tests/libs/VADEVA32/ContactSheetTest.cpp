// Paints every glyph, state and part of the library onto one sheet and saves it as
// build/contact-sheet-<pixels per inch>.png, to be looked at.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ContactSheet.h"
#include "engine/VADEVA32.h"

namespace {

int Dpi() {
    return ScreenPixelsPerInch(0);
}

int Px(int at96) {
    return MulDiv(at96, Dpi(), 96);
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

void GlyphRows(ContactSheet& sheet) {
    const int states[] = {0, 3, 0x21, 4, 8};
    const wchar_t* names[] = {L"normal", L"hot", L"pressed", L"disabled", L"checked"};
    for (int s = 0; s < 5; ++s) {
        sheet.Heading(std::wstring(L"Caption glyphs, ") + names[s]);
        for (int image = 1000; image <= 1090; ++image) {
            const int w = Px(29);
            const int h = Px(25);
            if (image > 1038 && image != 1074 && image != 1088 && image != 1090)
                continue;
            const RECT cell = sheet.Cell(w, h, std::to_wstring(image));
            PaintGlyph(sheet.dc(), cell.left, cell.top, cell.right, cell.bottom, -1, -1, states[s],
                       image);
        }
    }
}

void MenuRows(ContactSheet& sheet) {
    sheet.Heading(L"Menu items");
    const int width = Px(240);
    const int height = Px(29);
    struct Item {
        const wchar_t* caption;
        const wchar_t* shortcut;
        int image;
        int flags;
    } items[] = {
        {L"&Open...", L"Ctrl + O", 1031, 0x400 | 0x80},
        {L"&Save", L"Ctrl + S", 1032, 0x400 | 0x4},
        {L"Save &as...", L"Ctrl + A", 1090, 0x400 | 0x2},
        {L"", L"", -1, 0x40},
        {L"Start", L"F12", 1019, 0x400},
        {L"Auto select default language", L"", -1, 0x8},
        {L"Languages", L"", 1088, 0x400 | 0x8},
        {L"Close", L"Alt + F4", 1025, 0x400 | 0x100},
    };
    for (const Item& item : items) {
        const RECT cell = sheet.Cell(width, item.flags & 0x40 ? Px(9) : height);
        PaintMenuItem(sheet.dc(), cell.left, cell.top, cell.right, cell.bottom, item.caption,
                      item.shortcut, item.image, item.flags);
        sheet.NewRow();
    }
    sheet.Heading(L"Theme colour menu");
    const int count = ThemePaletteColor(-1);
    const int itemHeight = Px(31) | 1;
    for (int i = 0; i < count; ++i) {
        const int color = ThemePaletteColor(i);
        if (color < 0)
            continue;
        int flags = (i == count - 1) ? 0x100 : 0;
        if (IsCurrentThemeColor(color))
            flags |= 0x8;
        if (i == 2)
            flags |= 0x2;
        const RECT cell = sheet.Cell(itemHeight * 17 / 4, itemHeight);
        PaintThemeColorItem(sheet.dc(), cell.left, cell.top, cell.right, cell.bottom, flags, color);
    }
}

void FrameRows(ContactSheet& sheet) {
    sheet.Heading(L"Caption pieces: icon, text, progress 40 %, busy bar");
    const int h = Px(28);
    RECT cell = sheet.Cell(Px(29), h);
    PaintCaptionIcon(sheet.dc(), nullptr, cell.left, cell.top, cell.right, cell.bottom, 1074);
    cell = sheet.Cell(Px(200), h);
    FillRectColor(sheet.dc(), cell.left, cell.top, cell.right, cell.bottom, 0x00C57400);
    PaintCaptionText(sheet.dc(), L"Lumacarve - sample.emf", cell.left, cell.top, cell.right,
                     cell.bottom);
    cell = sheet.Cell(Px(80), h);
    PaintCaptionProgress(sheet.dc(), nullptr, cell.left, cell.top, cell.right, cell.bottom, 40);
    cell = sheet.Cell(Px(80), h);
    PaintCaptionBusyBar(sheet.dc(), nullptr, 50, cell.left, cell.top, cell.right, cell.bottom);
    cell = sheet.Cell(Px(160), Px(16));
    PaintBusyBar(sheet.dc(), 0x00E0E0E0, 0x00F0C575, -1, 70, cell.left, cell.top, cell.right,
                 cell.bottom);
}

void SidePanelRows(ContactSheet& sheet) {
    const int width = Px(288);
    const int caption = (Dpi() / 4) | 0;
    const int height = Px(250);
    struct Panel {
        const wchar_t* label;
        const wchar_t* caption;
        int flags;
    } panels[] = {
        {L"commands, idle, hot start", L"Machine|Rotary", (2 << 21) | (9 << 12)},
        {L"running 40 %, pressed jog up", L"Machine|Rotary",
         (2 << 21) | (10 << 12) | 0x40000 | 0x100000 | 0x80000 | (40 << 24)},
        {L"paused 75 %, hot stop, rotary", L"Machine|Rotary",
         (2 << 21) | (3 << 12) | 0x100000 | 0x800000 | (75 << 24)},
        {L"layers, hot up", L"Layers", (1 << 21) | (2 << 12)},
        {L"settings, style 1010", L"Size and settings", (0 << 21) | 1010},
    };
    sheet.Heading(L"Side panels");
    for (const Panel& panel : panels) {
        const RECT cell = sheet.Cell(width, ((panel.flags >> 21) & 3) == 2 ? height : Px(120), panel.label);
        const int saved = SaveDC(sheet.dc());
        SetViewportOrgEx(sheet.dc(), cell.left, cell.top, nullptr);
        PaintSidePanel(sheet.dc(), panel.caption, width, Height(cell), caption, 10.0, 2.5,
                       panel.flags);
        RestoreDC(sheet.dc(), saved);
    }
}

void LayerRows(ContactSheet& sheet) {
    sheet.Heading(L"Layer items: normal, selected, output off, cut, last");
    const int width = Px(286);
    const int height = Px(21);
    const int column = SidePanelColumnWidth(Px(288), Dpi() / 4);
    struct Layer {
        unsigned char output;
        COLORREF color;
        int mode;
        int tenths;
        double speed;
        int flags;
    } layers[] = {
        {1, RGB(0, 0, 0), 0, 450, 250.0, 0},
        {1, RGB(230, 30, 30), 1, 999, 12.5, 8 | (1 << 16)},
        {0, RGB(40, 90, 220), 1, 300, 20.0, 2 << 16},
        {1, RGB(0, 160, 80), 1, 800, 8.0, 2 | (3 << 16)},
    };
    for (const Layer& layer : layers) {
        unsigned char record[40] = {};
        record[0] = layer.output;
        memcpy(record + 4, &layer.color, 4);
        memcpy(record + 8, &layer.mode, 4);
        memcpy(record + 12, &layer.tenths, 4);
        memcpy(record + 24, &layer.speed, 8);
        const RECT cell = sheet.Cell(width, height);
        PaintLayerItem(sheet.dc(), record, cell.left, cell.top, cell.right, cell.bottom, column,
                       layer.flags);
        sheet.NewRow();
    }
}

void PaintAll(ContactSheet& sheet) {
    GlyphRows(sheet);
    SetMonoGlyphs(nullptr, 1);
    sheet.Heading(L"Mono glyphs");
    for (int image : {1006, 1007, 1008, 1011, 1014, 1029, 1031, 1032, 1036, 1074, 1088, 1090}) {
        const RECT cell = sheet.Cell(Px(29), Px(25), std::to_wstring(image));
        PaintGlyph(sheet.dc(), cell.left, cell.top, cell.right, cell.bottom, -1, -1, 0, image);
    }
    SetMonoGlyphs(nullptr, 0);
    FrameRows(sheet);
    MenuRows(sheet);
    SidePanelRows(sheet);
    LayerRows(sheet);
}

TEST(ContactSheet, PaintsEveryPictureIntoAPng) {
    ContactSheet sheet(Px(1100), Px(2200));
    PaintAll(sheet);
    const std::wstring path = BuildFolder() + L"\\contact-sheet-" + std::to_wstring(Dpi()) + L".png";
    EXPECT_TRUE(sheet.Save(path));
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
