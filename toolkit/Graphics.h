// Colours, fonts, brushes, pens and the canvas that draws with them on a device context.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "libs/shared/Win32Handles.h"
#include "toolkit/Types.h"

// 0x00BBGGRR, or a system colour: 0x80000000 | the GetSysColor index.
using TColor = int32_t;
constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(index));
}
constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clHotLight = SystemColor(COLOR_HOTLIGHT);
constexpr TColor clMenuHighlight = SystemColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SystemColor(COLOR_MENUBAR);
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The RGB value of a colour; system colours are looked up now.
COLORREF ColorToRGB(TColor color);

// Base of the drawing tools: owns its GDI object, made on first use of Handle and remade after
// a change. OnChange tells the owner (a control or a canvas) of every change.
// Descendants implement MakeHandle; they must not override the rest.
class TGraphicsObject {
  public:
    TGraphicsObject() = default;
    TGraphicsObject(const TGraphicsObject&) = delete;
    TGraphicsObject& operator=(const TGraphicsObject&) = delete;
    virtual ~TGraphicsObject() = default;

    std::function<void(TGraphicsObject* sender)> OnChange;

  protected:
    // The object's handle, owned by this object; made on first use.
    HGDIOBJ HandleObject() const;
    // Drops the handle and tells OnChange.
    void Changed();
    virtual HGDIOBJ MakeHandle() const = 0;

  private:
    mutable lumacarve::UniqueHandle<HGDIOBJ, lumacarve::GdiObjectTraits<HGDIOBJ>> handle_;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// Not meant to be derived from, like TBrush and TPen: a change goes through the setters, which
// tell OnChange.
class TFont : public TGraphicsObject {
  public:
    TFont();

    const std::wstring& Name() const { return name_; }
    void SetName(const std::wstring& name);
    // Height in pixels (negative: character height, as LOGFONT); Size in points at
    // PixelsPerInch. Setting one sets the other.
    int Height() const { return height_; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    BYTE Charset() const { return charset_; }
    void SetCharset(BYTE charset);

    // Takes name, height, styles and charset from a LOGFONT (colour unchanged).
    void SetLogFont(const LOGFONTW& logFont);
    LOGFONTW LogFont() const;
    void Assign(const TFont& source);
    bool SameAs(const TFont& other) const;
    // Owned by the font; valid until the next change.
    HFONT Handle() const { return static_cast<HFONT>(HandleObject()); }

  protected:
    HGDIOBJ MakeHandle() const override;

  private:
    std::wstring name_;
    int height_;
    int pixelsPerInch_;
    TColor color_ = clWindowText;
    TFontStyles style_;
    BYTE charset_ = DEFAULT_CHARSET;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
  public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    void Assign(const TBrush& source);
    // Owned by the brush; valid until the next change.
    HBRUSH Handle() const { return static_cast<HBRUSH>(HandleObject()); }

  protected:
    HGDIOBJ MakeHandle() const override;

  private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psClear };

class TPen : public TGraphicsObject {
  public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    // Owned by the pen; valid until the next change.
    HPEN Handle() const { return static_cast<HPEN>(HandleObject()); }

  protected:
    HGDIOBJ MakeHandle() const override;

  private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

// Draws on a device context it does not own with its font, brush and pen, selected while the
// canvas holds the DC; the DC's previous objects are put back when the canvas lets go of it.
// Descendants that find their DC themselves (a control's canvas) override CreateHandle; the
// drawing operations must not be overridden.
class TCanvas {
  public:
    TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas();

    // The DC in use; asks CreateHandle for one when there is none.
    HDC Handle();
    bool HandleAllocated() const { return dc_ != nullptr; }
    // Adopts a DC (not owned) or lets go of it (nullptr), restoring its objects.
    void SetHandle(HDC dc);

    TFont& Font() { return font_; }
    TBrush& Brush() { return brush_; }
    TPen& Pen() { return pen_; }
    // DrawText flags used by TextRect.
    UINT TextFlags() const { return textFlags_; }
    void SetTextFlags(UINT flags) { textFlags_ = flags; }

    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void Rectangle(const TRect& rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const std::wstring& text);
    void TextRect(const TRect& rect, const std::wstring& text);
    SIZE TextExtent(const std::wstring& text);
    int TextWidth(const std::wstring& text) { return TextExtent(text).cx; }
    int TextHeight(const std::wstring& text) { return TextExtent(text).cy; }

  protected:
    virtual void CreateHandle() {}

  private:
    void SelectTools();

    HDC dc_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    HGDIOBJ oldBrush_ = nullptr;
    HGDIOBJ oldPen_ = nullptr;
    TFont font_;
    TBrush brush_;
    TPen pen_;
    UINT textFlags_ = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
};
