// The modal dialogs, driven the way a user would: found on screen, then answered.
#include <windows.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/ORVDLG32.h"
#include "tests/libs/ORVDLG32/DialogFixtures.h"

namespace {

using namespace dialogs_test;

// "#32770" is the system dialog class; returning FALSE ends the enumeration at the first visible
// one.
BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM result) {
    wchar_t name[16];
    GetClassNameW(window, name, 16);
    if (wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}

// Runs answer(dialog) on another thread once a dialog of this thread has appeared.
class DialogAnswerer {
  public:
    // The thread starts in the initializer list; stop_ is declared before thread_, so it is
    // initialized before the thread reads it. The owner is the test's thread id, where the modal
    // dialog runs.
    explicit DialogAnswerer(std::function<void(HWND)> answer)
        : thread_([this, answer, owner = GetCurrentThreadId()] {
              // Polls up to 500 times 20 ms, about 10 s; a found dialog gets 100 ms to finish
              // setting up before it is answered.
              for (int tries = 0; tries < 500 && !stop_; ++tries) {
                  HWND found = nullptr;
                  EnumThreadWindows(owner, FindVisibleDialog, reinterpret_cast<LPARAM>(&found));
                  if (found) {
                      Sleep(100);
                      answer(found);
                      return;
                  }
                  Sleep(20);
              }
          }) {}
    // Setting stop_ ends the polling after the current sleep when no dialog appeared; join then
    // waits for an answer still running.
    ~DialogAnswerer() {
        stop_ = true;
        thread_.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Posted, not sent, so this thread never waits on the dialog thread's modal loop; the dialog reads
// it as a click from that button.
void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TEST(AboutDialog, ShowsTheTextAndTheCallersCaptionAndCloses) {
    std::wstring title;
    std::wstring shownText;
    {
        // The answerer lives in an inner block, so its thread has joined and title and shownText
        // are written before the checks.
        DialogAnswerer answerer([&](HWND dialog) {
            wchar_t text[256];
            GetWindowTextW(dialog, text, 256);
            title = text;
            GetDlgItemTextW(dialog, 103, text, 256);
            shownText = text;
            Press(dialog, IDOK);
        });
        // Blocks in the dialog's modal loop until the posted IDOK closes it.
        ShowAboutDialog(nullptr, L"Built for the workshop", L"Information", nullptr);
    }
    EXPECT_EQ(title, L"Information");
    EXPECT_EQ(shownText, L"Built for the workshop");
}

TEST(StyleDialog, APickedSwatchIsTakenOnOkAndNothingChangesOnCancel) {
    COLORREF colours[3] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
    {
        DialogAnswerer answerer([](HWND dialog) { Press(dialog, IDCANCEL); });
        EXPECT_FALSE(ShowStyleDialog(nullptr, 1006, colours, nullptr));
    }
    EXPECT_EQ(colours[0], RGB(1, 2, 3));
    EXPECT_EQ(colours[1], RGB(4, 5, 6));
    {
        DialogAnswerer answerer([](HWND dialog) {
            // Posted messages are handled in order, so the swatch is picked before OK arrives.
            Press(dialog, 214);  // the fifth swatch
            Press(dialog, IDOK);
        });
        EXPECT_TRUE(ShowStyleDialog(nullptr, 1006, colours, nullptr));
    }
    EXPECT_EQ(colours[0], RGB(0xC8, 0x3C, 0x28));
    EXPECT_EQ(colours[2], colours[0]);
    EXPECT_GT(GetRValue(colours[1]), GetRValue(colours[0])) << "content: a light tint";
    // No answerer exists here, so this passes only if the call returns without a dialog staying
    // open.
    EXPECT_FALSE(ShowStyleDialog(nullptr, 1006, nullptr, nullptr));
}

TEST(ChooseFolder, CancelKeepsTheBufferAndOkReturnsTheStartingFolder) {
    ScratchFolder folder;
    wchar_t buffer[261];
    wcscpy(buffer, folder.Path().c_str());
    {
        DialogAnswerer answerer([](HWND dialog) { Press(dialog, IDCANCEL); });
        EXPECT_FALSE(ChooseFolder(nullptr, L"Watch folder", buffer));
    }
    EXPECT_EQ(std::wstring(buffer), folder.Path());
    {
        DialogAnswerer answerer([](HWND dialog) { Press(dialog, IDOK); });
        EXPECT_TRUE(ChooseFolder(nullptr, L"Watch folder", buffer));
    }
    // The last argument TRUE makes the comparison ignore case.
    EXPECT_EQ(CompareStringOrdinal(buffer, -1, folder.Path().c_str(), -1, TRUE), CSTR_EQUAL)
        << static_cast<const void*>(buffer);
}

}  // namespace
