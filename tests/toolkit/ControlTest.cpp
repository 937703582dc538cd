// Controls with real windows: lazy handles, superclassed standard controls, reflection,
// CM_* notices, window-less children painted in z-order, hit testing and mouse routing.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/CustomControl.h"
#include "toolkit/Forms.h"

namespace {

using Log = std::vector<std::wstring>;

// Maps the messages the recorders care about to their names. Any other message gives an empty
// string, and the recorders treat that as "do not log".
std::wstring Describe(UINT message) {
    switch (message) {
        case CM_VISIBLECHANGED:
            return L"CM_VISIBLECHANGED";
        case CM_ENABLEDCHANGED:
            return L"CM_ENABLEDCHANGED";
        case CM_FONTCHANGED:
            return L"CM_FONTCHANGED";
        case CM_PARENTFONTCHANGED:
            return L"CM_PARENTFONTCHANGED";
        case CM_COLORCHANGED:
            return L"CM_COLORCHANGED";
        case CM_PARENTCOLORCHANGED:
            return L"CM_PARENTCOLORCHANGED";
        case CM_TEXTCHANGED:
            return L"CM_TEXTCHANGED";
        case CM_BIDIMODECHANGED:
            return L"CM_BIDIMODECHANGED";
        case CM_CTL3DCHANGED:
            return L"CM_CTL3DCHANGED";
        case CM_BORDERCHANGED:
            return L"CM_BORDERCHANGED";
        case CM_MOUSEENTER:
            return L"CM_MOUSEENTER";
        case CM_MOUSELEAVE:
            return L"CM_MOUSELEAVE";
        case CM_SHOWHINTCHANGED:
            return L"CM_SHOWHINTCHANGED";
        case CN_COMMAND:
            return L"CN_COMMAND";
        case CN_NOTIFY:
            return L"CN_NOTIFY";
        case CN_DRAWITEM:
            return L"CN_DRAWITEM";
        case CN_HSCROLL:
            return L"CN_HSCROLL";
        case CN_VSCROLL:
            return L"CN_VSCROLL";
        case CN_CTLCOLORBTN:
            return L"CN_CTLCOLORBTN";
        case CN_CTLCOLORSTATIC:
            return L"CN_CTLCOLORSTATIC";
        case WM_SETTEXT:
            return L"WM_SETTEXT";
        case WM_SETFONT:
            return L"WM_SETFONT";
        case WM_LBUTTONDOWN:
            return L"WM_LBUTTONDOWN";
        case WM_LBUTTONUP:
            return L"WM_LBUTTONUP";
        case WM_MOUSEMOVE:
            return L"WM_MOUSEMOVE";
        default:
            return {};
    }
}

// A superclassed standard button that records the notices and reflected messages it gets.
class RecordingButton : public TWinControl {
  public:
    // The bounds are set before any parent exists. The window later lies at (10,10)-(90,34) in its
    // parent: 80 wide and 24 high from the corner at 10,10, which the first test checks. The style
    // defaults to a plain push button.
    RecordingButton(TComponent* owner, Log& log, DWORD style = BS_PUSHBUTTON)
        : TWinControl(owner), log_(log), style_(style) {
        SetBounds(10, 10, 80, 24);
    }
    // Every named message is logged except mouse moves, which would flood the log. CN_DRAWITEM is
    // answered here without the base handler: the item rectangle is filled black and TRUE is
    // returned. The owner-draw test reads that black pixel back.
    void WndProc(TMessage& message) override {
        std::wstring name = Describe(message.Msg);
        if (!name.empty() && message.Msg != WM_MOUSEMOVE)
            log_.push_back(Name() + L" " + name);
        if (message.Msg == CN_DRAWITEM) {
            auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
            FillRect(draw->hDC, &draw->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            message.Result = TRUE;
            return;
        }
        TWinControl::WndProc(message);
    }

  protected:
    // The base fills the parameters first, so the class to superclass, the class name and the
    // extra style bits set here win over its defaults. Each style gets its own class name. The
    // handle test reads back "TestButton" for the plain one.
    void CreateParams(TCreateParams& params) override {
        TWinControl::CreateParams(params);
        params.SubclassOf = L"BUTTON";
        params.WinClassName = style_ == BS_OWNERDRAW ? L"TestOwnerDrawButton" : L"TestButton";
        params.Style |= style_;
    }

  private:
    Log& log_;
    DWORD style_;
};

// A window-less control painting itself in one colour and recording what reaches it.
class Patch : public TGraphicControl {
  public:
    // Name, colour and bounds are all set before SetParent. The bounds rectangle is turned into
    // left, top, width and height: TRect(10, 10, 60, 60) becomes SetBounds(10, 10, 50, 50).
    Patch(TComponent* owner,
          TWinControl* parent,
          const wchar_t* name,
          TColor color,
          TRect bounds,
          Log& log)
        : TGraphicControl(owner), log_(log) {
        SetName(name);
        SetColor(color);
        SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        SetParent(parent);
    }
    // When false, CM_HITTEST is dropped before the base handler sees it. The parent's search then
    // passes this control over and takes the next one below, as the "glass" patch in the mouse
    // test shows.
    bool answersHitTest = true;

    void WndProc(TMessage& message) override {
        std::wstring name = Describe(message.Msg);
        if (!name.empty() && message.Msg != WM_MOUSEMOVE)
            log_.push_back(Name() + L" " + name + Where(message));
        if (message.Msg == CM_HITTEST && !answersHitTest)
            return;
        TGraphicControl::WndProc(message);
    }

  protected:
    // Logs before filling, so the log records paint order. The test at the first paint expects the
    // control's colour, so the canvas brush already carries it here.
    void Paint() override {
        log_.push_back(Name() + L" paint");
        Canvas().FillRect(ClientRect());
    }

  private:
    // Only button presses and releases get coordinates. Each 16-bit half of LParam is cast to
    // short so negative coordinates keep their sign. For example, MAKELPARAM(50, 60) gives "
    // 50,60".
    static std::wstring Where(const TMessage& message) {
        if (message.Msg != WM_LBUTTONDOWN && message.Msg != WM_LBUTTONUP)
            return {};
        return L" " + std::to_wstring(static_cast<short>(LOWORD(message.LParam))) + L"," +
               std::to_wstring(static_cast<short>(HIWORD(message.LParam)));
    }
    Log& log_;
};

// Each test gets a fresh form at (50,50), 300 by 200, with no window yet. The controls in the
// tests are created with the form as owner, so deleting it in TearDown ends them together.
class ControlTest : public testing::Test {
  protected:
    void SetUp() override {
        form_ = Create<TForm>(nullptr);
        form_->SetName(L"form");
        form_->SetBounds(50, 50, 300, 200);
    }
    void TearDown() override { delete form_; }
    // Packs x and y into LPARAM the way client-area mouse messages carry them. It sends
    // synchronously to the form's window, and Handle() makes that window if it is still missing.
    LRESULT SendMouse(UINT message, int x, int y, WPARAM keys = 0) {
        return SendMessageW(form_->Handle(), message, keys, MAKELPARAM(x, y));
    }

    TForm* form_ = nullptr;
    Log log_;
};

TEST_F(ControlTest, HandlesAreMadeWhenFirstNeededAndSurviveRecreation) {
    auto* button = Create<RecordingButton>(form_, log_);
    button->SetName(L"button");
    button->SetParent(form_);
    button->SetCaption(L"Press");
    // The parent and caption are already set, yet neither control has a window: windows are made
    // only when first asked for.
    EXPECT_FALSE(form_->HandleAllocated());
    EXPECT_FALSE(button->HandleAllocated());
    HWND window = button->Handle();  // makes the parent first
    ASSERT_TRUE(form_->HandleAllocated());
    EXPECT_EQ(GetParent(window), form_->Handle());
    // FromHandle maps the window back to its control. This is how the shared window procedure
    // finds the control that gets each message.
    EXPECT_EQ(TWinControl::FromHandle(window), button);
    wchar_t className[64];
    GetClassNameW(window, className, 64);
    EXPECT_STREQ(className, L"TestButton");
    // The standard button runs through the toolkit's one window procedure.
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(ToolkitWindowProcedure));
    EXPECT_EQ(button->Caption(), L"Press");
    RECT bounds;
    GetWindowRect(window, &bounds);
    MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&bounds), 2);
    // The screen rectangle is mapped into the form's client coordinates: the 10,10 origin with 80
    // by 24 gives (10,10)-(90,34).
    EXPECT_EQ(TRect(bounds), TRect(10, 10, 90, 34));

    SetWindowTextW(window, L"Typed");  // the window holds the text while it exists
    // Recreation destroys the window and makes a new one. The caption typed straight into the old
    // window must be saved before it goes, or it would come back as "Press".
    button->RecreateWnd();
    EXPECT_NE(button->Handle(), nullptr);
    EXPECT_EQ(button->Caption(), L"Typed");
    // The destroyed window's handle no longer maps to any control.
    EXPECT_EQ(TWinControl::FromHandle(window), nullptr);
    // Taking the parent away destroys the window, but the caption stays with the control.
    button->SetParent(nullptr);
    EXPECT_FALSE(button->HandleAllocated());
    EXPECT_EQ(button->Caption(), L"Typed");
}

TEST_F(ControlTest, ChildNotificationsComeBackToTheChildAsComponentNotifications) {
    auto* button = Create<RecordingButton>(form_, log_);
    button->SetName(L"button");
    button->SetParent(form_);
    // The owner-drawn button is placed at (100,10), 40 by 24, clear of the plain one.
    auto* drawn = Create<RecordingButton>(form_, log_, BS_OWNERDRAW);
    drawn->SetName(L"drawn");
    drawn->SetBounds(100, 10, 40, 24);
    drawn->SetParent(form_);
    form_->Show();
    // The log is cleared after showing, so messages from creating the windows do not count.
    log_.clear();

    // BM_CLICK makes the button press and release itself. The resulting WM_COMMAND goes to the
    // form and comes back to the button as CN_COMMAND, which is the third entry.
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    NMHDR header{button->Handle(), 1, static_cast<UINT>(-2)};  // NM_CLICK
    SendMessageW(form_->Handle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
    // The scroll messages name the child in LParam. That is what lets the form hand them back as
    // CN_HSCROLL and CN_VSCROLL.
    SendMessageW(form_->Handle(), WM_HSCROLL, SB_LINEDOWN,
                 reinterpret_cast<LPARAM>(button->Handle()));
    SendMessageW(form_->Handle(), WM_VSCROLL, SB_LINEUP,
                 reinterpret_cast<LPARAM>(button->Handle()));
    // The click itself arrives as mouse messages first.
    EXPECT_EQ(log_, (Log{L"button WM_LBUTTONDOWN", L"button WM_LBUTTONUP", L"button CN_COMMAND",
                         L"button CN_NOTIFY", L"button CN_HSCROLL", L"button CN_VSCROLL"}));

    log_.clear();
    // Invalidating and updating paints synchronously, so WM_DRAWITEM is reflected as CN_DRAWITEM
    // before the next line.
    InvalidateRect(drawn->Handle(), nullptr, TRUE);
    UpdateWindow(drawn->Handle());
    EXPECT_NE(std::find(log_.begin(), log_.end(), L"drawn CN_DRAWITEM"), log_.end());
    lumacarve::WindowDC dc(drawn->Handle());
    // (20,12) lies inside the 40 by 24 item, which RecordingButton filled black.
    EXPECT_EQ(GetPixel(dc.Get(), 20, 12), RGB(0, 0, 0));

    // Colour requests come back too, and the control answers with its own brush.
    HDC screen = GetDC(nullptr);
    // The DC is only a carrier for the request. The answer must be the handle of the button's own
    // brush.
    LRESULT brush = SendMessageW(form_->Handle(), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(screen),
                                 reinterpret_cast<LPARAM>(button->Handle()));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), button->Brush().Handle());
    // A notification without a child of ours is left to the form.
    SendMessageW(form_->Handle(), WM_HSCROLL, SB_LINEDOWN, 0);
    // The scroll message with LParam 0 reached no recorder, so the colour request is still the
    // last entry.
    EXPECT_EQ(log_.back(), L"button CN_CTLCOLORBTN");
}

TEST_F(ControlTest, PropertyChangesSendTheirNoticesInOrder) {
    auto* button = Create<RecordingButton>(form_, log_);
    button->SetName(L"button");
    button->SetParent(form_);
    // The window is made first, so WM_SETTEXT and WM_SETFONT reach it and appear in the log.
    button->Handle();
    log_.clear();
    button->SetCaption(L"One");
    button->SetVisible(false);
    button->SetEnabled(false);
    button->Font().SetSize(12);
    button->SetColor(clRed);
    button->SetBiDiMode(bdRightToLeft);
    button->SetCtl3D(false);
    button->SetShowHint(true);
    // For text, the window is told before the notice. For the font, the notice comes first and
    // WM_SETFONT follows.
    EXPECT_EQ(log_,
              (Log{L"button WM_SETTEXT", L"button CM_TEXTCHANGED", L"button CM_VISIBLECHANGED",
                   L"button CM_ENABLEDCHANGED", L"button CM_FONTCHANGED", L"button WM_SETFONT",
                   L"button CM_COLORCHANGED", L"button CM_BIDIMODECHANGED",
                   L"button CM_CTL3DCHANGED", L"button CM_SHOWHINTCHANGED"}));
    EXPECT_FALSE(IsWindowVisible(button->Handle()));
    EXPECT_FALSE(IsWindowEnabled(button->Handle()));
    // Changing the button's own font size turned off its use of the parent's font.
    EXPECT_FALSE(button->ParentFont());

    // A parent's font reaches the children that still use their parent's font.
    auto* follower = Create<RecordingButton>(form_, log_);
    follower->SetName(L"follower");
    follower->SetParent(form_);
    log_.clear();
    // Both children hear of the parent's change. Only the follower, still on its parent's font,
    // takes it: it gets CM_FONTCHANGED and WM_SETFONT, and the button does not.
    form_->Font().SetName(L"Arial");
    EXPECT_EQ(log_, (Log{L"button CM_PARENTFONTCHANGED", L"follower CM_PARENTFONTCHANGED",
                         L"follower CM_FONTCHANGED", L"follower WM_SETFONT"}));
    EXPECT_EQ(follower->Font().Name(), L"Arial");
    EXPECT_TRUE(follower->ParentFont());
    EXPECT_NE(button->Font().Name(), L"Arial");
}

TEST_F(ControlTest, WindowlessChildrenPaintInZOrderAndOnlyWhenVisible) {
    auto* low = Create<Patch>(form_, form_, L"low", clRed, TRect(10, 10, 60, 60), log_);
    auto* high = Create<Patch>(form_, form_, L"high", clBlue, TRect(40, 40, 90, 90), log_);
    // The hidden patch covers (0,0)-(100,100), but the log after painting shows it never paints.
    auto* hidden = Create<Patch>(form_, form_, L"hidden", clLime, TRect(0, 0, 100, 100), log_);
    hidden->Hide();
    form_->SetColor(clWhite);
    form_->Handle();

    // Draws into a 120 by 120 memory bitmap by calling the form's handlers directly with the DC in
    // WParam. Erasing fills with the form colour, then painting draws the visible window-less
    // children.
    auto paint = [&](int x, int y) {
        lumacarve::WindowDC screen(nullptr);
        lumacarve::UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
        lumacarve::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), 120, 120));
        lumacarve::SelectedObject selected(memory.Get(), bitmap.Get());
        WPARAM dc = reinterpret_cast<WPARAM>(memory.Get());
        form_->Perform(WM_ERASEBKGND, dc, 0);
        form_->Perform(WM_PAINT, dc, 0);
        return GetPixel(memory.Get(), x, y);
    };
    log_.clear();
    // (50,50) lies in both low (10..60) and high (40..90). Blue wins because high was made later,
    // so it paints last.
    EXPECT_EQ(paint(50, 50), RGB(0, 0, 255));  // the later child lies on top
    EXPECT_EQ(log_, (Log{L"low paint", L"high paint"}));
    // (20,20) lies only in low. (100,100) lies outside every visible patch, so the form's white
    // shows.
    EXPECT_EQ(paint(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(paint(100, 100), RGB(255, 255, 255));

    // Bringing low to the front moves it last in paint order. (50,50) turns red, and the log runs
    // high then low.
    low->BringToFront();
    log_.clear();
    EXPECT_EQ(paint(50, 50), RGB(255, 0, 0));
    EXPECT_EQ(log_, (Log{L"high paint", L"low paint"}));

    // On the screen, through the form's own WM_PAINT; a window-less control asks its parent to
    // repaint only its own area.
    form_->Show();
    // UpdateWindow paints synchronously. (50,50) is red from low on top, and (80,80) lies only in
    // high.
    UpdateWindow(form_->Handle());
    {
        lumacarve::WindowDC dc(form_->Handle());
        EXPECT_EQ(GetPixel(dc.Get(), 50, 50), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(dc.Get(), 80, 80), RGB(0, 0, 255));
    }
    // Invalidating high marks just its rectangle, (40,40)-(90,90), in the form's window.
    high->Invalidate();
    RECT update;
    GetUpdateRect(form_->Handle(), &update, FALSE);
    EXPECT_EQ(TRect(update), high->BoundsRect());
    log_.clear();
    UpdateWindow(form_->Handle());
    // Low's area (10..60) overlaps the invalid rectangle, so it repaints too, last because it is
    // now on top.
    EXPECT_EQ(log_, (Log{L"high paint", L"low paint"}));  // both lie in the area
}

TEST_F(ControlTest, MouseGoesToTheTopmostChildThatAnswersTheHitTest) {
    auto* below = Create<Patch>(form_, form_, L"below", clRed, TRect(10, 10, 110, 110), log_);
    auto* glass = Create<Patch>(form_, form_, L"glass", clBlue, TRect(50, 50, 150, 150), log_);
    glass->answersHitTest = false;
    int clicks = 0;
    below->OnClick = [&](TComponent*) { ++clicks; };
    form_->Show();
    // (60,60) lies in both patches. Glass is on top but ignores the hit test, so below is found.
    // (120,120) lies only in glass, so no control is found.
    EXPECT_EQ(form_->ControlAtPos(TPoint(60, 60)), below);
    EXPECT_EQ(form_->ControlAtPos(TPoint(120, 120)), nullptr);

    log_.clear();
    // Form point (60,70) minus below's origin (10,10) gives 50,60. The form's window takes the
    // system capture, and below becomes the control holding it.
    SendMouse(WM_LBUTTONDOWN, 60, 70, MK_LBUTTON);
    EXPECT_EQ(GetCapture(), form_->Handle());
    EXPECT_EQ(CaptureControl(), below);
    // While captured, the mouse goes to the control even outside it, in its own coordinates.
    SendMouse(WM_LBUTTONUP, 200, 150);
    EXPECT_EQ(clicks, 0);  // released outside: no click
    EXPECT_EQ(CaptureControl(), nullptr);
    // (20,30) and (25,30) become 10,20 and 15,20. Both lie inside below, so the release counts as
    // one click.
    SendMouse(WM_LBUTTONDOWN, 20, 30, MK_LBUTTON);
    SendMouse(WM_LBUTTONUP, 25, 30);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log_, (Log{L"below WM_LBUTTONDOWN 50,60", L"below WM_LBUTTONUP 190,140",
                         L"below WM_LBUTTONDOWN 10,20", L"below WM_LBUTTONUP 15,20"}));
}

// Appends names in the fixed order of the table, whatever order the flags were set in. An empty
// set gives an empty string. For example, {ssShift, ssLeft} gives " shift left".
std::wstring DescribeShift(TShiftState shift) {
    std::wstring text;
    const std::pair<TShiftStateFlag, const wchar_t*> kNames[] = {
        {ssShift, L" shift"}, {ssCtrl, L" ctrl"},     {ssLeft, L" left"},
        {ssRight, L" right"}, {ssDouble, L" double"},
    };
    for (const auto& [flag, name] : kNames)
        if (shift.Contains(flag))
            text += name;
    return text;
}

TEST_F(ControlTest, MouseHooksClicksAndDoubleClicksInTheirOrder) {
    // The patch's origin is (10,10), so form point (20,30) reaches the hooks as 10,20.
    auto* patch = Create<Patch>(form_, form_, L"patch", clRed, TRect(10, 10, 110, 110), log_);
    Log events;
    auto where = [](int x, int y) {
        return L" at " + std::to_wstring(x) + L"," + std::to_wstring(y);
    };
    // Indexed by the button value. The expected log needs the left and right buttons to give the
    // first two names.
    const wchar_t* kButtons[] = {L"left", L"right", L"middle"};
    patch->OnMouseDown = [&](TComponent*, TMouseButton button, TShiftState shift, int x, int y) {
        events.push_back(std::wstring(L"down ") + kButtons[button] + DescribeShift(shift) +
                         where(x, y));
    };
    patch->OnMouseUp = [&](TComponent*, TMouseButton button, TShiftState shift, int x, int y) {
        events.push_back(std::wstring(L"up ") + kButtons[button] + DescribeShift(shift) +
                         where(x, y));
    };
    patch->OnMouseMove = [&](TComponent*, TShiftState shift, int x, int y) {
        events.push_back(L"move" + DescribeShift(shift) + where(x, y));
    };
    patch->OnClick = [&](TComponent*) { events.push_back(L"click"); };
    patch->OnDblClick = [&](TComponent*) { events.push_back(L"double click"); };
    form_->Show();
    SendMouse(WM_MOUSEMOVE, 20, 30, MK_SHIFT);
    SendMouse(WM_LBUTTONDOWN, 20, 30, MK_LBUTTON | MK_SHIFT);
    SendMouse(WM_LBUTTONUP, 21, 30, MK_SHIFT);
    SendMouse(WM_LBUTTONDBLCLK, 20, 30, MK_LBUTTON);
    SendMouse(WM_LBUTTONUP, 20, 30);
    SendMouse(WM_RBUTTONDOWN, 20, 30, MK_RBUTTON | MK_CONTROL);
    SendMouse(WM_RBUTTONUP, 20, 30);
    // The click comes between the press and release hooks. A double click fires its own hook
    // before the press, and that press carries the double flag.
    EXPECT_EQ(events,
              (Log{L"move shift at 10,20", L"down left shift left at 10,20", L"click",
                   L"up left shift at 11,20", L"double click", L"down left left double at 10,20",
                   L"up left at 10,20", L"down right ctrl right at 10,20", L"up right at 10,20"}));

    // Without double clicks, the second press is one more click.
    TControlStyle style = patch->ControlStyle();
    // With double clicks turned off, WM_LBUTTONDBLCLK is handled as a plain press: no double flag,
    // and the release adds one more click.
    style.Exclude(csDoubleClicks);
    patch->SetControlStyle(style);
    events.clear();
    SendMouse(WM_LBUTTONDBLCLK, 20, 30, MK_LBUTTON);
    SendMouse(WM_LBUTTONUP, 20, 30);
    EXPECT_EQ(events, (Log{L"down left left at 10,20", L"click", L"up left at 10,20"}));
}

TEST_F(ControlTest, AnExceptionInAWindowProcedureIsReportedAndGoesNoFurther) {
    class Faulty : public TCustomControl {
      public:
        using TCustomControl::TCustomControl;
        // Throws only for WM_APP. Every other message goes to the base, so the control keeps
        // working afterwards.
        void WndProc(TMessage& message) override {
            if (message.Msg == WM_APP)
                throw std::runtime_error("a fault in a handler");
            TCustomControl::WndProc(message);
        }
    };
    auto* faulty = Create<Faulty>(form_);
    faulty->SetParent(form_);
    TComponent* reported = nullptr;
    Application->OnException = [&](TComponent* sender) { reported = sender; };
    // The exception does not leave the window procedure. SendMessageW returns 0, and the handler
    // is given the faulty control.
    EXPECT_EQ(SendMessageW(faulty->Handle(), WM_APP, 0, 0), 0);
    // Application is global across the tests, so the handler that captures locals is removed
    // before they go out of scope.
    Application->OnException = nullptr;
    EXPECT_EQ(reported, faulty);
    faulty->SetCaption(L"still working");
    EXPECT_EQ(faulty->Caption(), L"still working");
}

TEST_F(ControlTest, MouseEnterAndLeaveFollowTheControlUnderTheMouse) {
    auto* left = Create<Patch>(form_, form_, L"left", clRed, TRect(0, 0, 50, 50), log_);
    auto* right = Create<Patch>(form_, form_, L"right", clBlue, TRect(60, 0, 110, 50), log_);
    int entered = 0;
    right->OnMouseEnter = [&](TComponent*) { ++entered; };
    form_->Show();
    log_.clear();
    // (10,10) enters left, and (12,10) stays in it with no new notice. (70,10) leaves left and
    // enters right. (55,10) lies in the gap between them (50..60), so it leaves right and the form
    // holds the mouse.
    SendMouse(WM_MOUSEMOVE, 10, 10);
    SendMouse(WM_MOUSEMOVE, 12, 10);
    SendMouse(WM_MOUSEMOVE, 70, 10);
    SendMouse(WM_MOUSEMOVE, 55, 10);
    EXPECT_EQ(log_, (Log{L"left CM_MOUSEENTER", L"left CM_MOUSELEAVE", L"right CM_MOUSEENTER",
                         L"right CM_MOUSELEAVE"}));
    EXPECT_EQ(MouseControl(), form_);
    EXPECT_EQ(entered, 1);
    // WM_MOUSELEAVE for the form's window leaves no control under the mouse.
    SendMessageW(form_->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(MouseControl(), nullptr);
    (void)left;

    // A window holding the mouse hears of moves outside it: the mouse left it and came back.
    SendMouse(WM_MOUSEMOVE, 150, 100);
    EXPECT_EQ(MouseControl(), form_);
    SendMouse(WM_MOUSEMOVE, -5, 10);
    EXPECT_EQ(MouseControl(), nullptr);
    SendMouse(WM_MOUSEMOVE, 150, 100);
    EXPECT_EQ(MouseControl(), form_);
}

TEST_F(ControlTest, CustomControlPaintsThroughItsCanvas) {
    class Swatch : public TCustomControl {
      public:
        using TCustomControl::TCustomControl;
        int paints = 0;

      protected:
        void Paint() override {
            ++paints;
            Canvas().Brush().SetColor(clLime);
            Canvas().FillRect(TRect(0, 0, 10, 10));
        }
    };
    auto* swatch = Create<Swatch>(form_);
    swatch->SetBounds(0, 0, 30, 30);
    swatch->SetParent(form_);
    form_->Show();
    // Invalidate and update paint once synchronously, filling (0,0)-(10,10) lime.
    InvalidateRect(swatch->Handle(), nullptr, TRUE);
    UpdateWindow(swatch->Handle());
    EXPECT_GE(swatch->paints, 1);
    lumacarve::WindowDC dc(swatch->Handle());
    EXPECT_EQ(GetPixel(dc.Get(), 5, 5), RGB(0, 255, 0));
    // The custom-paint state is set only while Paint runs, so it is clear again afterwards.
    EXPECT_FALSE(swatch->ControlState().Contains(csCustomPaint));

    // Outside painting the canvas borrows the window's DC and draws with the tools set.
    swatch->Canvas().Brush().SetColor(clBlue);
    swatch->Canvas().FillRect(TRect(20, 20, 30, 30));
    EXPECT_EQ(GetPixel(dc.Get(), 25, 25), RGB(0, 0, 255));
    // A window-less control's canvas draws at the control's place on its parent.
    auto* patch = Create<Patch>(form_, form_, L"patch", clRed, TRect(100, 50, 140, 90), log_);
    patch->Canvas().Brush().SetColor(clYellow);
    patch->Canvas().FillRect(TRect(0, 0, 10, 10));
    lumacarve::WindowDC formDC(form_->Handle());
    EXPECT_EQ(GetPixel(formDC.Get(), 105, 55), RGB(255, 255, 0));
    EXPECT_NE(GetPixel(formDC.Get(), 95, 55), RGB(255, 255, 0));
    EXPECT_TRUE(swatch->Canvas().HandleAllocated());
    swatch->Canvas().FreeHandle();
    EXPECT_FALSE(swatch->Canvas().HandleAllocated());
}

TEST_F(ControlTest, AlignedChildrenShareTheClientArea) {
    form_->Show();
    // The window is shown and resized first, so aligning works on a 200 by 100 client area.
    form_->SetClientSize(200, 100);
    EXPECT_EQ(form_->ClientWidth(), 200);
    auto* top = Create<Patch>(form_, form_, L"top", clRed, TRect(0, 0, 10, 20), log_);
    top->SetAlign(alTop);
    auto* rest = Create<Patch>(form_, form_, L"rest", clRed, TRect(0, 0, 10, 10), log_);
    rest->SetAlign(alClient);
    // alTop keeps its height of 20 and takes the full width. alClient takes what is left:
    // (0,20)-(200,100).
    EXPECT_EQ(top->BoundsRect(), TRect(0, 0, 200, 20));
    EXPECT_EQ(rest->BoundsRect(), TRect(0, 20, 200, 100));
    // Changing the client size realigns: the client-aligned patch shrinks to a width of 150.
    form_->SetClientSize(150, 100);
    EXPECT_EQ(rest->BoundsRect(), TRect(0, 20, 150, 100));
}

// Records the bounds the control holds while its window hears of a new size or place.
class SizeWatcher : public TWinControl {
  public:
    explicit SizeWatcher(TComponent* owner) : TWinControl(owner) {}
    // Records the bounds before the base handler runs, so it sees what the control holds as the
    // window reports the change.
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_SIZE || message.Msg == WM_MOVE)
            seen.push_back(BoundsRect());
        TWinControl::WndProc(message);
    }
    std::vector<TRect> seen;
};

TEST_F(ControlTest, SizeAndMoveHandlersFindTheNewBounds) {
    auto* watcher = Create<SizeWatcher>(form_);
    watcher->SetBounds(10, 10, 50, 20);
    watcher->SetParent(form_);
    watcher->HandleNeeded();
    watcher->seen.clear();
    // A left of 30, top of 40, width of 70 and height of 25 give (30,40)-(100,65). Every WM_SIZE
    // and WM_MOVE must already see those bounds, so the control's bounds are updated no later than
    // these messages.
    watcher->SetBounds(30, 40, 70, 25);
    ASSERT_FALSE(watcher->seen.empty());
    for (const TRect& bounds : watcher->seen)
        EXPECT_EQ(bounds, TRect(30, 40, 100, 65));
}

TEST_F(ControlTest, LaterChildWindowsLieAboveEarlierOnes) {
    std::vector<TWinControl*> children;
    for (int i = 0; i < 3; ++i) {
        auto* child = Create<TWinControl>(form_);
        // The children cover x ranges 10..60, 20..70 and 30..80, all from y 10 to 60, so (35,20)
        // lies in all three.
        child->SetBounds(10 + 10 * i, 10, 50, 50);
        child->SetParent(form_);
        children.push_back(child);
    }
    form_->Show();
    // Where they overlap, the last one is seen; the windows lie in the order of the controls.
    POINT overlap{35, 20};
    EXPECT_EQ(ChildWindowFromPoint(form_->Handle(), overlap), children[2]->Handle());
    // GW_HWNDNEXT walks downward in z-order. The last child made is on top, with each earlier one
    // below it.
    EXPECT_EQ(GetWindow(children[2]->Handle(), GW_HWNDNEXT), children[1]->Handle());
    EXPECT_EQ(GetWindow(children[1]->Handle(), GW_HWNDNEXT), children[0]->Handle());
    form_->BringChildToFront(children[0]);
    EXPECT_EQ(ChildWindowFromPoint(form_->Handle(), overlap), children[0]->Handle());
}

}  // namespace
