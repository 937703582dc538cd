// The controls gallery: every control in each state that looks different, on a form, saved
// as a picture in the build folder (controls-gallery-<pixels per inch>.png) to look at.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "app/dllDeclare.h"
#include "controls/ORVPanelWnd.h"
#include "controls/ORVUnicodeLabelSpinEdit.h"
#include "controls/ORVUnicodeSpinEdit.h"
#include "controls/TesselGUI.h"
#include "engine/VADEVA32.h"
#include "tests/support/ContactSheet.h"
#include "toolkit/Application.h"
#include "toolkit/CustomControl.h"
#include "toolkit/Forms.h"
#include "toolkit/Screen.h"

namespace {

int Scaled(int pixels) {
    return MulDiv(pixels, Screen->PixelsPerInch(), 96);
}

class Gallery {
  public:
    Gallery() : sheet_(Scaled(900), Scaled(1200), Screen->PixelsPerInch()) {
        form_ = Create<TForm>(nullptr);
        form_->SetBorderStyle(bsNone);
        form_->SetColor(clBtnFace);
        form_->SetBounds(0, 0, Scaled(260), Scaled(70));
    }
    ~Gallery() { delete form_; }

    TForm* Form() { return form_; }
    ContactSheet& Sheet() { return sheet_; }

    // Shows the form with what `place` put on it and copies it into a cell of the sheet.
    template <typename Place>
    void Shot(const std::wstring& label, Place place) {
        while (form_->ControlCount() > 0)
            form_->Controls(form_->ControlCount() - 1)->Free();
        // Only the control a shot focuses shows the focus.
        auto* sink = Create<TCustomEdit>(form_);
        sink->SetBounds(-100, -100, 50, 20);
        sink->SetParent(form_);
        form_->SetActiveControl(sink);
        place(form_);
        form_->Show();
        SetForegroundWindow(form_->Handle());
        for (int i = 0; i < 20; ++i) {
            Application->ProcessMessages();
            Sleep(10);
        }
        RedrawWindow(form_->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application->ProcessMessages();
        RECT cell = sheet_.Cell(form_->ClientWidth(), form_->ClientHeight(), label);
        HDC source = GetDC(form_->Handle());
        BitBlt(sheet_.dc(), cell.left, cell.top, form_->ClientWidth(), form_->ClientHeight(),
               source, 0, 0, SRCCOPY);
        ReleaseDC(form_->Handle(), source);
        form_->Hide();
    }

  private:
    ContactSheet sheet_;
    TForm* form_ = nullptr;
};

TORVUnicodeSpinEdit* Field(TForm* form, const std::wstring& unit, double value) {
    auto* field = Create<TORVUnicodeSpinEdit>(form);
    field->SetMetricUnit(unit);
    field->SetBounds(Scaled(20), Scaled(20), Scaled(140), 0);
    field->SetParent(form);
    field->SetValue(value);
    return field;
}

TEST(ControlsGallery, SpinEdits) {
    InitializeTesselGUI();
    Gallery gallery;
    gallery.Sheet().Heading(L"Spin edit");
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
    gallery.Sheet().NewRow();
    gallery.Sheet().Heading(L"Labelled spin edit");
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
    std::wstring path =
        BuildFolder() + L"\\controls-gallery-" + std::to_wstring(Screen->PixelsPerInch()) + L".png";
    EXPECT_TRUE(gallery.Sheet().Save(path));
}

TORVPanelWnd* SidePanel(TForm* form, uint8_t kind, const std::wstring& caption) {
    form->SetBounds(0, 0, Scaled(280), Scaled(222));
    auto* panel = Create<TORVPanelWnd>(form);
    panel->SetWindowKind(kind);
    panel->SetCaptionAndHints(caption);
    panel->SetBounds(Scaled(4), Scaled(4), Scaled(272), Scaled(214));
    panel->SetParent(form);
    panel->SetStepX(0.5);
    panel->SetStepY(2);
    return panel;
}

// Hovers an area the way the mouse does: through the hit test.
void Hover(TORVPanelWnd* panel, int area) {
    RECT rect{};
    SidePanelAreaRect(&rect, area, panel->Width(), panel->Height(), panel->CaptionHeight(),
                      panel->StepX(), panel->StepY(), panel->WindowKind() << 21);
    TPoint point =
        panel->ClientToScreen(TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    SendMessageW(panel->Handle(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

TEST(ControlsGallery, SidePanels) {
    // The caption's height follows the screen's pixels per inch taken at start-up.
    InitializeUtilities();
    InitializeTesselGUI();
    Gallery gallery;
    gallery.Sheet().Heading(L"Side panel");
    gallery.Shot(L"command panel", [](TForm* form) { SidePanel(form, kCommandPanel, L"Machine"); });
    gallery.Shot(L"running at 60 %", [](TForm* form) {
        SidePanel(form, kCommandPanel, L"Machine")->SetJobState(60, true, true);
    });
    gallery.Shot(L"paused", [](TForm* form) {
        SidePanel(form, kCommandPanel, L"Machine")->SetJobState(60, true, false);
    });
    gallery.Shot(L"start hot",
                 [](TForm* form) { Hover(SidePanel(form, kCommandPanel, L"Machine"), 9); });
    gallery.Shot(L"rotary", [](TForm* form) {
        SidePanel(form, kCommandPanel, L"Machine|rotary")->SetRotaryFlag(true);
    });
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
    gallery.Shot(L"settings panel", [](TForm* form) {
        SidePanel(form, kSettingsPanel, L"Size and settings")->SetDrawingStyle(1010);
    });
    std::wstring path = BuildFolder() + L"\\controls-gallery-panels-" +
                        std::to_wstring(Screen->PixelsPerInch()) + L".png";
    EXPECT_TRUE(gallery.Sheet().Save(path));
}

}  // namespace
