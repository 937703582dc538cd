/*
 * Converts colours to RGB and implements the GDI drawing tools and the canvas. Each tool creates
 * its GDI object on first use and drops it when a setter changes something. OnChange lets a canvas
 * holding a DC select the new object before the old one is deleted. The canvas selects its tools
 * into a DC it adopts and puts the DC's previous objects back when it lets go.
 */
#include "toolkit/Graphics.h"

COLORREF ColorToRGB(TColor color) {
    // A system colour has the top bit set, so it is negative as an int32_t. For example, clBtnFace
    // is 0x80000000 | COLOR_BTNFACE, and the low byte gives GetSysColor index 15. Plain colours
    // such as clNavy (0x800000) only lose any bits above 24.
    if (color < 0)
        return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color) & 0xFFFFFF;
}

HGDIOBJ TGraphicsObject::HandleObject() const {
    // handle_ is mutable, so the const getters can create the object lazily.
    if (!handle_)
        handle_.Reset(MakeHandle());
    return handle_.Get();
}

void TGraphicsObject::Changed() {
    // The old object may still be selected into a canvas: it goes only after OnChange has let
    // the canvas select the new one.
    lumacarve::UniqueHandle<HGDIOBJ, lumacarve::GdiObjectTraits<HGDIOBJ>> old(handle_.Release());
    // OnChange may be empty for a tool that no canvas or control watches.
    if (OnChange)
        OnChange(this);
}

namespace {

int ScreenPixelsPerInch() {
    lumacarve::WindowDC screen(nullptr);
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

}  // namespace

TFont::TFont() : name_(L"Tahoma"), pixelsPerInch_(ScreenPixelsPerInch()) {
    // Eight points at the screen DPI. At 96 DPI, MulDiv(8, 96, 72) rounds 10.67 to 11, so the
    // height is -11.
    height_ = -MulDiv(8, pixelsPerInch_, 72);
}

void TFont::SetName(const std::wstring& name) {
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_)
        return;
    height_ = height;
    Changed();
}

int TFont::Size() const {
    // This is the inverse of SetSize. A height of -11 at 96 DPI gives -MulDiv(-11, 72, 96) = 8
    // points.
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int points) {
    // Going through SetHeight means a size that rounds to the current height does not drop the
    // handle.
    SetHeight(-MulDiv(points, pixelsPerInch_, 72));
}

void TFont::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::SetCharset(BYTE charset) {
    if (charset == charset_)
        return;
    charset_ = charset;
    Changed();
}

void TFont::SetLogFont(const LOGFONTW& logFont) {
    name_ = logFont.lfFaceName;
    height_ = logFont.lfHeight;
    style_ = {};
    // Only FW_BOLD (700) and above count as bold, so a weight of 600 loses its boldness here.
    style_.Set(fsBold, logFont.lfWeight >= FW_BOLD);
    style_.Set(fsItalic, logFont.lfItalic != 0);
    style_.Set(fsUnderline, logFont.lfUnderline != 0);
    style_.Set(fsStrikeOut, logFont.lfStrikeOut != 0);
    charset_ = logFont.lfCharSet;
    // Changed is called even when nothing differs, unlike the single setters.
    Changed();
}

LOGFONTW TFont::LogFont() const {
    LOGFONTW logFont{};
    logFont.lfHeight = height_;
    logFont.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = style_.Contains(fsItalic);
    logFont.lfUnderline = style_.Contains(fsUnderline);
    logFont.lfStrikeOut = style_.Contains(fsStrikeOut);
    logFont.lfCharSet = charset_;
    logFont.lfQuality = DEFAULT_QUALITY;
    // lstrcpynW truncates a longer name to LF_FACESIZE - 1 characters plus the terminator.
    lstrcpynW(logFont.lfFaceName, name_.c_str(), LF_FACESIZE);
    return logFont;
}

bool TFont::SameAs(const TFont& other) const {
    // pixelsPerInch_ is not compared, and Assign does not copy it either.
    return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
           style_ == other.style_ && charset_ == other.charset_;
}

void TFont::Assign(const TFont& source) {
    if (SameAs(source))
        return;
    name_ = source.name_;
    height_ = source.height_;
    color_ = source.color_;
    style_ = source.style_;
    charset_ = source.charset_;
    Changed();
}

HGDIOBJ TFont::MakeHandle() const {
    LOGFONTW logFont = LogFont();
    return CreateFontIndirectW(&logFont);
}

void TBrush::SetColor(TColor color) {
    // Setting a colour also makes the brush solid. On a clear brush, this rebuilds the handle even
    // when the colour is unchanged.
    if (color == color_ && style_ == bsSolid)
        return;
    color_ = color;
    style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TBrush::Assign(const TBrush& source) {
    color_ = source.color_;
    style_ = source.style_;
    // Changed is called without comparing, so the handle is always rebuilt.
    Changed();
}

HGDIOBJ TBrush::MakeHandle() const {
    LOGBRUSH logBrush{style_ == bsClear ? static_cast<UINT>(BS_NULL) : BS_SOLID, ColorToRGB(color_),
                      0};
    return CreateBrushIndirect(&logBrush);
}

void TPen::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TPen::SetWidth(int width) {
    if (width == width_)
        return;
    width_ = width;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

HGDIOBJ TPen::MakeHandle() const {
    // The entries are indexed by TPenStyle, so their order must follow the enum, from psSolid to
    // psClear.
    static constexpr int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_NULL};
    return CreatePen(kStyles[style_], width_, ColorToRGB(color_));
}

TCanvas::TCanvas() {
    // Reselecting while a DC is held puts the new handle into it before Changed destroys the old
    // one. It also reapplies the text and background colours.
    auto reselect = [this](TGraphicsObject*) {
        if (dc_)
            SelectTools();
    };
    font_.OnChange = reselect;
    brush_.OnChange = reselect;
    pen_.OnChange = reselect;
}

TCanvas::~TCanvas() {
    // This restores the DC's original objects before the tools, and their handles, are destroyed.
    SetHandle(nullptr);
}

HDC TCanvas::Handle() {
    if (!dc_)
        CreateHandle();
    return dc_;
}

void TCanvas::SetHandle(HDC dc) {
    if (dc == dc_)
        return;
    if (dc_) {
        // The current DC gets its own objects back before the canvas moves to another DC or to
        // none.
        SelectObject(dc_, oldFont_);
        SelectObject(dc_, oldBrush_);
        SelectObject(dc_, oldPen_);
        oldFont_ = oldBrush_ = oldPen_ = nullptr;
    }
    dc_ = dc;
    if (dc_) {
        // Only this first selection's return values are the DC's originals. SelectTools then
        // reselects the same handles and sets the colours.
        oldFont_ = SelectObject(dc_, font_.Handle());
        oldBrush_ = SelectObject(dc_, brush_.Handle());
        oldPen_ = SelectObject(dc_, pen_.Handle());
        SelectTools();
    }
}

void TCanvas::SelectTools() {
    SelectObject(dc_, font_.Handle());
    SelectObject(dc_, brush_.Handle());
    SelectObject(dc_, pen_.Handle());
    SetTextColor(dc_, ColorToRGB(font_.Color()));
    SetBkColor(dc_, ColorToRGB(brush_.Color()));
    SetBkMode(dc_, brush_.Style() == bsClear ? TRANSPARENT : OPAQUE);
}

void TCanvas::FillRect(const TRect& rect) {
    ::FillRect(Handle(), &rect, brush_.Handle());
}

void TCanvas::FrameRect(const TRect& rect) {
    ::FrameRect(Handle(), &rect, brush_.Handle());
}

void TCanvas::Rectangle(const TRect& rect) {
    ::Rectangle(Handle(), rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::MoveTo(int x, int y) {
    MoveToEx(Handle(), x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    ::LineTo(Handle(), x, y);
}

void TCanvas::TextOut(int x, int y, const std::wstring& text) {
    ::TextOutW(Handle(), x, y, text.c_str(), static_cast<int>(text.size()));
}

void TCanvas::TextRect(const TRect& rect, const std::wstring& text) {
    // DrawTextW takes a non-const RECT, so the const rect is copied.
    RECT r = rect;
    DrawTextW(Handle(), text.c_str(), static_cast<int>(text.size()), &r, textFlags_);
}

SIZE TCanvas::TextExtent(const std::wstring& text) {
    // If the measurement fails, the size stays 0 x 0.
    SIZE size{0, 0};
    GetTextExtentPoint32W(Handle(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}
