// The controls gallery: every control of the main window in each look that differs (enabled,
// disabled, focused, hot, pressed, checked, with and without units and captions, open lists),
// saved as one picture in the build folder (controls-gallery-<pixels per inch>.png) to be
// looked at beside the control library's contact sheet.
#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/dllDeclare.h"
#include "controls/CustomWinControl.h"
#include "controls/ORVPanelWnd.h"
#include "controls/ORVUnicodeButton.h"
#include "controls/ORVUnicodeCheckBox.h"
#include "controls/ORVUnicodeLabel.h"
#include "controls/ORVUnicodeLabelComboBoxEx.h"
#include "controls/ORVUnicodeLabelSpinEdit.h"
#include "controls/ORVUnicodeSpinEdit.h"
#include "controls/ORVUnicodeTileLabel.h"
#include "controls/OrvantaHint.h"
#include "controls/TesselGUI.h"
#include "engine/VADEVA32.h"
#include "tests/controls/RealInput.h"
#include "tests/support/ContactSheet.h"
#include "toolkit/Application.h"
#include "toolkit/CustomControl.h"
#include "toolkit/Forms.h"
#include "toolkit/Screen.h"

namespace {

using namespace testinput;

// Converts 96-ppi pixels to the screen's scale with rounding. For example, 20 at 144 ppi gives 30.
int Scaled(int pixels) {
    return MulDiv(pixels, Screen->PixelsPerInch(), 96);
}

// Pumps messages twenty times with a 10 ms sleep between, so at least 200 ms pass for layout,
// timers and paints to finish.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
}

// Each look is a fresh set of controls on one borderless form, copied from the screen (so
// that open lists and hints show too) into a cell of the sheet.
class Gallery {
  public:
    // Runs once the form shows; what it returns undoes the pose after the copy.
    using Pose = std::function<std::function<void()>(TForm*)>;

    // One sheet, 900 by 3600 pixels at 96 ppi scaled to the screen, holds every cell. The form is
    // reused for every look.
    Gallery() : sheet_(Scaled(900), Scaled(3600), Screen->PixelsPerInch()) {
        form_ = Create<TForm>(nullptr);
        form_->SetBorderStyle(bsNone);
        form_->SetColor(clBtnFace);
    }
    ~Gallery() { delete form_; }

    ContactSheet& Sheet() { return sheet_; }

    // place puts the controls on the form before it shows. pose runs once the form has settled and
    // returns the undo that runs after the copy.
    template <typename Place>
    void Shot(const std::wstring& label, Place place, Pose pose = nullptr) {
        // Frees from the last index down, since freeing a control takes it out of the list and
        // would shift the lower indexes.
        while (form_->ControlCount() > 0)
            form_->Controls(form_->ControlCount() - 1)->Free();
        // Each shot starts from the same size, 260 by 70 at 96 ppi. place may enlarge the form for
        // open lists or panels.
        form_->SetBounds(Scaled(20), Scaled(20), Scaled(260), Scaled(70));
        // Only the control a shot focuses shows the focus.
        auto* sink = Create<TCustomEdit>(form_);
        // The edit sits off the form at -100,-100 and takes the focus first. Only a place that
        // sets another active control shows a focus frame.
        sink->SetBounds(-100, -100, 50, 20);
        sink->SetParent(form_);
        form_->SetActiveControl(sink);
        place(form_);
        form_->Show();
        SetForegroundWindow(form_->Handle());
        Settle();
        // The pose runs after the first settle, so hovers, presses and open lists act on laid-out,
        // visible controls.
        std::function<void()> undo = pose ? pose(form_) : nullptr;
        // Repaints the whole form tree, children and background included, after the pose before
        // anything is copied.
        RedrawWindow(form_->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Settle();
        // The sheet gives a cell the form's size under the label, and the screen pixels at the
        // form's position are copied into it.
        RECT cell = sheet_.Cell(form_->Width(), form_->Height(), label);
        // Copying from the screen picks up separate windows over the form, such as a dropped list
        // or a hint. The form must therefore be on top and unobscured.
        HDC screen = GetDC(nullptr);
        BitBlt(sheet_.dc(), cell.left, cell.top, form_->Width(), form_->Height(), screen,
               form_->Left(), form_->Top(), SRCCOPY);
        ReleaseDC(nullptr, screen);
        // The undo comes before Hide, so a held mouse button or open list is released while the
        // controls still exist.
        if (undo)
            undo();
        form_->Hide();
    }

  private:
    ContactSheet sheet_;
    TForm* form_ = nullptr;
};

// Makes one spin edit with the given unit and value at 20,20, 140 pixels wide at 96 ppi.
TORVUnicodeSpinEdit* Field(TForm* form, const std::wstring& unit, double value) {
    auto* field = Create<TORVUnicodeSpinEdit>(form);
    field->SetMetricUnit(unit);
    field->SetBounds(Scaled(20), Scaled(20), Scaled(140), 0);
    field->SetParent(form);
    field->SetValue(value);
    return field;
}

void SpinEdits(Gallery& gallery) {
    gallery.Sheet().Heading(L"Spin edit");
    // The unit strings are shown as they are. An empty one gives the look without a unit.
    gallery.Shot(L"unit mm", [](TForm* form) { Field(form, L"mm", 12.5); });
    gallery.Shot(L"unit X:mm", [](TForm* form) { Field(form, L"X:mm", -3.25); });
    gallery.Shot(L"no unit", [](TForm* form) { Field(form, L"", 100); });
    gallery.Shot(L"focused", [](TForm* form) { form->SetActiveControl(Field(form, L"mm", 7)); });
    gallery.Shot(L"disabled", [](TForm* form) { Field(form, L"mm", 7)->SetEnabled(false); });
    gallery.Shot(L"read-only", [](TForm* form) { Field(form, L"mm", 7)->SetReadOnly(true); });
    gallery.Shot(L"right aligned",
                 [](TForm* form) { Field(form, L"mm", 42)->SetAlignment(taRightJustify); });
    gallery.Shot(L"horizontal arrows",
                 [](TForm* form) { Field(form, L"mm", 42)->SetOrientation(udHorizontal); });
    // The integer type is set before the value, so 65535 is shown as a whole number.
    gallery.Shot(L"integer", [](TForm* form) {
        TORVUnicodeSpinEdit* field = Field(form, L"", 0);
        field->SetValueType(vtInteger);
        field->SetValue(65535);
    });
    gallery.Shot(L"trimmed decimals", [](TForm* form) {
        TORVUnicodeSpinEdit* field = Field(form, L"mm", 0);
        field->SetDecimal(0);
        field->SetValue(2.5);
    });
    // The editor is created for the host control rather than parented to the form. It is placed in
    // the host's coordinates, 4,6 inside it, and must be shown explicitly.
    gallery.Shot(L"embedded", [](TForm* form) {
        auto* host = Create<TCustomControl>(form);
        host->SetColor(clWindow);
        host->SetBounds(Scaled(20), Scaled(15), Scaled(160), Scaled(30));
        host->SetParent(form);
        auto* editor = TORVUnicodeSpinEdit::CreateEmbedded(form, host);
        editor->SetBounds(Scaled(4), Scaled(6), Scaled(120), 0);
        editor->SetDecimal(0);
        editor->SetValue(0.5);
        editor->Show();
    });
    // Each NewRow starts a fresh line on the sheet for the next heading and its cells.
    gallery.Sheet().NewRow();
    gallery.Sheet().Heading(L"Labelled spin edit");
    // SetBoundsWithLabel is called after the caption, and after SetLabelAbove where used, so the
    // width is shared out with the final label.
    gallery.Shot(L"caption beside", [](TForm* form) {
        auto* field = Create<TORVUnicodeLabelSpinEdit>(form);
        field->SetParent(form);
        field->SetLabelCaption(L"Speed");
        field->SetBoundsWithLabel(Scaled(20), Scaled(20), Scaled(200));
        field->SetValue(120);
    });
    gallery.Shot(L"caption above", [](TForm* form) {
        auto* field = Create<TORVUnicodeLabelSpinEdit>(form);
        field->SetParent(form);
        field->SetLabelAbove(true);
        field->SetLabelCaption(L"Repeat count");
        field->SetValueType(vtInteger);
        field->SetMetricUnit(L"");
        field->SetBoundsWithLabel(Scaled(20), Scaled(8), Scaled(160));
        field->SetValue(3);
    });
    gallery.Shot(L"disabled with caption", [](TForm* form) {
        auto* field = Create<TORVUnicodeLabelSpinEdit>(form);
        field->SetParent(form);
        field->SetLabelCaption(L"Power");
        field->SetMetricUnit(L"%");
        field->SetBoundsWithLabel(Scaled(20), Scaled(20), Scaled(200));
        field->SetValue(45.5);
        field->SetEnabled(false);
    });
}

// Only the text style gets the four text items. Glyph styles fill their own pictures when SetStyle
// runs, so the index is set last.
TORVUnicodeLabelComboBoxEx* Combo(TForm* form, TSelectBoxStyle style, int index) {
    auto* combo = Create<TORVUnicodeLabelComboBoxEx>(form);
    combo->SetBounds(Scaled(20), Scaled(20), Scaled(150), 0);
    combo->SetParent(form);
    if (style == bsNormal) {
        for (const wchar_t* text : {L"Engrave", L"Cut", L"Mark", L"Engrave and cut"})
            combo->Items().Add(text);
    }
    combo->SetStyle(style);
    combo->SetItemIndex(index);
    return combo;
}

// The form's last control of the kind.
template <typename Kind>
Kind* Last(TForm* form) {
    // Scans from the newest control down and returns the first one that dynamic_cast accepts as
    // Kind, or nullptr if none does. The off-screen edit is added first, so it comes last in the
    // scan.
    for (int i = form->ControlCount() - 1; i >= 0; --i) {
        if (auto* control = dynamic_cast<Kind*>(form->Controls(i)))
            return control;
    }
    return nullptr;
}

// Opens the list of the form's combo; closing it again is the undo.
std::function<void()> OpenList(TForm* form) {
    // Finds the combo through its base class, so it works for any combo that Combo placed.
    auto* combo = Last<TORVUnicodeCustomComboBox>(form);
    combo->SetDroppedDown(true);
    Settle();
    // The undo closes the same combo that was opened.
    return [combo] { combo->SetDroppedDown(false); };
}

// A combo with its list open, on a form tall enough for the list.
void OpenComboShot(Gallery& gallery, const std::wstring& label, TSelectBoxStyle style, int index,
                   int formHeight) {
    // The place lambda captures by reference, which holds because Shot calls it before returning.
    gallery.Shot(
        label,
        [&](TForm* form) {
            // The copy covers only the form's rectangle, so the form is made tall enough to
            // include the list that opens below the combo.
            form->SetBounds(Scaled(20), Scaled(20), Scaled(260), formHeight);
            Combo(form, style, index);
        },
        OpenList);
}

void ComboBoxes(Gallery& gallery) {
    gallery.Sheet().NewRow();
    gallery.Sheet().Heading(L"Combo box");
    gallery.Shot(L"text items", [](TForm* form) { Combo(form, bsNormal, 0); });
    gallery.Shot(L"focused",
                 [](TForm* form) { form->SetActiveControl(Combo(form, bsNormal, 1)); });
    gallery.Shot(L"disabled", [](TForm* form) { Combo(form, bsNormal, 2)->SetEnabled(false); });
    gallery.Shot(L"caption beside", [](TForm* form) {
        TORVUnicodeLabelComboBoxEx* combo = Combo(form, bsNormal, 0);
        combo->SetLabelCaption(L"Mode");
        combo->SetBoundsWithLabel(Scaled(20), Scaled(20), Scaled(200));
    });
    gallery.Shot(L"caption above", [](TForm* form) {
        TORVUnicodeLabelComboBoxEx* combo = Combo(form, bsNormal, 3);
        combo->SetLabelAbove(true);
        combo->SetLabelCaption(L"Job kind");
        combo->SetBoundsWithLabel(Scaled(20), Scaled(8), Scaled(180));
    });
    // A height of 150 at 96 ppi leaves room for the four text rows under the field.
    OpenComboShot(gallery, L"open list", bsNormal, 1, Scaled(150));
    // Every glyph style except the text style gets one closed shot, each on item 1.
    struct GlyphLook {
        TSelectBoxStyle style;
        const wchar_t* name;
    } glyphs[] = {{bsLineBox, L"line box"},     {bsZhuanLun, L"rotary"},
                  {bsTriangle, L"triangle"},    {bsArc, L"arc"},
                  {bsFrame, L"frame"},          {bsLocMode, L"locate mode"},
                  {bsOrgPos, L"origin"},        {bsDeviceType, L"device type"}};
    // The lambda captures look by reference. That is sound only because Shot runs it within the
    // same loop pass.
    for (const GlyphLook& look : glyphs)
        gallery.Shot(look.name, [&](TForm* form) { Combo(form, look.style, 1); });
    // The taller styles need taller forms: 330 for locate mode and 210 for line box at 96 ppi.
    OpenComboShot(gallery, L"locate mode open", bsLocMode, 4, Scaled(330));
    OpenComboShot(gallery, L"line box open", bsLineBox, 2, Scaled(210));
}

TORVUnicodeCheckBox* Box(TForm* form, const std::wstring& caption, bool checked) {
    auto* box = Create<TORVUnicodeCheckBox>(form);
    box->SetParent(form);
    box->SetCaption(caption);
    box->SetChecked(checked);
    // The check box is placed by its top-left corner only, so it sizes itself to its caption.
    box->PlaceAt(Scaled(20), Scaled(24));
    return box;
}

// Every button shows the same caption with an access key. small picks the compact look.
TORVUnicodeButton* Button(TForm* form, bool small = false) {
    auto* button = Create<TORVUnicodeButton>(form);
    button->SetParent(form);
    button->SetCaption(L"&Apply");
    button->SetSmall(small);
    button->PlaceAt(Scaled(20), Scaled(20), Scaled(100));
    return button;
}

// Moves the mouse over the form's button or check box.
std::function<void()> MouseOver(TForm* form) {
    // Looks for a button-like control first and falls back to a check box, so the same pose serves
    // both rows.
    TControl* control = Last<TCustomWinControl>(form);
    if (!control)
        control = Last<TORVUnicodeCheckBox>(form);
    // Real mouse input at the control's centre, so the control sees the hover the way a user's
    // mouse would make it.
    MoveMouseTo(*control, control->Width() / 2, control->Height() / 2);
    // ParkMouse is the undo, taking the mouse off the control after the copy.
    return ParkMouse;
}

// Holds the left button down over the form's button or check box; the button comes up elsewhere, so
// nothing is clicked.
std::function<void()> Press(TForm* form) {
    // Hovers first, so the button goes down over the control and shows it as pressed.
    std::function<void()> away = MouseOver(form);
    LeftButtonDown();
    // Moving away before releasing lets the button come up off the control, so neither OnClick nor
    // a toggle fires.
    return [away] {
        away();
        LeftButtonUp();
    };
}

void SmallControls(Gallery& gallery) {
    gallery.Sheet().NewRow();
    gallery.Sheet().Heading(L"Check box");
    gallery.Shot(L"unchecked", [](TForm* form) { Box(form, L"Mirror", false); });
    gallery.Shot(L"checked", [](TForm* form) { Box(form, L"Mirror", true); });
    gallery.Shot(L"focused", [](TForm* form) {
        form->SetActiveControl(Box(form, L"Keep proportions", true));
    });
    // The same Press pose gives the pressed check box and the pressed button.
    gallery.Shot(L"pressed", [](TForm* form) { Box(form, L"Mirror", false); }, Press);
    gallery.Shot(L"disabled",
                 [](TForm* form) { Box(form, L"Return to origin", false)->SetEnabled(false); });
    gallery.Shot(L"disabled, checked",
                 [](TForm* form) { Box(form, L"Return to origin", true)->SetEnabled(false); });
    // The caption is given as escaped Unicode, so Chinese text is drawn through the Unicode path.
    gallery.Shot(L"Chinese caption",
                 [](TForm* form) { Box(form, L"\u4fdd\u6301\u6bd4\u4f8b", true); });

    gallery.Sheet().NewRow();
    gallery.Sheet().Heading(L"Button");
    gallery.Shot(L"normal", [](TForm* form) { Button(form); });
    // Only the pose differs between normal, hot and pressed. The placed button is identical.
    gallery.Shot(L"hot", [](TForm* form) { Button(form); }, MouseOver);
    gallery.Shot(L"pressed", [](TForm* form) { Button(form); }, Press);
    gallery.Shot(L"focused", [](TForm* form) { form->SetActiveControl(Button(form)); });
    gallery.Shot(L"disabled", [](TForm* form) { Button(form)->SetEnabled(false); });
    gallery.Shot(L"small", [](TForm* form) { Button(form, true); });

    gallery.Sheet().NewRow();
    gallery.Sheet().Heading(L"Labels and hint");
    gallery.Shot(L"label", [](TForm* form) {
        auto* label = Create<TORVUnicodeLabel>(form);
        label->SetParent(form);
        label->SetCaption(L"Speed of the head");
        label->PlaceAt(Scaled(20), Scaled(26));
    });
    // The colour is an explicit value passed to SetFontColor, so the label does not keep the
    // default text colour.
    gallery.Shot(L"coloured, Chinese", [](TForm* form) {
        auto* label = Create<TORVUnicodeLabel>(form);
        label->SetParent(form);
        label->SetCaption(L"\u901f\u5ea6 (mm/s)");
        label->SetFontColor(0x006020C0);
        label->PlaceAt(Scaled(20), Scaled(26));
    });
    gallery.Shot(L"title", [](TForm* form) {
        auto* title = Create<TORVUnicodeTileLabel>(form);
        title->SetParent(form);
        title->SetCaption(L"Size and position");
        title->PlaceAt(Scaled(10), Scaled(20), Scaled(240));
    });
    // The hint needs no controls. The pose shows it, because it is its own window and has to be
    // captured from the screen while up.
    gallery.Shot(
        L"hint", [](TForm*) {},
        [](TForm* form) -> std::function<void()> {
            // The hint is owned by the form, so it goes away with the form's other owned
            // components.
            auto* hint = Create<TOrvantaHint>(form);
            // A 10 by 20 pixel rectangle near the form's right side. The hint tests show the
            // hint's right edge lands 4 pixels left of such a rectangle, at its top.
            TRect beside(form->Left() + Scaled(250), form->Top() + Scaled(20),
                         form->Left() + Scaled(260), form->Top() + Scaled(40));
            // false keeps the hint without its hide timer, so it is still up when the copy is
            // taken after the pose.
            hint->ShowAt(beside, L"Start the job (F5)", false);
            Settle();
            // The undo hides the hint at once rather than waiting for a timer.
            return [hint] { hint->HideNow(); };
        });
}

// Each call resizes the form to the panel's needs: 280 by 222, with the panel 4 pixels inside on
// every side (272 = 280 - 8, 214 = 222 - 8).
TORVPanelWnd* SidePanel(TForm* form, uint8_t kind, const std::wstring& caption) {
    form->SetBounds(0, 0, Scaled(280), Scaled(222));
    auto* panel = Create<TORVPanelWnd>(form);
    panel->SetWindowKind(kind);
    panel->SetCaptionAndHints(caption);
    panel->SetBounds(Scaled(4), Scaled(4), Scaled(272), Scaled(214));
    panel->SetParent(form);
    // The X and Y steps are set so the panel's step areas show values.
    panel->SetStepX(0.5);
    panel->SetStepY(2);
    return panel;
}

// Hovers an area the way the mouse does: through the hit test.
void Hover(TORVPanelWnd* panel, int area) {
    // Asks SidePanelAreaRect for the area's rectangle using the panel's size, caption height,
    // steps and shifted window kind, the same inputs the panel's own layout gets.
    RECT rect{};
    SidePanelAreaRect(&rect, area, panel->Width(), panel->Height(), panel->CaptionHeight(),
                      panel->StepX(), panel->StepY(), panel->WindowKind() << 21);
    // Takes the centre of the area in client coordinates and converts it to screen coordinates,
    // which WM_NCHITTEST expects.
    TPoint point =
        panel->ClientToScreen(TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    // A hit-test message is sent instead of moving the mouse, so the panel marks the area as hot
    // without any real input.
    SendMessageW(panel->Handle(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

void SidePanels(Gallery& gallery) {
    gallery.Sheet().NewRow();
    gallery.Sheet().Heading(L"Side panel");
    gallery.Shot(L"command panel", [](TForm* form) { SidePanel(form, kCommandPanel, L"Machine"); });
    gallery.Shot(L"running at 60 %", [](TForm* form) {
        SidePanel(form, kCommandPanel, L"Machine")->SetJobState(60, true, true);
    });
    gallery.Shot(L"paused", [](TForm* form) {
        SidePanel(form, kCommandPanel, L"Machine")->SetJobState(60, true, false);
    });
    // Area 9 of the command panel is hovered for the start look. The area number is passed as it
    // stands.
    gallery.Shot(L"start hot",
                 [](TForm* form) { Hover(SidePanel(form, kCommandPanel, L"Machine"), 9); });
    gallery.Shot(L"rotary", [](TForm* form) {
        SidePanel(form, kCommandPanel, L"Machine|rotary")->SetRotaryFlag(true);
    });
    // Hovers the X step area first, then sends a double-click and a button-up directly to the
    // panel to put it into editing.
    gallery.Shot(L"editing X", [](TForm* form) {
        TORVPanelWnd* panel = SidePanel(form, kCommandPanel, L"Machine");
        Hover(panel, kStepXArea);
        panel->Perform(WM_LBUTTONDBLCLK, 0, 0);
        panel->Perform(WM_LBUTTONUP, 0, 0);
    });
    gallery.Sheet().NewRow();
    gallery.Shot(L"layers panel", [](TForm* form) { SidePanel(form, kLayersPanel, L"Layers"); });
    gallery.Shot(L"layers, up hot",
                 [](TForm* form) { Hover(SidePanel(form, kLayersPanel, L"Layers"), 2); });
    // The drawing style value is passed as it stands.
    gallery.Shot(L"settings panel", [](TForm* form) {
        SidePanel(form, kSettingsPanel, L"Size and settings")->SetDrawingStyle(1010);
    });
}

// Builds every row in a fixed order into one sheet and saves it as a PNG file.
TEST(ControlsGallery, EveryControlInEveryLook) {
    // The panel caption's height follows the pixels per inch taken at start-up.
    InitializeUtilities();
    // Runs after InitializeUtilities, as the comment above requires, so the panels are drawn at
    // the current scale.
    InitializeTesselGUI();
    // The mouse starts away from the gallery so no control is hot unless a pose makes it so.
    ParkMouse();
    Gallery gallery;
    SpinEdits(gallery);
    ComboBoxes(gallery);
    SmallControls(gallery);
    SidePanels(gallery);
    // The ppi is in the file name, so runs at different scalings write separate pictures.
    std::wstring path =
        BuildFolder() + L"\\controls-gallery-" + std::to_wstring(Screen->PixelsPerInch()) + L".png";
    // A failed save fails the test, but the shots already taken are not checked any further.
    EXPECT_TRUE(gallery.Sheet().Save(path));
}

}  // namespace
