/*
 * Keeps a tree of TMenuItem objects and turns it into Windows menu handles only on demand. Each
 * property change marks the parent's menu dirty, and Handle rebuilds dirty menus before they are
 * used. Every item gets a unique command id, registered in a static map, so DispatchMenuMessage
 * can route WM_COMMAND, WM_MEASUREITEM and WM_DRAWITEM back to the item for clicks and owner
 * drawing. TMenuActionLink copies action properties onto an item for as long as the item's value
 * still matches the action's. Popup menus are shown with a hidden window as their owner, and that
 * window's procedure feeds the dispatcher.
 */
#include "toolkit/Menus.h"

#include <algorithm>
#include <map>

#include "toolkit/Application.h"
#include "toolkit/Screen.h"

namespace {

std::map<UINT, TMenuItem*>& Commands() {
    // This map links each command id to the live item that holds it. Items add themselves in the
    // constructor and remove themselves in BeforeDestruction.
    static std::map<UINT, TMenuItem*> commands;
    return commands;
}

UINT NextCommand() {
    static UINT next = 100;
    // Ids are handed out from 100 upward, and any id still held by a live item is skipped. While
    // skipping, the search starts again at 100 once it reaches 0xFFF0.
    while (Commands().count(next) || next < 100)
        next = next >= 0xFFF0 ? 100 : next + 1;
    return next++;
}

LRESULT CALLBACK PopupListProcedure(HWND window,
                                    UINT message,
                                    WPARAM wParam,
                                    LPARAM lParam) noexcept {
    TMessage record{message, wParam, lParam, 0};
    // A window procedure must not let an exception reach system code. Any exception is handed to
    // the application's handler, and the message then returns 0.
    try {
        if (DispatchMenuMessage(record))
            return record.Result;
    } catch (...) {
        Application->HandleException(nullptr);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The hidden window that owns the popup menus while they are shown.
HWND PopupListWindow() {
    // The class is registered and the window created once, on first use. This is the owner passed
    // to TrackPopupMenu, so the menu's commands and owner-draw requests come to
    // PopupListProcedure.
    static HWND window = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = PopupListProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ToolkitPopupList";
        RegisterClassW(&windowClass);
        return CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0,
                               0, nullptr, nullptr, windowClass.hInstance, nullptr);
    }();
    return window;
}

std::wstring KeyName(WORD key) {
    static const std::map<WORD, const wchar_t*> kNames = {
        {VK_BACK, L"BkSp"},   {VK_TAB, L"Tab"},    {VK_RETURN, L"Enter"}, {VK_ESCAPE, L"Esc"},
        {VK_SPACE, L"Space"}, {VK_PRIOR, L"PgUp"}, {VK_NEXT, L"PgDn"},    {VK_END, L"End"},
        {VK_HOME, L"Home"},   {VK_LEFT, L"Left"},  {VK_UP, L"Up"},        {VK_RIGHT, L"Right"},
        {VK_DOWN, L"Down"},   {VK_INSERT, L"Ins"}, {VK_DELETE, L"Del"},
    };
    auto found = kNames.find(key);
    if (found != kNames.end())
        return found->second;
    // For digits and capital letters the virtual-key code equals the character.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::wstring(1, static_cast<wchar_t>(key));
    if (key >= VK_F1 && key <= VK_F24)
        return L"F" + std::to_wstring(key - VK_F1 + 1);
    wchar_t name[64];
    // GetKeyNameTextW expects the scan code in bits 16 to 23 of its argument. Keys the system
    // cannot name give an empty string.
    LONG scan = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    return GetKeyNameTextW(scan, name, 64) > 0 ? name : L"";
}

}  // namespace

TShortCut ShortCutFromKey(WORD key, TShiftState shift) {
    // Only the low byte holds the key. The modifiers are added as separate bits.
    TShortCut shortCut = key & 0xFF;
    if (shift.Contains(ssShift))
        shortCut |= scShift;
    if (shift.Contains(ssCtrl))
        shortCut |= scCtrl;
    if (shift.Contains(ssAlt))
        shortCut |= scAlt;
    return shortCut;
}

std::wstring ShortCutToText(TShortCut shortCut) {
    std::wstring name = KeyName(shortCut & 0xFF);
    // A key without a name gives empty text even when modifiers are set.
    if (name.empty())
        return {};
    std::wstring text;
    // Modifiers are always written as Shift, then Ctrl, then Alt. For example, Ctrl plus S gives
    // "Ctrl+S".
    if (shortCut & scShift)
        text += L"Shift+";
    if (shortCut & scCtrl)
        text += L"Ctrl+";
    if (shortCut & scAlt)
        text += L"Alt+";
    return text + name;
}

bool TMenuActionLink::IsCaptionLinked() const {
    // Each of these tests adds a second condition to the base link test: the item's current value
    // must still equal the action's. Setting the property on the item directly therefore stops it
    // from following the action.
    return TActionLink::IsCaptionLinked() && client_->Caption() == CustomAction()->Caption();
}
bool TMenuActionLink::IsCheckedLinked() const {
    return TActionLink::IsCheckedLinked() && client_->Checked() == CustomAction()->Checked();
}
bool TMenuActionLink::IsEnabledLinked() const {
    return TActionLink::IsEnabledLinked() && client_->Enabled() == CustomAction()->Enabled();
}
bool TMenuActionLink::IsHintLinked() const {
    return TActionLink::IsHintLinked() && client_->Hint() == CustomAction()->Hint();
}
bool TMenuActionLink::IsImageIndexLinked() const {
    return TActionLink::IsImageIndexLinked() &&
           client_->ImageIndex() == CustomAction()->ImageIndex();
}
bool TMenuActionLink::IsShortCutLinked() const {
    return TActionLink::IsShortCutLinked() && client_->ShortCut() == CustomAction()->ShortCut();
}
bool TMenuActionLink::IsVisibleLinked() const {
    return TActionLink::IsVisibleLinked() && client_->Visible() == CustomAction()->Visible();
}
bool TMenuActionLink::IsGroupIndexLinked() const {
    return TActionLink::IsGroupIndexLinked() &&
           client_->GroupIndex() == CustomAction()->GroupIndex();
}
bool TMenuActionLink::IsAutoCheckLinked() const {
    // Unlike the others, this test does not consult the base class. Any custom action with a
    // matching AutoCheck is enough.
    return CustomAction() && client_->AutoCheck() == CustomAction()->AutoCheck();
}

void TMenuActionLink::SetCaption(const std::wstring& value) {
    // The setters push a new value to the item only while that property is still linked.
    if (IsCaptionLinked())
        client_->SetCaption(value);
}
void TMenuActionLink::SetChecked(bool value) {
    if (IsCheckedLinked())
        client_->SetChecked(value);
}
void TMenuActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked())
        client_->SetEnabled(value);
}
void TMenuActionLink::SetHint(const std::wstring& value) {
    if (IsHintLinked())
        client_->SetHint(value);
}
void TMenuActionLink::SetImageIndex(int value) {
    if (IsImageIndexLinked())
        client_->SetImageIndex(value);
}
void TMenuActionLink::SetShortCut(TShortCut value) {
    if (IsShortCutLinked())
        client_->SetShortCut(value);
}
void TMenuActionLink::SetVisible(bool value) {
    if (IsVisibleLinked())
        client_->SetVisible(value);
}
void TMenuActionLink::SetAutoCheck(bool value) {
    if (IsAutoCheckLinked())
        client_->SetAutoCheck(value);
}
void TMenuActionLink::SetGroupIndex(int value) {
    if (IsGroupIndexLinked())
        client_->SetGroupIndex(value);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {
    Commands()[command_] = this;
}

TMenuItem::~TMenuItem() {
    // The call is qualified, so this class's cleanup runs even during destruction.
    TMenuItem::BeforeDestruction();
}

void TMenuItem::BeforeDestruction() {
    // The action link is dropped first, so the action cannot call back into an item that is being
    // torn down.
    actionLink_.reset();
    Clear();
    if (parent_)
        parent_->Remove(this);
    if (handle_) {
        while (GetMenuItemCount(handle_) > 0)
            RemoveMenu(handle_, 0, MF_BYPOSITION);  // submenus belong to their items
        DestroyMenu(handle_);
        handle_ = nullptr;
    }
    Commands().erase(command_);
    TComponent::BeforeDestruction();
}

TMenuItem* TMenuItem::FromCommand(UINT command) {
    auto found = Commands().find(command);
    return found != Commands().end() ? found->second : nullptr;
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    // An item has at most one parent, so inserting it moves it out of its old place first. The
    // index is clamped, so -1 or a value past the end lands at the start or the end.
    if (item->parent_)
        item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    dirty_ = true;
    // Changed also marks the grandparent dirty. An item that gains a child must be rebuilt in its
    // parent's menu with a submenu.
    Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end())
        return;
    items_.erase(found);
    item->parent_ = nullptr;
    dirty_ = true;
    Changed();
}

void TMenuItem::Delete(int index) {
    // at() throws std::out_of_range for a bad index. The item is unlinked before it is freed, so
    // it is not found in items_ during destruction.
    TMenuItem* item = items_.at(index);
    Remove(item);
    item->Free();
}

void TMenuItem::Clear() {
    while (!items_.empty())
        Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    // Only the root item created by TMenu has menu_ set. A tree without a TMenu gives null.
    return root->menu_;
}

void TMenuItem::Changed() {
    if (parent_)
        parent_->dirty_ = true;
}

void TMenuItem::SetCaption(const std::wstring& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    Changed();
}

void TMenuItem::SetChecked(bool checked) {
    if (checked == checked_)
        return;
    checked_ = checked;
    Changed();
    // Checking a radio item unchecks the other radio siblings in the same group. Unchecking them
    // does not recurse any further, because they are being set to false.
    if (checked && radioItem_ && parent_)
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
                sibling->SetChecked(false);
}

void TMenuItem::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Changed();
}

void TMenuItem::SetDefault(bool on) {
    if (on == default_)
        return;
    default_ = on;
    Changed();
}

void TMenuItem::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    Changed();
}

void TMenuItem::SetRadioItem(bool on) {
    if (on == radioItem_)
        return;
    radioItem_ = on;
    Changed();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
    if (shortCut == shortCut_)
        return;
    shortCut_ = shortCut;
    Changed();
}

void TMenuItem::SetAction(TBasicAction* action) {
    if (!action) {
        // Without an action, the link is dropped and the item keeps the values it has.
        actionLink_.reset();
        return;
    }
    if (!actionLink_)
        actionLink_ = std::make_unique<TMenuActionLink>(this);
    actionLink_->SetAction(action);
    // The filter ignores notifications from any action other than the one currently assigned.
    actionLink_->OnChange = [this](TBasicAction* sender) {
        if (sender == Action())
            ActionChange(sender, false);
    };
    // While the action is still loading, only properties that are still at their defaults take the
    // action's values.
    ActionChange(action, action->ComponentState().Contains(csLoading));
}

void TMenuItem::ActionChange(TBasicAction* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    // With checkDefaults set, each property is copied only if it still has its default value:
    // false, empty, 0, -1 or true. For example, an item loaded with its own caption keeps that
    // caption.
    if (!checkDefaults || !autoCheck_)
        SetAutoCheck(action->AutoCheck());
    if (!checkDefaults || caption_.empty())
        SetCaption(action->Caption());
    if (!checkDefaults || !checked_)
        SetChecked(action->Checked());
    if (!checkDefaults || enabled_)
        SetEnabled(action->Enabled());
    if (!checkDefaults || hint_.empty())
        SetHint(action->Hint());
    if (!checkDefaults || groupIndex_ == 0)
        SetGroupIndex(action->GroupIndex());
    if (!checkDefaults || imageIndex_ == -1)
        SetImageIndex(action->ImageIndex());
    if (!checkDefaults || shortCut_ == 0)
        SetShortCut(action->ShortCut());
    if (!checkDefaults || visible_)
        SetVisible(action->Visible());
}

HMENU TMenuItem::Handle() {
    if (!handle_) {
        // A newly created handle is empty, so it must be filled.
        handle_ = CreatePopupMenu();
        dirty_ = true;
    }
    if (dirty_)
        Rebuild();
    // A submenu whose own items changed is refreshed even when this menu is not rebuilt. Otherwise
    // its HMENU would keep stale entries.
    for (TMenuItem* item : items_)
        if (item->Count() > 0 && item->dirty_)
            item->Handle();
    return handle_;
}

void TMenuItem::Rebuild() {
    dirty_ = false;
    // Entries are detached, not deleted, so submenu handles survive and are attached again below.
    while (GetMenuItemCount(handle_) > 0)
        RemoveMenu(handle_, 0, MF_BYPOSITION);
    TMenu* menu = GetParentMenu();
    bool ownerDraw = menu && menu->OwnerDraw();
    UINT position = 0;
    for (TMenuItem* item : items_) {
        if (!item->visible_)
            continue;
        std::wstring text = item->caption_;
        if (item->shortCut_)
            text += L"\t" + ShortCutToText(item->shortCut_);
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_DATA;
        info.fType = item->IsLine() ? MFT_SEPARATOR : MFT_STRING;
        if (ownerDraw)
            info.fType |= MFT_OWNERDRAW;
        if (item->radioItem_)
            info.fType |= MFT_RADIOCHECK;
        info.fState = (item->checked_ ? MFS_CHECKED : 0) | (item->default_ ? MFS_DEFAULT : 0) |
                      (item->enabled_ ? 0 : MFS_DISABLED);
        info.wID = item->command_;
        // The command id is stored in both fields. The owner-draw messages use it in itemID to
        // find the item.
        info.dwItemData = item->command_;
        info.dwTypeData = text.data();
        if (item->Count() > 0) {
            info.fMask |= MIIM_SUBMENU;
            // Calling Handle here builds or refreshes the child's submenu before it is attached.
            info.hSubMenu = item->Handle();
        }
        // InsertMenuItemW copies the string, so the local text may go out of scope afterwards.
        InsertMenuItemW(handle_, position++, TRUE, &info);
    }
}

void TMenuItem::Click() {
    if (!enabled_)
        return;
    auto* action = dynamic_cast<TCustomAction*>(Action());
    // The item toggles its own check only when no action handles AutoCheck for it.
    if (autoCheck_ && !(action && action->AutoCheck()))
        SetChecked(!checked_);
    // OnClick takes precedence. The action is executed only when no handler is set.
    if (OnClick)
        OnClick(this);
    else if (actionLink_)
        actionLink_->Execute(this);
}

void TMenuItem::MeasureItem(TCanvas& canvas, int& width, int& height) {
    if (IsLine()) {
        // A separator is 10 pixels wide and half the height of a menu bar.
        width = 10;
        height = GetSystemMetrics(SM_CYMENU) / 2;
    } else {
        SIZE text = canvas.TextExtent(caption_);
        // The width leaves room for two check-mark widths plus 8 pixels. For example, text 60
        // pixels wide with a 15-pixel check mark gives 98. A shortcut adds its text width plus 16.
        width = text.cx + 2 * GetSystemMetrics(SM_CXMENUCHECK) + 8;
        if (shortCut_)
            width += canvas.TextWidth(ShortCutToText(shortCut_)) + 16;
        height = text.cy + 4;
    }
    // The handler runs after the defaults are computed and can change them.
    if (OnMeasureItem)
        OnMeasureItem(this, canvas, width, height);
}

void TMenuItem::AdvancedDrawItem(TCanvas& canvas, const TRect& rect, TOwnerDrawState state) {
    if (OnAdvancedDrawItem) {
        OnAdvancedDrawItem(this, canvas, rect, state);
        return;
    }
    bool selected = state.Contains(odSelected);
    canvas.Brush().SetColor(selected ? clHighlight : clMenu);
    canvas.FillRect(rect);
    if (IsLine()) {
        TRect line(rect.left, (rect.top + rect.bottom) / 2, rect.right,
                   (rect.top + rect.bottom) / 2 + 1);
        canvas.Brush().SetColor(clBtnShadow);
        canvas.FillRect(line);
        return;
    }
    // Disabled items are drawn grey even while they are selected.
    canvas.Font().SetColor(!enabled_ ? clGrayText : selected ? clHighlightText : clMenuText);
    // A clear brush keeps the text drawing from painting over the highlight filled above.
    canvas.Brush().SetStyle(bsClear);
    TRect text = rect;
    text.left += GetSystemMetrics(SM_CXMENUCHECK) + 4;
    canvas.SetTextFlags(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    canvas.TextRect(text, caption_);
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
    // The root item knows its menu, so GetParentMenu can find the owner-draw setting from any item
    // in the tree.
    items_->menu_ = this;
}

TMenu::~TMenu() {
    items_->Free();
}

void TMenu::SetOwnerDraw(bool on) {
    if (on == ownerDraw_)
        return;
    ownerDraw_ = on;
    // Every submenu takes the new item type at its next use.
    std::vector<TMenuItem*> pending{items_};
    while (!pending.empty()) {
        TMenuItem* item = pending.back();
        pending.pop_back();
        item->dirty_ = true;
        pending.insert(pending.end(), item->items_.begin(), item->items_.end());
    }
}

namespace {

TMenuItem* FindShortCut(TMenuItem* item, TShortCut shortCut) {
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        // The search is depth-first in item order, and the first enabled, visible match wins. The
        // children of a disabled item are still searched.
        if (child->ShortCut() == shortCut && child->Enabled() && child->Visible())
            return child;
        if (TMenuItem* found = FindShortCut(child, shortCut))
            return found;
    }
    return nullptr;
}

}  // namespace

bool TMenu::IsShortCut(TShortCut shortCut) {
    // A shortcut of 0 means "none", so it never matches an item.
    if (shortCut == 0)
        return false;
    TMenuItem* item = FindShortCut(items_, shortCut);
    if (!item)
        return false;
    item->Click();
    return true;
}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup)
        OnPopup(this);
    // OnPopup runs before Handle() is read, so changes it makes to the items are built into the
    // menu that is shown.
    TrackPopupMenu(Handle(), PopupMenuFlags(alignment_, animation_), x, y, 0, PopupListWindow(),
                   nullptr);
}

UINT PopupMenuFlags(TPopupAlignment alignment, TMenuAnimations animation) {
    static constexpr UINT kAlignments[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
    static constexpr UINT kAnimations[] = {TPM_HORPOSANIMATION, TPM_HORNEGANIMATION,
                                           TPM_VERPOSANIMATION, TPM_VERNEGANIMATION,
                                           TPM_NOANIMATION};
    // The alignment table is indexed by the TPopupAlignment value. Each animation in the set adds
    // its flag from the table at its enum position.
    UINT flags = kAlignments[alignment] | TPM_RIGHTBUTTON;
    for (int kind = maLeftToRight; kind <= maNone; ++kind)
        if (animation.Contains(static_cast<TMenuAnimation>(kind)))
            flags |= kAnimations[kind];
    return flags;
}

bool DispatchMenuMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_COMMAND: {
            // A menu command has 0 in the high word and no control handle. Accelerators and
            // control notifications do not, so they are passed on.
            if (HIWORD(message.WParam) != 0 || message.LParam != 0)
                return false;
            TMenuItem* item = TMenuItem::FromCommand(LOWORD(message.WParam));
            if (!item)
                return false;
            item->Click();
            return true;
        }
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
            // itemID carries the command id set in Rebuild. Owner-draw requests from controls are
            // not handled here.
            TMenuItem* item =
                measure->CtlType == ODT_MENU ? TMenuItem::FromCommand(measure->itemID) : nullptr;
            if (!item)
                return false;
            // The item is measured on a screen DC with the menu font. The canvas is detached
            // before that DC is released when screen goes out of scope.
            lumacarve::WindowDC screen(nullptr);
            TCanvas canvas;
            canvas.Font().Assign(Screen->MenuFont());
            canvas.SetHandle(screen.Get());
            int width = 0;
            int height = 0;
            item->MeasureItem(canvas, width, height);
            canvas.SetHandle(nullptr);
            measure->itemWidth = width;
            measure->itemHeight = height;
            message.Result = TRUE;
            return true;
        }
        case WM_DRAWITEM: {
            auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
            TMenuItem* item =
                draw->CtlType == ODT_MENU ? TMenuItem::FromCommand(draw->itemID) : nullptr;
            if (!item)
                return false;
            lumacarve::SavedDCState state(draw->hDC);
            TCanvas canvas;
            canvas.Font().Assign(Screen->MenuFont());
            // A default item is drawn bold. The font must be set before the canvas is given the
            // DC.
            if (item->Default()) {
                TFontStyles style = canvas.Font().Style();
                style.Include(fsBold);
                canvas.Font().SetStyle(style);
            }
            canvas.SetHandle(draw->hDC);
            item->AdvancedDrawItem(canvas, draw->rcItem,
                                   TOwnerDrawState::FromBits(draw->itemState));
            canvas.SetHandle(nullptr);
            message.Result = TRUE;
            return true;
        }
        default:
            return false;
    }
}
