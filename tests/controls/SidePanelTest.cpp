// The side panel with real windows and real mouse input: hit tests and the mouse passing
// through where there is no area, hot and pressed areas, clicks and double clicks, the in-place
// step editor, area hints, the caption setter and what a job state change redraws.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/dllDeclare.h"
#include "controls/ORVPanelWnd.h"
#include "controls/ORVUnicodeSpinEdit.h"
#include "controls/TesselGUI.h"
#include "engine/VADEVA32.h"
#include "toolkit/Application.h"
#include "toolkit/CustomControl.h"
#include "toolkit/Forms.h"
#include "toolkit/HintWindow.h"

namespace {

using Log = std::vector<std::wstring>;

// Runs once before any test, setting up the utilities and then the TesselGUI library that lays out
// and paints the panel.
class StartUp : public testing::Environment {
  public:
    void SetUp() override {
        InitializeUtilities();
        InitializeTesselGUI();
    }
};
// Registered while static objects are initialised, so it runs before the first test. gtest takes
// ownership of the environment.
const testing::Environment* const startUp = testing::AddGlobalTestEnvironment(new StartUp);

// Runs the message loop in 10 ms steps for at most 300 rounds and returns the final state of
// `done`, so a caller can assert on it.
template <typename Condition>
bool PumpUntil(Condition done) {
    for (int i = 0; i < 300 && !done(); ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
    return done();
}

// A short settle of three message rounds, used after each piece of input so its messages are
// handled before the checks.
void Pump() {
    for (int i = 0; i < 3; ++i) {
        Application->ProcessMessages();
        Sleep(5);
    }
}

// The window beneath the panel: records the clicks that pass through the panel.
class Beneath : public TCustomControl {
  public:
    // The log is held by reference, so it must outlive this control; the fixture's log_ does.
    Beneath(TComponent* owner, Log& log) : TCustomControl(owner), log_(log) {}

  protected:
    // Only clicks that reach this window log "beneath click", which is how the tests see a click
    // pass through the panel.
    void Click() override { log_.push_back(L"beneath click"); }

  private:
    Log& log_;
};

// The form is borderless and has three children. Beneath covers the whole client area, other_ is a
// spin edit to the right of the panel that can take the focus, and the panel is made last so it
// lies over Beneath.
class SidePanelTest : public testing::Test {
  protected:
    static constexpr int kWidth = 288;
    static constexpr int kHeight = 300;

    void SetUp() override {
        form_ = Create<TForm>(nullptr);
        form_->SetBorderStyle(bsNone);
        form_->SetBounds(100, 100, 420, 360);
        form_->HandleNeeded();
        beneath_ = Create<Beneath>(form_, log_);
        beneath_->SetBounds(0, 0, 420, 360);
        beneath_->SetParent(form_);
        other_ = Create<TORVUnicodeSpinEdit>(form_);
        // x = 288 + 20 places other_ clear of the panel, whose right edge is at 298.
        other_->SetBounds(kWidth + 20, 10, 80, 0);
        other_->SetParent(form_);
        panel_ = MakePanel(kCommandPanel);
        form_->Show();
        // The form is made the foreground window and other_ gets the focus, so each test starts
        // with the focus outside the panel. The wait's result is not checked here.
        SetForegroundWindow(form_->Handle());
        form_->SetActiveControl(other_);
        PumpUntil([&] { return other_->Focused(); });
    }
    void TearDown() override {
        // Ends any press of a failed test before the next one starts.
        Mouse(MOUSEEVENTF_LEFTUP);
        delete form_;
    }

    // OnClick logs the panel's HotArea at the moment of the click. OnVisibilityChange logs "shown"
    // or "hidden". Tests compare log_ against these strings.
    TORVPanelWnd* MakePanel(uint8_t kind) {
        auto* panel = Create<TORVPanelWnd>(form_);
        panel->SetWindowKind(kind);
        panel->SetBounds(10, 10, kWidth, kHeight);
        panel->SetParent(form_);
        // A new child window goes below its siblings: the panel goes over the one beneath.
        panel->BringToFront();
        panel->OnClick = [this](TComponent* sender) {
            auto* clicked = static_cast<TORVPanelWnd*>(sender);
            log_.push_back(L"click " + std::to_wstring(clicked->HotArea()));
        };
        panel->OnVisibilityChange = [this](TComponent* sender) {
            bool visible = static_cast<TORVPanelWnd*>(sender)->Visible();
            log_.push_back(visible ? L"shown" : L"hidden");
        };
        return panel;
    }

    // Asks the library for an area's rectangle with the panel's live geometry. The window kind is
    // shifted to bit 21, the same position the draw flags give it. An area the library does not
    // lay out fails the check and yields an empty rectangle.
    RECT AreaRect(int area) const {
        RECT rect{};
        EXPECT_TRUE(SidePanelAreaRect(&rect, area, panel_->Width(), panel_->Height(),
                                      panel_->CaptionHeight(), panel_->StepX(), panel_->StepY(),
                                      panel_->WindowKind() << 21))
            << "area " << area;
        return rect;
    }
    // Screen point of an area's centre.
    TPoint At(int area) const {
        // The centre is found by integer division, so it rounds down.
        RECT rect = AreaRect(area);
        return panel_->ClientToScreen(
            TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    }
    // A screen point on the panel where no area lies.
    TPoint Bare() const {
        // A point 4 pixels in and halfway down the caption. The check asserts that the library
        // finds no area there (area 0), so the point really is bare.
        TPoint point(4, panel_->CaptionHeight() / 2);
        EXPECT_EQ(SidePanelAreaAt(panel_->Width(), panel_->Height(), panel_->CaptionHeight(),
                                  panel_->StepX(), panel_->StepY(), panel_->WindowKind() << 21,
                                  point.x, point.y),
                  0);
        return panel_->ClientToScreen(point);
    }

    // Real input, as the mouse gives it: the system hit-tests and routes it.
    void Mouse(DWORD flags) {
        // Sends a button event without coordinates, so it acts wherever the cursor already is.
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof(input));
        Pump();
    }
    void MoveTo(TPoint point) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        // Absolute input takes coordinates scaled to 0 through 65535 across the screen. MulDiv
        // scales the pixel point, and the +1 nudges it into that pixel. The cursor is read back
        // below, so a rounding miss fails the test.
        input.mi.dx = MulDiv(point.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = MulDiv(point.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof(input));
        Pump();
        POINT cursor;
        GetCursorPos(&cursor);
        // An ASSERT in a helper returning void ends only the helper; the calling test goes on
        // after a failure.
        ASSERT_EQ(cursor.x, point.x);
        ASSERT_EQ(cursor.y, point.y);
    }
    void ClickAt(TPoint point) {
        MoveTo(point);
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Mouse(MOUSEEVENTF_LEFTUP);
    }
    // The second press follows the first click after only a few short pumps, well inside the
    // double-click time, so the system reports a double click.
    void DoubleClickAt(TPoint point) {
        ClickAt(point);
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Mouse(MOUSEEVENTF_LEFTUP);
    }
    // Clears the cursor, then replays the hit test and WM_SETCURSOR to the window under the
    // cursor. GetCursor then returns whatever that window set, or nullptr if it set none.
    HCURSOR CursorShown() {
        ::SetCursor(nullptr);
        POINT cursor;
        GetCursorPos(&cursor);
        HWND window = WindowFromPoint(cursor);
        LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
        SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                     MAKELPARAM(hit, WM_MOUSEMOVE));
        return GetCursor();
    }
    void Type(const std::wstring& characters) {
        for (wchar_t c : characters)
            PostMessageW(GetFocus(), WM_CHAR, c, 1);
        Pump();
    }
    void PressKey(WORD key) {
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
        // The key-up lParam sets the previous-state and transition bits and a repeat count of one,
        // as a real release would.
        PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
        Pump();
    }

    TForm* form_ = nullptr;
    Beneath* beneath_ = nullptr;
    TORVUnicodeSpinEdit* other_ = nullptr;
    TORVPanelWnd* panel_ = nullptr;
    Log log_;
};

TEST_F(SidePanelTest, CaptionAndHintsSplitAtTheFirstDoubleBar) {
    struct Case {
        const wchar_t* text;
        const wchar_t* caption;
        const wchar_t* hints;
    };
    // The cases run in order on one panel. The second case has no "||", so the hints it expects
    // are the ones the first case left in place.
    const Case cases[] = {
        {L"Commands||Reconnect|Release", L"Commands", L"Reconnect|Release"},
        {L"Machine", L"Machine", L"Reconnect|Release"},  // no "||": the hints stay
        {L"Pad|Rotary||a||b", L"Pad|Rotary", L"a||b"},
        {L"Pad||", L"Pad", L""},
        {L"||only hints", L"", L"only hints"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << std::wstring(c.text) << "\"");
        panel_->SetCaptionAndHints(c.text);
        EXPECT_EQ(panel_->Caption(), c.caption);
        EXPECT_EQ(panel_->HintTexts(), c.hints);
        wchar_t shown[64] = {};
        GetWindowTextW(panel_->Handle(), shown, 64);
        // Only the caption part becomes the window text.
        EXPECT_STREQ(shown, c.caption);
    }
}

TEST_F(SidePanelTest, GeometryFollowsTheScreenAndTheLibrary) {
    // 24 is a quarter of 96, the same value PanelCaptionHeight(96) gives.
    EXPECT_EQ(panel_->CaptionHeight(), 24);  // the tests run at 96 pixels per inch
    EXPECT_EQ(panel_->ColumnWidth(), 79);
    // The style must be exactly these four flags and no others.
    EXPECT_EQ(panel_->ControlStyle(),
              TControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks}));
}

TEST_F(SidePanelTest, HoveringFollowsTheAreasWithTheHandOverButtons) {
    MoveTo(At(9));
    EXPECT_EQ(panel_->HotArea(), 9);
    // Buttons such as area 9 and the step area show the hand; area 1 shows the arrow.
    EXPECT_EQ(CursorShown(), LoadCursorW(nullptr, IDC_HAND));
    MoveTo(At(1));
    EXPECT_EQ(panel_->HotArea(), 1);
    EXPECT_EQ(CursorShown(), LoadCursorW(nullptr, IDC_ARROW));
    MoveTo(At(kStepXArea));
    EXPECT_EQ(panel_->HotArea(), kStepXArea);
    EXPECT_EQ(CursorShown(), LoadCursorW(nullptr, IDC_HAND));
    // Where the panel has no area the mouse is over the window beneath.
    MoveTo(Bare());
    EXPECT_EQ(panel_->HotArea(), 0);
    // Over a bare point the panel reports 0 as its hot area, and the system finds the window
    // beneath as the one under the mouse.
    EXPECT_EQ(WindowFromPoint(POINT{Bare().x, Bare().y}), beneath_->Handle());
    MoveTo(At(5));
    EXPECT_EQ(panel_->HotArea(), 5);
    // Moving off the panel to the right, at x = 338 of the form's client area, also clears the hot
    // area.
    MoveTo(form_->ClientToScreen(TPoint(kWidth + 50, kHeight - 10)));
    EXPECT_EQ(panel_->HotArea(), 0);
}

TEST_F(SidePanelTest, AClickOnAnAreaReportsItAndOneBesideTheAreasFallsThrough) {
    MoveTo(At(9));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    // The pressed area is set on the press and cleared on the release.
    EXPECT_EQ(panel_->PressedArea(), 9);
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(panel_->PressedArea(), 0);
    ClickAt(At(3));
    ClickAt(Bare());
    ClickAt(At(kStepXArea));  // a step value is edited, not clicked
    ClickAt(At(kStepYArea));
    // Area 3 logs its click, the bare point reaches Beneath, and a single click on either step
    // area logs nothing.
    EXPECT_EQ(log_, (Log{L"click 9", L"click 3", L"beneath click"}));

    log_.clear();
    panel_->SetWindowKind(kLayersPanel);
    ClickAt(At(2));
    ClickAt(Bare());
    // A layers panel also reports a click on area 2 and lets the bare point through.
    EXPECT_EQ(log_, (Log{L"click 2", L"beneath click"}));
}

TEST_F(SidePanelTest, DraggingOffThePressedAreaCancelsItsClick) {
    MoveTo(At(9));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    MoveTo(At(3));
    // While the button is held after leaving area 9, no area is hot, even over area 3, and 9 stays
    // pressed. The release then reports no click.
    EXPECT_EQ(panel_->HotArea(), 0);
    EXPECT_EQ(panel_->PressedArea(), 9);
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(panel_->PressedArea(), 0);
    EXPECT_EQ(log_, Log{});
    // Once released, the areas light up again.
    MoveTo(At(6));
    EXPECT_EQ(panel_->HotArea(), 6);
}

TEST_F(SidePanelTest, TheSettingsPanelHidesWhenAnAreaIsClicked) {
    // The panel is replaced by one of the settings kind. The new panel comes from MakePanel, so it
    // has the same handlers and bounds.
    panel_->Free();
    panel_ = MakePanel(kSettingsPanel);
    panel_->SetDrawingStyle(1010);
    Pump();
    // Without click-through the whole panel takes the mouse.
    ClickAt(Bare());
    EXPECT_EQ(log_, Log{});
    EXPECT_TRUE(panel_->Visible());
    panel_->SetClickThrough(true);
    ClickAt(Bare());
    EXPECT_EQ(log_, Log{L"beneath click"});

    log_.clear();
    ClickAt(At(1));
    // A click on area 1 hides the settings panel and logs "hidden" but no click. Showing it again
    // logs "shown".
    EXPECT_FALSE(panel_->Visible());
    EXPECT_FALSE(IsWindowVisible(panel_->Handle()));
    panel_->Show();
    EXPECT_EQ(log_, (Log{L"hidden", L"shown"}));
}

TEST_F(SidePanelTest, DoubleClickingAStepEditsItUntilTheFocusLeaves) {
    panel_->SetStepX(0.5);
    panel_->SetStepY(-2);
    DoubleClickAt(At(kStepXArea));
    TORVUnicodeSpinEdit* editor = panel_->StepEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->Focused());
    // 0.5 shows as "0.50". SelStart of 4 is the length of that text.
    EXPECT_EQ(editor->Text(), L"0.50");
    EXPECT_EQ(editor->SelStart(), 4);  // the caret at the end
    // The editor allows steps from -100 to 100.
    EXPECT_EQ(editor->MinValue(), -100);
    EXPECT_EQ(editor->MaxValue(), 100);
    EXPECT_EQ(panel_->EditArea(), kStepXArea);
    EXPECT_EQ(log_, Log{});

    // Enter alone keeps editing.
    editor->SelectAll();
    Type(L"250");
    // Enter does not end the edit or report anything.
    PressKey(VK_RETURN);
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(log_, Log{});

    // A click on the panel, even beside the areas, takes the focus and ends the edit.
    ClickAt(Bare());
    EXPECT_FALSE(editor->Visible());
    // 250 is limited to the top of the range, 100, and the other step keeps its value.
    EXPECT_EQ(panel_->StepX(), 100);  // kept in range
    EXPECT_EQ(panel_->StepY(), -2);
    // Ending the edit of the X step logs "click 14", and afterwards no area is hot.
    EXPECT_EQ(log_, Log{L"click 14"});
    EXPECT_EQ(panel_->HotArea(), 0);

    // The other step, ended by the focus going to another field.
    log_.clear();
    DoubleClickAt(At(kStepYArea));
    // The second edit reuses the same editor, which shows -2 as "-2.0".
    EXPECT_EQ(panel_->StepEditor(), editor);
    EXPECT_EQ(editor->Text(), L"-2.0");
    editor->SelectAll();
    Type(L"7.25");
    other_->SetFocus();
    Pump();
    EXPECT_FALSE(editor->Visible());
    // Moving the focus to the other field stores 7.25 and logs "click 15".
    EXPECT_EQ(panel_->StepY(), 7.25);
    EXPECT_EQ(panel_->StepX(), 100);
    EXPECT_EQ(log_, Log{L"click 15"});
}

TEST_F(SidePanelTest, WhileEditingTheBareBodyTakesTheMouse) {
    DoubleClickAt(At(kStepYArea));
    ASSERT_TRUE(panel_->StepEditor() && panel_->StepEditor()->Visible());
    // While the editor is shown, the bare point belongs to the panel. After the click ends the
    // edit, the point passes through to the window beneath again.
    EXPECT_EQ(WindowFromPoint(POINT{Bare().x, Bare().y}), panel_->Handle());
    ClickAt(Bare());
    EXPECT_EQ(log_, Log{L"click 15"});
    EXPECT_EQ(WindowFromPoint(POINT{Bare().x, Bare().y}), beneath_->Handle());
}

TEST_F(SidePanelTest, ClickingAnotherAreaWhileEditingReportsTheEditFirst) {
    DoubleClickAt(At(kStepXArea));
    ASSERT_TRUE(panel_->StepEditor());
    panel_->StepEditor()->SelectAll();
    Type(L"3");
    ClickAt(At(9));
    EXPECT_EQ(panel_->StepX(), 3);
    // The edit's result is stored and reported before the click on area 9 is logged.
    EXPECT_EQ(log_, (Log{L"click 14", L"click 9"}));
}

TEST_F(SidePanelTest, EachAreaShowsItsHintField) {
    // After "||" the fields are split at "|". The tag of 2 is the number shown where "#" stands in
    // area 3's field.
    panel_->SetCaptionAndHints(
        L"Pad||Reconnect|Release|Stop#held jobs%Stop the job|Park|Outline|More");
    struct Case {
        int area;
        const wchar_t* hint;
    };
    panel_->SetTag(2);
    const Case cases[] = {
        {1, L"Reconnect"}, {2, L"Release"}, {3, L"Stop\r2held jobs"},
        {5, L"Park"},      {6, L"Outline"}, {8, L"More"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        MoveTo(At(c.area));
        EXPECT_EQ(panel_->Hint(), c.hint);
        EXPECT_TRUE(panel_->ShowHint());
    }
    // The areas without a field clear the hint.
    MoveTo(At(9));
    // Area 9 lies beyond the six fields given here, so its hint is empty.
    EXPECT_EQ(panel_->Hint(), L"");
    panel_->SetJobState(10, true, true);
    MoveTo(At(3));
    // With a running job, area 3 shows the text after "%".
    EXPECT_EQ(panel_->Hint(), L"Stop the job");
    // A press hides the hint until the next area.
    Mouse(MOUSEEVENTF_LEFTDOWN);
    // The press hides the hint. The release ends the press, so TearDown does not find the button
    // held.
    EXPECT_FALSE(panel_->ShowHint());
    Mouse(MOUSEEVENTF_LEFTUP);
}

TEST_F(SidePanelTest, TheHintShowsAfterThePauseAndFollowsTheAreaAtOnce) {
    // A 50 ms pause makes the first hint quick, and a hide pause of 60 seconds keeps it shown
    // during the checks. The end of the test sets both back to 500 and 2500.
    Application->SetHintPause(50);
    Application->SetHintHidePause(60000);
    panel_->SetCaptionAndHints(L"Pad||Reconnect|Release|Stop|Park|Outline|More");
    MoveTo(At(1));
    ASSERT_TRUE(
        PumpUntil([] { return Application->HintWindow() && Application->HintWindow()->Shown(); }));
    EXPECT_EQ(Application->HintWindow()->Caption(), L"Reconnect");
    // The next area's text replaces the shown one without another pause.
    MoveTo(At(2));
    // The hint already shown takes the next area's text at once, without a new pause.
    EXPECT_TRUE(Application->HintWindow()->Shown());
    EXPECT_EQ(Application->HintWindow()->Caption(), L"Release");
    Application->CancelHint();
    Application->SetHintPause(500);
    Application->SetHintHidePause(2500);
}

// The panel's pixels, to see what a change redrew.
std::vector<COLORREF> Pixels(TORVPanelWnd* panel) {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(panel->Handle());
    for (int y = 0; y < panel->Height(); ++y)
        for (int x = 0; x < panel->Width(); ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(panel->Handle(), dc);
    return pixels;
}

// Whether pixels changed, and whether all of them inside `rect`.
struct Difference {
    bool any = false;
    bool outside = false;
};

// Both vectors must come from the same panel size. i % width and i / width give back the pixel's x
// and y.
Difference Compare(const std::vector<COLORREF>& before,
                   const std::vector<COLORREF>& after,
                   int width,
                   const RECT& rect) {
    Difference difference;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        difference.any = true;
        POINT point{static_cast<int>(i % width), static_cast<int>(i / width)};
        difference.outside = difference.outside || !PtInRect(&rect, point);
    }
    return difference;
}

// True when the panel has a pending update region. FALSE asks for no erase.
bool Invalidated(TORVPanelWnd* panel) {
    RECT update;
    return GetUpdateRect(panel->Handle(), &update, FALSE) != FALSE;
}

TEST_F(SidePanelTest, AJobStateChangeRedrawsOnlyWhatItChanged) {
    Pump();
    // Area 9's rectangle is where the job's progress is expected to be drawn.
    RECT start = AreaRect(9);
    panel_->SetJobState(40, true, true);
    // Starting a running job invalidates the panel, and the Pump lets it repaint before the pixels
    // are read.
    EXPECT_TRUE(Invalidated(panel_));  // running changes the look of the pad
    Pump();
    // The progress of 40 sits in the top byte, with the running and not-paused flags below it.
    EXPECT_EQ(panel_->JobState(), (40u << 24) | kJobRunning | kJobNotPaused);

    std::vector<COLORREF> before = Pixels(panel_);
    panel_->SetJobState(80, true, true);
    // While the job runs, a new progress is drawn at once instead of waiting for an invalidation,
    // and only inside area 9.
    EXPECT_FALSE(Invalidated(panel_));
    Difference progress = Compare(before, Pixels(panel_), panel_->Width(), start);
    EXPECT_TRUE(progress.any);
    EXPECT_FALSE(progress.outside);

    before = Pixels(panel_);
    panel_->SetJobState(80, true, false);
    // Pausing is also drawn at once, inside area 9 only.
    EXPECT_FALSE(Invalidated(panel_));
    Difference paused = Compare(before, Pixels(panel_), panel_->Width(), start);
    EXPECT_TRUE(paused.any);
    EXPECT_FALSE(paused.outside);

    panel_->SetJobState(80, false, false);
    // Stopping the job invalidates the panel again so the pad's look can change.
    EXPECT_TRUE(Invalidated(panel_));
    Pump();
    // Without a running job a new progress is kept but not drawn.
    before = Pixels(panel_);
    panel_->SetJobState(90, false, true);
    EXPECT_EQ(panel_->JobState(), (90u << 24) | kJobNotPaused);
    EXPECT_FALSE(Invalidated(panel_));
    // The stored state changes, but no pixel changes.
    EXPECT_FALSE(Compare(before, Pixels(panel_), panel_->Width(), start).any);
}

TEST_F(SidePanelTest, APanelFreedWhileEditingReportsNothing) {
    DoubleClickAt(At(kStepXArea));
    ASSERT_TRUE(panel_->StepEditor() && panel_->StepEditor()->Focused());
    // The panel is freed while its editor has the focus. Clearing panel_ keeps later code from
    // reaching it; TearDown only deletes the form.
    panel_->Free();
    panel_ = nullptr;
    Pump();
    EXPECT_EQ(log_, Log{});
}

}  // namespace
