// Control library: every picture that is not a standard control (frame, caption, caption
// buttons and glyphs 1000-1090, menus, fields, combos, check boxes, buttons, side panels,
// layer items, busy bars), the theme colours, and small process and window helpers.
// Colours are 0x00BBGGRR; -1 for a colour means "the theme's choice". Rectangles are four
// integers (left, top, right, bottom) unless a RECT pointer is named. Nothing here throws.
#pragma once

#include <windows.h>

extern "C" {

// ---- Process and window helpers ----

// Holds the system-wide named mutex called instanceName and registers the focus message
// (stored in *focusMessage in either case). True when another instance holds the mutex.
BOOL __stdcall FindRunningInstance(UINT* focusMessage, const wchar_t* instanceName);
// Broadcasts the focus message so that the running instance comes forward.
void __stdcall CallInstanceForward(UINT focusMessage);
// Restores and activates the window, also when another program has the foreground.
void __stdcall BringWindowForward(HWND window);
// True when a top-level window of that class exists.
BOOL __stdcall WindowClassExists(const wchar_t* className);
// Registers the window for WM_DEVICECHANGE notices of every device interface.
BOOL __stdcall RegisterDeviceNotices(HWND window);
// The screen's pixels per inch (which: 0 vertical, 1 horizontal).
int __stdcall ScreenPixelsPerInch(int which);
BOOL __stdcall FolderExists(const wchar_t* path);
// The index (0 to highest) of the first entry equal to text ignoring case, or -1.
int __stdcall IndexOfText(const wchar_t* text, const wchar_t* const* entries, int highest);
int __stdcall Min(int a, int b);
int __stdcall Max(int a, int b);
// point[0] := x, point[1] := y.
void __stdcall MakeFloatPoint(double* point, double x, double y);
// Exchanges the byteCount bytes at a and b (at most 64).
void __stdcall SwapValues(void* a, void* b, int byteCount);

// ---- Theme state ----

// colors: theme (accent), content, menu-icon colour; -1 lets the library derive it from the
// accent. The window, when given, is repainted with its frame and children.
void __stdcall WriteThemeColors(HWND window, const int* colors);
// values: mono-glyph flag, theme, content and menu-icon colour. True on success.
BOOL __stdcall ReadThemeValues(int* values);
// The two companion colours of the custom theme (content, menu icon).
void __stdcall WriteCompanionColors(int contentColor, int menuIconColor);
BOOL __stdcall ReadCompanionColors(int* colors);
// Without a window: mono glyphs := value non-zero. With a window (the mono-glyph caption
// button): a non-zero value toggles the setting, then the window is repainted.
void __stdcall SetMonoGlyphs(HWND window, int value);
// index -1: the number of palette entries; otherwise the colour of entry index, -1 for a
// separator. The last entry is the custom colour.
int __stdcall ThemePaletteColor(int index);
BOOL __stdcall IsCurrentThemeColor(int color);
// -1 automatic, 0 simplified Chinese, 1 traditional Chinese, 2 any other pack: picks the
// typeface the library draws its texts with.
void __stdcall SetLibraryLanguage(int language);

// ---- Skinned frame ----

// Called back by PaintFrame with a device context of the whole window.
typedef void(__stdcall* CaptionPaintProc)(void* owner, HDC dc);
// Called back by RepaintCaptionButton; hotOrPressed is false (the button knows its state).
typedef void(__stdcall* CaptionButtonDrawProc)(void* button, HDC dc, BOOL hotOrPressed);

// Border and caption background of the window, then paintCaption(owner, dc). region is the
// update region of WM_NCPAINT (1 or 0: the whole frame).
void __stdcall PaintFrame(HWND window, HRGN region, CaptionPaintProc paintCaption, void* owner);
void __stdcall PaintCaptionText(HDC dc, const wchar_t* text, int left, int top, int right,
                                int bottom);
// Paints the caption background and text again in a window DC (after WM_SETTEXT).
void __stdcall RepaintCaptionText(HWND window, const wchar_t* text, int left, int top, int right,
                                  int bottom);
void __stdcall PaintCaptionIcon(HDC dc, HWND window, int left, int top, int right, int bottom,
                                int image);
// dc may be 0: the window's DC is used. position 0 to 100.
void __stdcall PaintCaptionProgress(HDC dc, HWND window, int left, int top, int right, int bottom,
                                    int position);
void __stdcall PaintCaptionBusyBar(HDC dc, HWND window, int position, int left, int top, int right,
                                   int bottom);
// Maps a rectangle in window coordinates to the screen; repaint 1 also repaints that part of
// the frame. screenRect may be null.
void __stdcall FrameRectToScreen(HWND window, const RECT* windowRect, int repaint,
                                 RECT* screenRect);
// True when the window is visible, not minimised and has a caption area to paint.
BOOL __stdcall HasVisibleCaption(HWND window);
void __stdcall SetWindowRedraw(HWND window, BOOL redraw);
// Asks for WM_NCMOUSELEAVE; true when the request was accepted.
BOOL __stdcall RequestFrameLeaveNotice(HWND window);
BOOL __stdcall IsLeftButtonDown();
// Minimise (8), maximise or restore (9), close (20); false for every other kind.
BOOL __stdcall RunCaptionCommand(HWND window, int kind);
// Paints the caption background under the rectangle and calls draw(button, dc, FALSE).
void __stdcall RepaintCaptionButton(HWND window, int left, int top, int right, int bottom,
                                    int paintFlag, CaptionButtonDrawProc draw, void* button);
// A caption button with its glyph. flags: 1 hot or pressed, 2 hot, 0x20 pressed, 4 disabled,
// 8 checked. image 1000 to 1090 (1000 spacer; others outside the range draw no glyph).
void __stdcall PaintGlyph(HDC dc, int left, int top, int right, int bottom, int foreColor,
                          int backColor, int flags, int image);
// The screen rectangle of the button under which a menu is about to open.
void __stdcall SetMenuAnchor(int x, int y, int width, int height);

// ---- Menus ----

// Message 0x600 (wParam 0x600, lParam 0) is posted to window when a menu of its thread
// closes. One hook at a time; a new call replaces it.
BOOL __stdcall HookMenuEnd(HWND window);
void __stdcall UnhookMenuEnd();
// Menu drawing flags.
enum : int {
    kMenuSelected = 0x2,
    kMenuGrayed = 0x4,
    kMenuChecked = 0x8,
    kMenuSeparator = 0x40,
    kMenuFirst = 0x80,
    kMenuLast = 0x100,
    kMenuSmallImage = 0x200,
    kMenuGlyphImage = 0x400,
    kMenuMaximized = 0x800,
};
// An entry of the theme-colour menu: color is the entry's colour; the last entry (flag
// 0x100) is the custom colour and shows the theme glyph.
void __stdcall PaintThemeColorItem(HDC dc, int left, int top, int right, int bottom, int flags,
                                   int color);
void __stdcall PaintMenuItem(HDC dc, int left, int top, int right, int bottom,
                             const wchar_t* caption, const wchar_t* shortcut, int image,
                             int flags);

// ---- Fields ----

// The fixed edit height; below 10 when not measured yet.
int __stdcall ReadFieldHeight();
// Measures the height of a one-line edit with that window's font and border, stores and
// returns it.
int __stdcall MeasureFieldHeight(HWND edit);
int __stdcall ArrowColumnWidth();
void __stdcall PaintFlatArrows(HWND button, HDC dc, BOOL horizontal);
// The unit text at the right end of the edit, left of the arrow column.
void __stdcall PaintUnitText(HDC dc, HWND edit, HFONT font, const wchar_t* unit,
                             int buttonWidth);
// Sets the edit's formatting rectangle (EM_SETRECTNP) so the text leaves room for the unit
// and the arrow column; the rectangle set goes to *area.
void __stdcall FitEditTextArea(RECT* area, HWND edit, HFONT font, const wchar_t* unit,
                               BOOL border3d, int buttonWidth);

// ---- Combo boxes ----

// Item height and drop-down width from the texts (entries 0 to highest).
void __stdcall SizeComboList(HWND combo, HFONT font, int fontHeight, BOOL adjustWidth,
                             const wchar_t* const* texts, int highest);
// Places the open list below (or above) the combo: at least width wide, one itemHeight per
// item up to dropDownCount. *droppingDown is 1 while the list is moved.
void __stdcall SizeComboDropDown(HWND combo, HWND list, int itemCount, int width, int itemHeight,
                                 int dropDownCount, BYTE* droppingDown);
// Item flags: 1 focused, 2 enabled, 4 default font colour, 8 selected, 0x10 the closed
// combo's selection field; bits 16-31 the glyph style.
void __stdcall PaintComboItem(HDC dc, const wchar_t* text, int index, int left, int top,
                              int right, int bottom, HBRUSH brush, int flags);
void __stdcall PaintGlyphComboItem(HDC dc, HWND combo, const wchar_t* text, int index, int left,
                                   int top, int right, int bottom, HBRUSH brush, int flags);
void __stdcall PrepareGlyphComboList(HWND combo, int style, int fontHeight);

// ---- Check box, labels, buttons, hints ----

// Paints the parent's background under a child placed at (left, top) of the parent.
void __stdcall PaintUnderlay(HDC dc, int left, int top, HWND parent);
void __stdcall MeasureCheckBox(SIZE* size, HFONT font, const wchar_t* caption);
// Paints the box over a standard check box already drawn into dc (width x height): the
// library's box replaces the system's, keeping its check state read from the pixels.
void __stdcall PaintCheckMarkBox(HDC dc, COLORREF color, int width, int height, BOOL enabled,
                                 BOOL pressed, BOOL rightToLeft);
// mode 1: plain copy; 2: AND; 3: copy leaving pixels of keyColor out. scale 1: natural size,
// any other: stretched to width x height.
void __stdcall CopyBitmapToDC(HDC dc, HBITMAP bitmap, int x, int y, int width, int height,
                              int mode, int scale, COLORREF keyColor);
void __stdcall TextExtentOf(SIZE* size, HFONT font, const wchar_t* text);
void __stdcall PaintTitleLabel(HDC dc, HFONT font, COLORREF color, int width, int height,
                               const wchar_t* caption);
int __stdcall ButtonHeightFor(BOOL small);
// flags: low byte 0 normal, 1 hot, 2 pressed; 0x100 enabled; 0x200 focused.
void __stdcall PaintButtonFace(HDC dc, COLORREF fontColor, int flags, int left, int top,
                               int right, int bottom, const wchar_t* caption);
// Where a hint's top-left corner goes: below and right of the cursor by the cursor's size
// plus offset.
BOOL __stdcall HintAnchorPoint(POINT* point, int offset);

// ---- Side panels ----

// Drawing flags: bits 0-11 style, 12-17 area code (+0x20 normal look), 0x40000 pressed,
// 0x80000 not paused, 0x100000 running, bits 21-22 window kind, 0x800000 rotary, 24-30
// progress.
void __stdcall PaintSidePanel(HDC dc, const wchar_t* caption, int width, int height,
                              int captionHeight, double stepX, double stepY, int flags);
void __stdcall PaintSidePanelArea(HWND panel, int width, int height, int captionHeight,
                                  double stepX, double stepY, int flags);
// kindBits: the window kind shifted left by 21. 0 when no area lies under (x, y).
int __stdcall SidePanelAreaAt(int width, int height, int captionHeight, double stepX,
                              double stepY, int kindBits, int x, int y);
BOOL __stdcall SidePanelAreaRect(RECT* rect, int area, int width, int height, int captionHeight,
                                 double stepX, double stepY, int kindBits);
int __stdcall SidePanelColumnWidth(int width, int captionHeight);

// ---- Layer list ----

// entry: the 40-byte layer record (Output at 0, Color at 4, Mode at 8, Tenths at 12, Value
// double at 24). flags: item index << 16, 8 selected, 2 last item.
void __stdcall PaintLayerItem(HDC dc, const void* entry, int left, int top, int right,
                              int bottom, int columnWidth, int flags);
void __stdcall PaintLayerGrid(HWND list, int left, int top, int right, int bottom,
                              int columnWidth, int itemHeight);
void __stdcall PaintLayerBusyMark(HWND list, int columnWidth, int position, COLORREF color,
                                  int left, int top, int right, int bottom);
// 1 and 4 output, 2 mode, 3 power, 5 speed, 0 none. values: a 40-byte record with the
// power (tenths, as a double) at 16 and the speed at 32.
int __stdcall LayerItemAreaAt(int left, int top, int right, int bottom, int columnWidth,
                              const void* values, int x, int y);

// ---- Drawing helpers ----

// Select the DC's own pen and brush (no object is created) set to colour.
void __stdcall UseSolidPen(HDC dc, COLORREF color);
void __stdcall UseSolidBrush(HDC dc, COLORREF color);
void __stdcall UsePenAndBrush(HDC dc, COLORREF color);
void __stdcall DrawRectangle(HDC dc, int left, int top, int right, int bottom);
void __stdcall FillRectColor(HDC dc, int left, int top, int right, int bottom, COLORREF color);
void __stdcall DrawLineSegment(HDC dc, int x1, int y1, int x2, int y2);
void __stdcall DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y, DWORD rasterOperation);
// A horizontal line through the first rectangle's top and a vertical one through the
// second's left, each spanning its rectangle.
void __stdcall DrawGuideLines(HDC dc, int hLeft, int hTop, int hRight, int hBottom, int vLeft,
                              int vTop, int vRight, int vBottom, COLORREF color);
// A moving bar: track colour, bar colour, -1, position (grows by 10 per step).
void __stdcall PaintBusyBar(HDC dc, COLORREF trackColor, COLORREF barColor, int style,
                            int position, int left, int top, int right, int bottom);

}
