// Paints every glyph, state and part of the library onto one sheet and saves it as
// build/contact-sheet-<pixels per inch>.png, to be looked at.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/ContactSheet.h"
#include "engine/VADEVA32.h"

namespace {

// Used as the caption background and as the accent that SetAccent writes at the start of PaintAll
// and again after the green-accent panel.
constexpr int kAccent = 0x00C57400;
// A fixed colour handed to every PaintButtonFace call here, including the Apply button in the
// green-accent panel.
constexpr COLORREF kPinnedFieldColor = 0x008000FF;
// A fixed colour handed to PaintTitleLabel for every title label.
constexpr COLORREF kPinnedTitleColor = 0x00E04012;

// Every size in this file is scaled from this value, and the PNG's name carries it, so runs at
// different settings write separate files.
int Dpi() {
    return ScreenPixelsPerInch(0);
}

// Scales a 96 dpi length with rounding: at 144 dpi, Px(29) is 29 × 144 / 96 = 43.5, which MulDiv
// rounds to 44.
int Px(int at96) {
    return MulDiv(at96, Dpi(), 96);
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// The glyph numbers that have a picture.
std::vector<int> DrawnGlyphs() {
    // 1000 to 1040 without 1035 gives 40 numbers, and the three below bring it to 43, so every
    // glyph row in GlyphRows has 43 cells.
    std::vector<int> glyphs;
    for (int image = 1000; image <= 1040; ++image)
        if (image != 1035)
            glyphs.push_back(image);
    for (int image : {1074, 1088, 1090})
        glyphs.push_back(image);
    return glyphs;
}

void SetAccent(int accent) {
    // Only the first of the three entries carries a colour; the other two are -1.
    const int colors[3] = {accent, -1, -1};
    WriteThemeColors(nullptr, colors);
}

// Paints at the cell's origin: the library's panel and label pictures start at (0, 0).
class CellOrigin {
  public:
    // SaveDC runs before the origin moves, so the destructor's RestoreDC also undoes any selection
    // or text setting made while the object lives. Only cell.left and cell.top are read, which is
    // why Field can pass a RECT whose right and bottom are 0.
    CellOrigin(HDC dc, const RECT& cell) : dc_(dc), saved_(SaveDC(dc)) {
        SetViewportOrgEx(dc, cell.left, cell.top, nullptr);
    }
    ~CellOrigin() { RestoreDC(dc_, saved_); }
    CellOrigin(const CellOrigin&) = delete;
    CellOrigin& operator=(const CellOrigin&) = delete;

  private:
    HDC dc_;
    int saved_;
};

// A font like the one the program gives its controls.
class ControlFont {
  public:
    // The negative height asks for a character height of 12 px at 96 dpi. The class owns the
    // handle and deletes it on destruction, and copying is deleted so the handle is never freed
    // twice.
    ControlFont()
        : font_(CreateFontW(-Px(12),
                            0,
                            0,
                            0,
                            FW_NORMAL,
                            0,
                            0,
                            0,
                            DEFAULT_CHARSET,
                            0,
                            0,
                            CLEARTYPE_QUALITY,
                            0,
                            L"Tahoma")) {}
    ~ControlFont() { DeleteObject(font_); }
    ControlFont(const ControlFont&) = delete;
    ControlFont& operator=(const ControlFont&) = delete;
    HFONT Get() const { return font_; }

  private:
    HFONT font_;
};

// The main window's caption: icon, title, command buttons in groups, the frame's own buttons,
// optionally with a job's progress laid over minimise, maximise and close.
void Caption(ContactSheet& sheet,
             const wchar_t* title,
             int hotImage,
             int progress,
             const std::wstring& label) {
    // The |1 forces s odd; at 96 dpi w = 29, h = 25 and s = 15. Entries numbered 1000 in both
    // lists are painted s wide, and every other entry w wide.
    const int w = Px(29), h = Px(25), s = Px(15) | 1;
    // The strip is 2 px taller than the buttons, which are painted from cell.top + 1.
    const RECT cell = sheet.Cell(Px(1000), h + 2, label);
    HDC dc = sheet.dc();
    FillRectColor(dc, cell.left, cell.top, cell.right, cell.bottom, kAccent);
    PaintCaptionIcon(dc, nullptr, cell.left + 1, cell.top + 1, cell.left + h + 2, cell.top + h + 1,
                     1074);
    // The two trailing -1 entries still advance x by w each.
    const int commands[] = {1031, 1032, 1000, 1029, 1012, 1000, 1019,
                            1016, 1014, 1013, 1000, 1011, -1,   -1};
    // The title fills the space between the icon and the first command, which starts at Px(330).
    int x = cell.left + Px(330);
    PaintCaptionText(dc, title, cell.left + h + 4, cell.top + 1, x, cell.top + h + 1);
    for (int image : commands) {
        const int width = image == 1000 ? s : w;
        // Flags 3 and 4 are the values GlyphRows labels hot and disabled. The hot test runs first,
        // so if 1032 were the hot image it would get 3, not 4.
        const int flags = image == hotImage ? 3 : image == 1032 ? 4 : 0;
        PaintGlyph(dc, x, cell.top + 1, x + width, cell.top + h + 1, -1, -1, flags, image);
        x += width;
    }
    const int frame[] = {1000, 1006, 1007, 1008, 1000, 1005, 1003, 1002};
    int right = cell.right;
    // Painted right to left from the last entry, so frame[7] sits at the right edge and each
    // button's left edge becomes the next one's right. The group is six buttons of w plus two
    // separators of s: 6 × 29 + 2 × 15 = 204 px at 96 dpi.
    for (int i = 7; i >= 0; --i) {
        const int width = frame[i] == 1000 ? s : w;
        // 8 and 4 are the flags GlyphRows labels checked and disabled.
        const int flags = frame[i] == 1008 ? 8 : frame[i] == 1003 ? 4 : 0;
        PaintGlyph(dc, right - width, cell.top + 1, right, cell.top + h + 1, -1, -1, flags,
                   frame[i]);
        right -= width;
    }
    // A negative progress draws no overlay. The overlay starts 3w + 3s/4 from the right edge,
    // which is 87 + 11 = 98 px at 96 dpi: the three rightmost buttons and most of the separator
    // before them.
    if (progress >= 0)
        PaintCaptionProgress(dc, nullptr, cell.right - 3 * w - 3 * s / 4, cell.top + 1, cell.right,
                             cell.top + h + 2, progress);
}

void CaptionRows(ContactSheet& sheet) {
    sheet.Heading(L"Main window caption");
    Caption(sheet, L"Lumacarve - badge.emf", 1031, -1,
            L"idle, open hot, save disabled, mono checked");
    // -2 is passed as hotImage because -1 appears in the command list and would make the two
    // trailing entries hot; -2 matches nothing, so no command is hot.
    Caption(sheet, L"Lumacarve - badge.emf", -2, 40, L"job running at 40 %");
    // Language 0 is set only around the caption labelled simplified Chinese. -1 follows it, as
    // after every other switch in this file, before any further row is painted.
    SetLibraryLanguage(0);
    Caption(sheet, L"Lumacarve - \u5fbd\u7ae0.emf (\u673a\u5668\u5df2\u8fde\u63a5)", 1019, -1,
            L"simplified Chinese");
    SetLibraryLanguage(-1);
}

void GlyphRows(ContactSheet& sheet) {
    // Paired by position with names: 0 normal, 3 hot, 0x21 pressed, 4 disabled, 8 checked. That
    // gives five headings of 43 cells each.
    const int states[] = {0, 3, 0x21, 4, 8};
    const wchar_t* names[] = {L"normal", L"hot", L"pressed", L"disabled", L"checked"};
    for (int s = 0; s < 5; ++s) {
        sheet.Heading(std::wstring(L"Caption glyphs, ") + names[s]);
        for (int image : DrawnGlyphs()) {
            const RECT cell = sheet.Cell(Px(29), Px(25), std::to_wstring(image));
            PaintGlyph(sheet.dc(), cell.left, cell.top, cell.right, cell.bottom, -1, -1, states[s],
                       image);
        }
    }
    // Mono is switched on for one more row, in state 0, and off again, so the menus start with it
    // off. MenuRows turns it on only for its third menu.
    SetMonoGlyphs(nullptr, 1);
    sheet.Heading(L"Caption glyphs, mono");
    for (int image : DrawnGlyphs()) {
        const RECT cell = sheet.Cell(Px(29), Px(25), std::to_wstring(image));
        PaintGlyph(sheet.dc(), cell.left, cell.top, cell.right, cell.bottom, -1, -1, 0, image);
    }
    SetMonoGlyphs(nullptr, 0);
}

struct MenuLine {
    const wchar_t* caption;
    const wchar_t* shortcut;
    int image;
    int flags;
};

// A popup menu as the system stacks its items: ordinary items 29 high, separators a third.
void Menu(ContactSheet& sheet, const std::vector<MenuLine>& lines, const std::wstring& label) {
    // Both heights are forced odd. At 96 dpi an item is 29 and a separator 29 / 3 = 9, which is
    // already odd.
    const int itemHeight = Px(29) | 1;
    const int separatorHeight = (itemHeight / 3) | 1;
    // The starting 2 leaves a 1 px grey border above the first item and below the last. For the
    // English menu, 14 items and 6 separators give 2 + 14 × 29 + 6 × 9 = 462 at 96 dpi.
    int total = 2;
    for (const MenuLine& line : lines)
        total += line.flags & 0x40 ? separatorHeight : itemHeight;
    const RECT cell = sheet.Cell(Px(300), total, label);
    FillRectColor(sheet.dc(), cell.left, cell.top, cell.right, cell.bottom, RGB(214, 216, 220));
    int y = cell.top + 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        int flags = lines[i].flags;
        // 0x80 and 0x100 are added to the first and last entries here, so the line tables never
        // carry them.
        if (i == 0)
            flags |= 0x80;
        if (i + 1 == lines.size())
            flags |= 0x100;
        // 0x40 picks the separator height by the same test the totalling loop uses, which keeps
        // the last item ending exactly 1 px above the cell's bottom.
        const int height = flags & 0x40 ? separatorHeight : itemHeight;
        PaintMenuItem(sheet.dc(), cell.left + 1, y, cell.right - 1, y + height, lines[i].caption,
                      lines[i].shortcut, lines[i].image, flags);
        y += height;
    }
}

void ThemeMenu(ContactSheet& sheet) {
    const int itemHeight = Px(31) | 1;
    const int separatorHeight = (itemHeight / 3) | 1;
    // Passing -1 returns the count. A negative colour at a real index is painted as a separator.
    const int count = ThemePaletteColor(-1);
    int total = 2;
    for (int i = 0; i < count; ++i)
        total += ThemePaletteColor(i) < 0 ? separatorHeight : itemHeight;
    // The width scales from the item height: 31 × 17 / 4 = 131 in integer arithmetic, plus 2 for
    // the border, gives 133 at 96 dpi.
    const RECT cell = sheet.Cell(itemHeight * 17 / 4 + 2, total, L"theme colours, one hot");
    FillRectColor(sheet.dc(), cell.left, cell.top, cell.right, cell.bottom, RGB(214, 216, 220));
    int y = cell.top + 1;
    for (int i = 0; i < count; ++i) {
        const int color = ThemePaletteColor(i);
        if (color < 0) {
            PaintMenuItem(sheet.dc(), cell.left + 1, y, cell.right - 1, y + separatorHeight, L"",
                          L"", -1, 0x40);
            y += separatorHeight;
            continue;
        }
        // Only the last entry gets 0x100, and unlike in Menu the first gets no 0x80. 0x8 follows
        // IsCurrentThemeColor, and index 4 gets 0x2 for the one hot item, but if index 4 is a
        // separator no item is hot.
        int flags = i == count - 1 ? 0x100 : 0;
        if (IsCurrentThemeColor(color))
            flags |= 0x8;
        if (i == 4)
            flags |= 0x2;
        PaintThemeColorItem(sheet.dc(), cell.left + 1, y, cell.right - 1, y + itemHeight, flags,
                            color);
        y += itemHeight;
    }
}

void MenuRows(ContactSheet& sheet) {
    sheet.Heading(L"Menus");
    // Flags 0x2, 0x8 and 0x4 line up with the labels' hot, checked and greyed entries, and 0x40
    // marks the separators whose height Menu uses.
    const std::vector<MenuLine> english = {
        {L"&Open graphic...", L"Ctrl + O", 1031, 0x400},
        {L"&Save", L"Ctrl + S", 1032, 0x400 | 0x4},
        {L"Save as packed graphic...", L"Ctrl + A", 1090, 0x400 | 0x4},
        {L"-", L"", -1, 0x40},
        {L"&Load engrave file...", L"Ctrl + I", 1029, 0x400},
        {L"-", L"", -1, 0x40},
        {L"&Start", L"F12", 1019, 0x400 | 0x2},
        {L"Discard held jobs", L"Del", 1012, 0x400},
        {L"Stop", L"End", 1013, 0x400},
        {L"-", L"", -1, 0x40},
        {L"Home the machine", L"Home", 1014, 0x400},
        {L"Release motors", L"F4", 1016, 0x400},
        {L"-", L"", -1, 0x40},
        {L"&Machine settings...", L"F8", 1011, 0x400},
        {L"Watch folder", L"F9", 1036, 0x400 | 0x8},
        {L"-", L"", -1, 0x40},
        {L"\u754c\u9762\u8bed\u8a00 UI Languages", L"", 1088, 0x400},
        {L"-", L"", -1, 0x40},
        {L"Information", L"F1", 1007, 0x400},
        {L"E&xit", L"Alt + F4", 1025, 0x400},
    };
    Menu(sheet, english, L"main menu, Start hot, Watch folder checked");
    // This menu is painted with language 0. The third menu is painted with -1 again and mono
    // glyphs on, and mono is off again before the theme menu.
    SetLibraryLanguage(0);
    const std::vector<MenuLine> chinese = {
        {L"\u6253\u5f00\u56fe\u5f62(&O)...", L"Ctrl + O", 1031, 0x400 | 0x2},
        {L"\u4fdd\u5b58(&S)", L"Ctrl + S", 1032, 0x400},
        {L"\u8f7d\u5165\u96d5\u523b\u6587\u4ef6(&L)...", L"Ctrl + I", 1029, 0x400},
        {L"-", L"", -1, 0x40},
        {L"\u673a\u5668\u8bbe\u7f6e(&M)...", L"F8", 1011, 0x400},
        {L"Auto select default language", L"", -1, 0x8},
        {L"\u9000\u51fa(&X)", L"Alt + F4", 1025, 0x400},
    };
    Menu(sheet, chinese, L"simplified Chinese, Open hot");
    SetLibraryLanguage(-1);
    SetMonoGlyphs(nullptr, 1);
    const std::vector<MenuLine> others = {
        {L"\u56f3\u5f62\u3092\u958b\u304f(&O)...", L"Ctrl + O", 1031, 0x400},
        {L"\u30de\u30b7\u30f3\u8a2d\u5b9a(&M)...", L"F8", 1011, 0x400 | 0x2},
        {L"-", L"", -1, 0x40},
        {L"\uadf8\ub798\ud53d \uc5f4\uae30(&O)...", L"Ctrl + O", 1031, 0x400},
        {L"\uae30\uacc4 \uc124\uc815(&M)...", L"F8", 1011, 0x400 | 0x4},
    };
    Menu(sheet, others, L"Japanese and Korean, mono glyphs, one greyed");
    SetMonoGlyphs(nullptr, 0);
    ThemeMenu(sheet);
}

// A spin edit as the program shows it: an edit with its unit and the flat arrow column.
void Field(ContactSheet& sheet,
           HFONT font,
           const wchar_t* value,
           const wchar_t* unit,
           bool enabled) {
    const int height = Px(22);
    const RECT cell = sheet.Cell(Px(110), height, enabled ? L"spin edit" : L"disabled");
    HDC dc = sheet.dc();
    // The grey fill shows as a 1 px border once the inner rectangle is filled, white when enabled
    // and slightly off-white when not.
    FillRectColor(dc, cell.left, cell.top, cell.right, cell.bottom, RGB(190, 194, 200));
    FillRectColor(dc, cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1,
                  enabled ? RGB(255, 255, 255) : RGB(250, 250, 251));
    // The arrow column width is read once and used for the static window, the unit text and the
    // arrow origin.
    const int arrows = ArrowColumnWidth();
    // Both windows are created without WS_VISIBLE and never shown. They are sized like the field's
    // inside, handed to PaintUnitText and PaintFlatArrows, and destroyed at the end.
    HWND edit = CreateWindowExW(0, L"EDIT", value, WS_POPUP, 0, 0, Width(cell) - 2, height - 2,
                                nullptr, nullptr, nullptr, nullptr);
    HWND button = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, arrows, height - 2, nullptr,
                                  nullptr, nullptr, nullptr);
    // The enabled state is set only on the arrow window, the one handed to PaintFlatArrows.
    EnableWindow(button, enabled);
    {
        // The origin moves 1 px inside the border. RestoreDC at the end of the scope undoes the
        // origin, the font selection and the text settings.
        CellOrigin origin(dc, RECT{cell.left + 1, cell.top + 1, 0, 0});
        PaintUnitText(dc, edit, font, unit, arrows);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, enabled ? RGB(38, 40, 44) : RGB(164, 168, 174));
        // The value starts Px(3) in and is centred vertically over the field's inner height.
        RECT text{Px(3), 0, Width(cell), height - 2};
        DrawTextW(dc, value, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    }
    {
        // The arrow column's left edge lies arrows px left of the field's inner right edge.
        CellOrigin origin(dc, RECT{cell.right - 1 - arrows, cell.top + 1, 0, 0});
        PaintFlatArrows(button, dc, FALSE);
    }
    DestroyWindow(button);
    DestroyWindow(edit);
}

void ComboRows(ContactSheet& sheet) {
    sheet.Heading(L"Combo items: closed field, focused field, list item, selected, disabled");
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const int itemHeight = Px(21);
    struct Item {
        const wchar_t* text;
        // The items follow the heading's order: closed, focused, list item, selected, disabled.
        // Only the disabled item lacks 0x2.
        int flags;
    } items[] = {
        {L"Rows both ways", 0x2 | 0x4 | 0x10},
        {L"Rows both ways", 0x2 | 0x4 | 0x8 | 0x10},
        {L"Rows one way", 0x2 | 0x4},
        {L"Columns both ways", 0x2 | 0x4 | 0x8},
        {L"\u9010\u884c\u53cc\u5411\u626b\u63cf", 0x4 | 0x8 | 0x10},
    };
    for (const Item& item : items) {
        const RECT cell = sheet.Cell(Px(160), itemHeight);
        PaintComboItem(sheet.dc(), item.text, 0, cell.left, cell.top, cell.right, cell.bottom,
                       white, item.flags);
    }
    // Indexed by style from 1 to 8. Entry 0 of both arrays is padding, so the style number indexes
    // them directly, and the counts add up to 42 item cells.
    const wchar_t* names[] = {L"",      L"line box",    L"turn",          L"triangle", L"arc",
                              L"frame", L"locate mode", L"origin corner", L"device"};
    const int counts[] = {0, 5, 7, 4, 3, 8, 9, 4, 2};
    sheet.Heading(L"Glyph combo styles: every item, the first selected, then the closed field");
    const int glyphItemHeight = Px(16) + Px(8);
    for (int style = 1; style <= 8; ++style) {
        for (int index = 0; index < counts[style]; ++index) {
            const int width = style == 1 ? Px(80) : Px(48);
            const RECT cell =
                sheet.Cell(width, glyphItemHeight, index == 0 ? std::wstring(names[style]) : L"");
            PaintGlyphComboItem(sheet.dc(), nullptr, L"", index, cell.left, cell.top, cell.right,
                                cell.bottom, white, (style << 16) | 0x2 | 0x4 | (index ? 0 : 0x8));
        }
        // Each style starts its own row, and the closed and disabled fields after the loop share
        // one more row.
        sheet.NewRow();
    }
    const RECT closed = sheet.Cell(Px(80), Px(22), L"locate, closed");
    FillRectColor(sheet.dc(), closed.left, closed.top, closed.right, closed.bottom,
                  RGB(190, 194, 200));
    // The closed field is painted 1 px inside a grey fill, like Field's border, with style 6 at
    // index 4. The disabled one has no border and lacks 0x2.
    PaintGlyphComboItem(sheet.dc(), nullptr, L"", 4, closed.left + 1, closed.top + 1,
                        closed.right - 1, closed.bottom - 1, white, (6 << 16) | 0x2 | 0x10);
    const RECT disabled = sheet.Cell(Px(80), Px(22), L"locate, disabled");
    PaintGlyphComboItem(sheet.dc(), nullptr, L"", 8, disabled.left, disabled.top, disabled.right,
                        disabled.bottom, white, (6 << 16) | 0x10);
}

// A check box as the program paints it: the system's check box into a memory bitmap, the
// library's box over it, the bitmap copied with the control's colour left out.
void CheckBox(ContactSheet& sheet,
              HFONT font,
              const wchar_t* caption,
              bool checked,
              bool enabled,
              bool pressed,
              const std::wstring& label) {
    SIZE size{};
    MeasureCheckBox(&size, font, caption);
    // The cell is Px(10) wider than the measured box, but only size.cx is copied, so the extra
    // width stays blank.
    const RECT cell = sheet.Cell(size.cx + Px(10), size.cy, label);
    // A hidden auto check box gets the font and the check state so the system can draw it. pressed
    // reaches only PaintCheckMarkBox, never this window.
    HWND box = CreateWindowExW(0, L"BUTTON", caption, WS_POPUP | BS_AUTOCHECKBOX, 0, 0, size.cx,
                               size.cy, nullptr, nullptr, nullptr, nullptr);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableWindow(box, enabled);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The bitmap is filled with the button face colour first, so any pixel the system leaves
    // untouched keeps the key colour used by the copy.
    FillRectColor(memory, 0, 0, size.cx, size.cy, face);
    SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    PaintCheckMarkBox(memory, face, size.cx, size.cy, enabled, pressed, FALSE);
    SelectObject(memory, old);
    // The bitmap is deselected above before its handle is passed here. Mode 3 with the face colour
    // as key leaves the sheet's pixels wherever the bitmap still holds that colour, which the
    // Bitmaps test in ControlsTest.cpp checks.
    CopyBitmapToDC(sheet.dc(), bitmap, cell.left, cell.top, size.cx, size.cy, 3, 1, face);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DestroyWindow(box);
}

void ControlRows(ContactSheet& sheet) {
    // The font lives until the end of the function, so its handle stays valid for every Field and
    // CheckBox call.
    ControlFont font;
    sheet.Heading(L"Fields");
    Field(sheet, font.Get(), L"125.00", L"mm", true);
    Field(sheet, font.Get(), L"45.0", L"%", true);
    Field(sheet, font.Get(), L"0.00", L"mm/s", false);

    ComboRows(sheet);

    sheet.Heading(L"Check boxes");
    CheckBox(sheet, font.Get(), L"Mirror", false, true, false, L"off");
    CheckBox(sheet, font.Get(), L"Mirror", true, true, false, L"on");
    CheckBox(sheet, font.Get(), L"Mirror", false, true, true, L"pressed");
    CheckBox(sheet, font.Get(), L"Return to origin", true, false, false, L"disabled, on");
    CheckBox(sheet, font.Get(), L"Keep proportions", false, false, false, L"disabled, off");
    CheckBox(sheet, font.Get(), L"\u4fdd\u6301\u6bd4\u4f8b", true, true, false, L"Chinese");

    sheet.Heading(L"Buttons: normal, hot, pressed, focused, disabled");
    // In heading order: normal 0x100, hot 0x101, pressed 0x102, focused 0x300, disabled 0.
    const int buttonFlags[] = {0x100, 0x101, 0x102, 0x300, 0x000};
    for (int flags : buttonFlags) {
        const RECT cell = sheet.Cell(Px(90), ButtonHeightFor(FALSE));
        PaintButtonFace(sheet.dc(), kPinnedFieldColor, flags, cell.left, cell.top, cell.right,
                        cell.bottom, L"&Apply");
    }
    for (const wchar_t* caption : {L"\u5e94\u7528", L"\u9069\u7528", L"\uc801\uc6a9"}) {
        // ButtonHeightFor(TRUE) is the lower of the two heights, as ControlsTest.cpp checks, and
        // it is used for the three CJK captions.
        const RECT cell = sheet.Cell(Px(70), ButtonHeightFor(TRUE));
        PaintButtonFace(sheet.dc(), kPinnedFieldColor, 0x100, cell.left, cell.top, cell.right,
                        cell.bottom, caption);
    }

    sheet.Heading(L"Title labels");
    for (const wchar_t* title : {L"Size", L"Processing", L"\u5c3a\u5bf8", L"\u30b5\u30a4\u30ba"}) {
        const RECT cell = sheet.Cell(Px(200), Px(18));
        // Each label is painted from (0, 0) at the cell's own width and height.
        CellOrigin origin(sheet.dc(), cell);
        PaintTitleLabel(sheet.dc(), font.Get(), kPinnedTitleColor, Width(cell), Height(cell),
                        title);
    }

    sheet.Heading(L"Busy bar steps");
    // Four steps at positions 0, 40, 80 and 120, one cell each.
    for (int position = 0; position < 160; position += 40) {
        const RECT cell = sheet.Cell(Px(120), Px(6));
        PaintBusyBar(sheet.dc(), RGB(232, 236, 242), kAccent, -1, position, cell.left, cell.top,
                     cell.right, cell.bottom);
    }
    const RECT busy = sheet.Cell(Px(120), Px(28), L"caption busy bar");
    PaintCaptionBusyBar(sheet.dc(), nullptr, 50, busy.left, busy.top, busy.right, busy.bottom);
}

struct Layer {
    unsigned char output;
    COLORREF color;
    int mode;
    int tenths;
    double speed;
};

void PaintLayer(HDC dc, const Layer& layer, const RECT& rect, int column, int flags) {
    // The record is 40 bytes. Output goes to byte 0, colour to 4, mode to 8, tenths to 12 and
    // speed to 24; bytes 1 to 3, 16 to 23 and 32 to 39 stay zero.
    unsigned char record[40] = {};
    record[0] = layer.output;
    std::memcpy(record + 4, &layer.color, 4);
    std::memcpy(record + 8, &layer.mode, 4);
    std::memcpy(record + 12, &layer.tenths, 4);
    std::memcpy(record + 24, &layer.speed, 8);
    PaintLayerItem(dc, record, rect.left, rect.top, rect.right, rect.bottom, column, flags);
}

// The first layers panel draws all four rows, and the green-accent panel draws the first two.
const Layer kLayers[] = {
    {1, RGB(0, 0, 0), 0, 450, 250.0},
    {1, RGB(230, 30, 30), 1, 999, 12.5},
    {0, RGB(40, 90, 220), 1, 300, 20.0},
    {1, RGB(0, 160, 80), 1, 800, 8.0},
};

void SidePanelRows(ContactSheet& sheet) {
    const int width = Px(288);
    // dpi / 4 rounded up to an even number: 96 gives 24, and 108 gives 27 + 1 = 28.
    const int caption = (Dpi() / 4 + 1) & ~1;
    const int height = Px(250);
    struct Panel {
        const wchar_t* label;
        const wchar_t* caption;
        int flags;
    } panels[] = {
        {L"idle, start hot", L"Machine", (2 << 21) | (9 << 12)},
        {L"running 40 %, jog up pressed", L"Machine",
         (2 << 21) | (10 << 12) | 0x40000 | 0x100000 | 0x80000 | (40 << 24)},
        {L"paused 75 %, stop hot, rotary", L"Machine|Rotary",
         (2 << 21) | (3 << 12) | 0x100000 | 0x800000 | (75 << 24)},
        {L"idle, step X hot", L"Machine", (2 << 21) | (14 << 12)},
        {L"simplified Chinese", L"\u673a\u5668", (2 << 21) | (1 << 12)},
    };
    sheet.Heading(L"Command panel");
    for (const Panel& panel : panels) {
        // Only a caption whose first character lies above 0x2E80, the CJK one in the last panel,
        // switches the language. -1 is set after every panel either way.
        if (panel.caption[0] > 0x2E80)
            SetLibraryLanguage(0);
        const RECT cell = sheet.Cell(width, height, panel.label);
        CellOrigin origin(sheet.dc(), cell);
        PaintSidePanel(sheet.dc(), panel.caption, width, height, caption, 10.0, 2.5, panel.flags);
        SetLibraryLanguage(-1);
    }

    sheet.Heading(L"Layers and settings panels");
    // Room for the caption, four Px(21) rows and Px(40) below them: 24 + 84 + 40 = 148 at 96 dpi.
    const int layersHeight = caption + 4 * Px(21) + Px(40);
    RECT cell = sheet.Cell(width, layersHeight, L"layers with items, up hot, second selected");
    {
        CellOrigin origin(sheet.dc(), cell);
        PaintSidePanel(sheet.dc(), L"Layers", width, layersHeight, caption, 0, 0,
                       (1 << 21) | (2 << 12));
        const int column = SidePanelColumnWidth(width, caption);
        for (int i = 0; i < 4; ++i) {
            // Items sit 1 px in from each side, stacked directly under the caption.
            const RECT item{1, caption + i * Px(21), width - 1, caption + (i + 1) * Px(21)};
            PaintLayer(sheet.dc(), kLayers[i], item, column,
                       (i << 16) | (i == 1 ? 8 : 0) | (i == 3 ? 2 : 0));
        }
    }
    cell = sheet.Cell(width, layersHeight, L"settings, close hot");
    {
        CellOrigin origin(sheet.dc(), cell);
        PaintSidePanel(sheet.dc(), L"Job settings", width, layersHeight, caption, 0, 0,
                       (0 << 21) | (1 << 12) | 1010);
    }
    // The green accent is set only for this panel and its Apply button, and kAccent is written
    // back afterwards.
    SetAccent(0x00457A10);
    cell = sheet.Cell(width, layersHeight, L"green accent");
    {
        CellOrigin origin(sheet.dc(), cell);
        PaintSidePanel(sheet.dc(), L"Layers", width, layersHeight, caption, 0, 0, 1 << 21);
        const int column = SidePanelColumnWidth(width, caption);
        for (int i = 0; i < 2; ++i) {
            const RECT item{1, caption + i * Px(21), width - 1, caption + (i + 1) * Px(21)};
            PaintLayer(sheet.dc(), kLayers[i], item, column, (i << 16) | (i == 0 ? 8 : 0));
        }
        // The button is Px(90) wide and Px(28) tall, placed Px(8) in from the left and from the
        // bottom.
        PaintButtonFace(sheet.dc(), kPinnedFieldColor, 0x102, Px(8), layersHeight - Px(36), Px(98),
                        layersHeight - Px(8), L"Apply");
    }
    SetAccent(kAccent);
}

void PaintAll(ContactSheet& sheet) {
    // The accent is written first so the sheet does not depend on whatever accent was set before.
    SetAccent(kAccent);
    CaptionRows(sheet);
    GlyphRows(sheet);
    MenuRows(sheet);
    ControlRows(sheet);
    SidePanelRows(sheet);
}

TEST(ContactSheet, PaintsEveryPictureIntoAPng) {
    // The sheet is Px(3400) tall, and Save crops it to the rows actually used.
    ContactSheet sheet(Px(1100), Px(3400), Dpi());
    PaintAll(sheet);
    const std::wstring path =
        BuildFolder() + L"\\contact-sheet-" + std::to_wstring(Dpi()) + L".png";
    EXPECT_TRUE(sheet.Save(path));
    // GetFileAttributesW returns INVALID_FILE_ATTRIBUTES when nothing is at the path, so this
    // confirms the file was written where expected.
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
