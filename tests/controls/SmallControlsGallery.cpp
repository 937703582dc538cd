// Every look of the check box, labels, title and button on one form, saved as a picture under
// the build folder (small-controls-<pixels per inch>.png) to be compared with the control
// library's contact sheet.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "controls/ORVUnicodeButton.h"
#include "controls/ORVUnicodeCheckBox.h"
#include "controls/ORVUnicodeLabel.h"
#include "controls/ORVUnicodeTileLabel.h"
#include "tests/controls/RealInput.h"
#include "tests/support/ContactSheet.h"
#include "toolkit/Forms.h"
#include "toolkit/Screen.h"

using namespace testinput;

namespace {

// Converts a length laid out at 96 pixels per inch to the screen's density with MulDiv's rounding,
// e.g. 560 at 144 ppi gives 840, while at 96 it is unchanged.
int Scaled(int pixels) {
    return MulDiv(pixels, Screen->PixelsPerInch(), 96);
}

TEST(SmallControlsGallery, EveryLookIsSaved) {
    ParkMouse();
    auto* form = Create<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(40, 40, Scaled(560), Scaled(260));
    form->SetColor(0x00F0F0F0);
    int y = Scaled(8);
    auto* title = Create<TORVUnicodeTileLabel>(form);
    title->SetParent(form);
    title->SetCaption(L"Size and position");
    title->PlaceAt(Scaled(8), y, Scaled(540));
    // The next row starts below the title's real height plus a gap, not below an assumed height.
    y += title->Height() + Scaled(8);

    // One check-box appearance: the list covers unchecked and checked boxes, both states disabled,
    // and a caption given as escaped wide characters.
    struct BoxLook {
        const wchar_t* caption;
        bool checked;
        bool enabled;
    } boxes[] = {{L"Mirror", false, true},
                 {L"Mirror", true, true},
                 {L"Return to origin", true, false},
                 {L"Keep proportions", false, false},
                 {L"\u4fdd\u6301\u6bd4\u4f8b", true, true}};
    int x = Scaled(8);
    for (const BoxLook& look : boxes) {
        auto* box = Create<TORVUnicodeCheckBox>(form);
        box->SetParent(form);
        box->SetCaption(look.caption);
        box->SetChecked(look.checked);
        box->SetEnabled(look.enabled);
        box->PlaceAt(x, y);
        // Each box starts after the previous box's own width plus a gap, so long captions never
        // run into their neighbour.
        x += box->Width() + Scaled(12);
    }
    y += Scaled(32);

    x = Scaled(8);
    // The buttons are kept so that single ones can get other looks later: index 4 is small, 3
    // disabled, 2 focused and 1 under the mouse.
    TORVUnicodeButton* buttons[5] = {};
    for (int i = 0; i < 5; ++i) {
        buttons[i] = Create<TORVUnicodeButton>(form);
        buttons[i]->SetParent(form);
        buttons[i]->SetCaption(L"&Apply");
        buttons[i]->SetSmall(i == 4);
        buttons[i]->PlaceAt(x, y, Scaled(90));
        x += Scaled(100);
    }
    buttons[3]->SetEnabled(false);
    y += Scaled(40);

    auto* label = Create<TORVUnicodeLabel>(form);
    label->SetParent(form);
    label->SetCaption(L"Speed of the head, shown by the engine");
    label->PlaceAt(Scaled(8), y);
    auto* red = Create<TORVUnicodeLabel>(form);
    red->SetParent(form);
    red->SetCaption(L"\u901f\u5ea6 (mm/s)");
    red->SetFontColor(0x006020C0);
    // FarEdge(false) is the first label's right edge, so the second label starts 16 scaled pixels
    // after that text ends.
    red->PlaceAt(label->FarEdge(false) + Scaled(16), y);

    form->Show();
    // The form has to be in front for the focused and hover looks to show and for the screen copy
    // below to capture it.
    SetForegroundWindow(form->Handle());
    // Focused, hot and pressed looks come from real input.
    buttons[2]->SetFocus();
    MoveMouseTo(*buttons[1], Scaled(45), Scaled(10));
    Application->ProcessMessages();
    // Every child repaints at once, so the screen holds the final looks before it is copied.
    RedrawWindow(form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Application->ProcessMessages();

    int dpi = Screen->PixelsPerInch();
    ContactSheet sheet(form->Width() + Scaled(40), form->Height() + Scaled(40), dpi);
    // The cell is as wide as the form and reaches 32 scaled pixels below the top of the last row.
    RECT cell = sheet.Cell(form->Width(), y + Scaled(32));
    HDC screen = GetDC(nullptr);
    // Copies from the screen at the form's position rather than from the form, so what is captured
    // is what is visible there.
    BitBlt(sheet.dc(), cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, screen,
           form->Left(), form->Top(), SRCCOPY);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(sheet.Save(BuildFolder() + L"\\small-controls-" + std::to_wstring(dpi) + L".png"));
    delete form;
}

}  // namespace
