#include "controls/ORVUnicodeCustomComboBox.h"

#include <commctrl.h>
#include <versionhelpers.h>

#include <cstdlib>
#include <vector>

#include "controls/ComboItemFlags.h"
#include "controls/ControlEdges.h"
#include "controls/PinnedFontColor.h"
#include "controls/TesselGUI.h"
#include "controls/VisualThemes.h"
#include "engine/VADEVA32.h"
#include "libs/shared/Win32Handles.h"

namespace {

// Posted when the system has placed the open list, so that the library's placement is last.
constexpr UINT kSizeOpenListMessage = WM_APP + 0x41;

}  // namespace

TORVUnicodeCustomComboBox::TORVUnicodeCustomComboBox(TComponent* owner) : TCustomComboBox(owner) {
    SetStyle(csOwnerDrawFixed);
    SetAdjustLBoxWidth(true);
    SetDropDownCount(9);
    SetDefColorOfFont(true);
}

void TORVUnicodeCustomComboBox::SetDefColorOfFont(bool on) {
    if (on == defColorOfFont_)
        return;
    defColorOfFont_ = on;
    ApplyDefaultFontColor();
}

void TORVUnicodeCustomComboBox::ApplyDefaultFontColor() {
    if (defColorOfFont_)
        Font().SetColor(kPinnedFieldFontColor);
}

int TORVUnicodeCustomComboBox::FarEdge(bool vertical) const {
    return FarEdgeOf(*this, vertical);
}

void TORVUnicodeCustomComboBox::Loaded() {
    TCustomComboBox::Loaded();
    ApplyVisualThemes();
}

void TORVUnicodeCustomComboBox::ApplyVisualThemes() {
    // Without themes the field gets a flat one-pixel frame of its own (the non-client area).
    SetCtl3D(VisualThemesEnabled());
}

void TORVUnicodeCustomComboBox::AdjustHeights() {
    if (!HandleAllocated())
        return;
    // The window's own height: the system sizes the field while the window is made, before the
    // control hears of it. A second pass evens out systems that pad the field differently when
    // it is made and when its height is set.
    for (int pass = 0; pass < 2; ++pass) {
        RECT window{};
        GetWindowRect(Handle(), &window);
        const int excess = window.bottom - window.top - FixedEditHeight();
        if (excess == 0)
            return;
        SetItemHeight(ItemHeight() - excess);
    }
}

void TORVUnicodeCustomComboBox::CreateWnd() {
    TCustomComboBox::CreateWnd();
    SetMinVisibleItems();
    if (ItemCount() > 0)
        AdjustListWidth();
    // A field created at run time never sees the font change that fits it at load time.
    AdjustHeights();
}

void TORVUnicodeCustomComboBox::SetMinVisibleItems() {
    if (HandleAllocated() && IsWindowsVistaOrGreater())
        SendMessageW(Handle(), CB_SETMINVISIBLE, DropDownCount(), 0);
}

void TORVUnicodeCustomComboBox::SetDropDownCount(int count) {
    TCustomComboBox::SetDropDownCount(count);
    SetMinVisibleItems();
}

void TORVUnicodeCustomComboBox::SetItemHeight(int height) {
    const int old = ItemHeight();
    TCustomComboBox::SetItemHeight(height);
    if (ItemHeight() != old)
        AdjustListWidth();
}

void TORVUnicodeCustomComboBox::DropDown() {
    AdjustListWidth();
    TCustomComboBox::DropDown();
}

void TORVUnicodeCustomComboBox::AdjustDropDown() {
    TCustomComboBox::AdjustDropDown();
    PostMessageW(Handle(), kSizeOpenListMessage, 0, 0);
}

void TORVUnicodeCustomComboBox::SizeOpenList() {
    if (!DroppedDown())
        return;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(Handle(), &info))
        return;
    const int width = static_cast<int>(SendMessageW(Handle(), CB_GETDROPPEDWIDTH, 0, 0));
    const int itemHeight = static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
    SizeComboDropDown(Handle(), info.hwndList, ItemCount(), width, itemHeight, DropDownCount(),
                      &droppingDown_);
}

void TORVUnicodeCustomComboBox::AdjustListWidth() {
    if (!HandleAllocated())
        return;
    // Last item first, as the library expects them.
    std::vector<std::wstring> texts;
    for (int i = ItemCount() - 1; i >= 0; --i)
        texts.push_back(Items().Get(i));
    std::vector<const wchar_t*> pointers;
    for (const std::wstring& text : texts)
        pointers.push_back(text.c_str());
    SizeComboList(Handle(), Font().Handle(), std::abs(Font().Height()), adjustLBoxWidth_,
                  pointers.empty() ? nullptr : pointers.data(),
                  static_cast<int>(pointers.size()) - 1);
}

std::wstring TORVUnicodeCustomComboBox::ItemText(int index) {
    return index >= 0 && index < ItemCount() ? Items().Get(index) : std::wstring();
}

void TORVUnicodeCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    const UINT flags = Canvas().TextFlags() & ~DT_RTLREADING;
    Canvas().SetTextFlags(BiDiMode() == bdLeftToRight ? flags : flags | DT_RTLREADING);
    if (OnDrawItem)
        OnDrawItem(this, index, rect, state);
    else
        PaintItem(index, rect, state);
}

void TORVUnicodeCustomComboBox::PaintItem(int index, const TRect& rect, TOwnerDrawState state) {
    PaintComboItem(Canvas().Handle(), ItemText(index).c_str(), index, rect.left, rect.top,
                   rect.right, rect.bottom, Brush().Handle(),
                   ItemDrawFlags(state, Enabled(), defColorOfFont_, 0));
}

void TORVUnicodeCustomComboBox::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEWHEEL:
            // A turn of the wheel must not change a choice the user cannot see.
            if (DroppedDown())
                TCustomComboBox::WndProc(message);
            break;
        case CN_DRAWITEM:
            // No dotted focus rectangle, ever.
            reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam)->itemState &= ~ODS_FOCUS;
            TCustomComboBox::WndProc(message);
            break;
        case CM_FONTCHANGED:
            HandleFontChanged(message);
            break;
        case WM_THEMECHANGED:
            TCustomComboBox::WndProc(message);
            ApplyVisualThemes();
            AdjustHeights();
            break;
        case WM_NCCALCSIZE:
            HandleNonClientSize(message);
            break;
        case WM_NCPAINT:
            HandleNonClientPaint(message);
            break;
        case kSizeOpenListMessage:
            SizeOpenList();
            break;
        default:
            TCustomComboBox::WndProc(message);
            break;
    }
}

void TORVUnicodeCustomComboBox::HandleFontChanged(TMessage& message) {
    TCustomComboBox::WndProc(message);
    // Setting the marker colour comes back here and stops at this test.
    if (ComponentState().Contains(csLoading) || Font().Color() == kPinnedFieldFontColor)
        return;
    ApplyDefaultFontColor();
    AdjustHeights();
}

void TORVUnicodeCustomComboBox::HandleNonClientSize(TMessage& message) {
    TCustomComboBox::WndProc(message);
    if (!Ctl3D() && message.WParam)
        InflateRect(&reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0], -1, -1);
}

void TORVUnicodeCustomComboBox::HandleNonClientPaint(TMessage& message) {
    TCustomComboBox::WndProc(message);
    if (Ctl3D())
        return;
    lumacarve::WindowDC dc(Handle(), true);
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    OffsetRect(&rect, -rect.left, -rect.top);
    FrameRect(dc.Get(), &rect, GetSysColorBrush(COLOR_BTNSHADOW));
}
