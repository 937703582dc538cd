// The skinned frame's painting and commands, and the menu-end hook, on real windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/VADEVA32.h"

namespace {

// Wine leaves the frame of a captioned or sizable top-level window to the window manager
// and keeps it out of the window's DC; a bordered popup keeps a frame it can paint.
HWND MakeFramedWindow(DWORD style = WS_POPUP | WS_BORDER) {
    HWND window = CreateWindowExW(0, L"STATIC", L"framed", style | WS_VISIBLE, 20, 20, 300, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(window);
    return window;
}

struct PainterRecord {
    HWND window = nullptr;
    int calls = 0;
    bool frameVisible = false;
    bool clientVisible = true;
};

// Called with the frame's DC: the frame may be painted, the client area may not.
void __stdcall RecordCaptionPaint(void* owner, HDC dc) {
    auto* record = static_cast<PainterRecord*>(owner);
    ++record->calls;
    RECT client{};
    GetClientRect(record->window, &client);
    POINT centre{client.right / 2, client.bottom / 2};
    ClientToScreen(record->window, &centre);
    RECT frame{};
    GetWindowRect(record->window, &frame);
    record->frameVisible = PtVisible(dc, 0, 0);

    record->clientVisible = PtVisible(dc, centre.x - frame.left, centre.y - frame.top);
}

TEST(Frame, PaintFrameHandsTheCaptionPainterADcOfTheFrameOnly) {
    HWND window = MakeFramedWindow();
    PainterRecord record;
    record.window = window;
    PaintFrame(window, reinterpret_cast<HRGN>(1), RecordCaptionPaint, &record);
    EXPECT_EQ(record.calls, 1);
    EXPECT_TRUE(record.frameVisible);
    EXPECT_FALSE(record.clientVisible);
    EXPECT_TRUE(HasVisibleCaption(window));
    ShowWindow(window, SW_HIDE);
    EXPECT_FALSE(HasVisibleCaption(window));
    DestroyWindow(window);
}

TEST(Frame, FrameRectToScreenAddsTheWindowOrigin) {
    HWND window = MakeFramedWindow();
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT part{10, 2, 60, 20};
    RECT onScreen{};
    FrameRectToScreen(window, &part, 1, &onScreen);
    EXPECT_EQ(onScreen.left, frame.left + 10);
    EXPECT_EQ(onScreen.top, frame.top + 2);
    EXPECT_EQ(onScreen.right, frame.left + 60);
    EXPECT_EQ(onScreen.bottom, frame.top + 20);
    DestroyWindow(window);
}

TEST(Frame, RunCaptionCommandServesOnlyMinimiseMaximiseAndClose) {
    HWND window = MakeFramedWindow(WS_OVERLAPPEDWINDOW);
    for (int kind : {0, 3, 75, 76, 77, 78, 80, 127, 248, 249})
        EXPECT_FALSE(RunCaptionCommand(window, kind)) << kind;
    EXPECT_TRUE(IsWindow(window));

    EXPECT_TRUE(RunCaptionCommand(window, 8));
    EXPECT_TRUE(IsIconic(window));
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(RunCaptionCommand(window, 9));
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_TRUE(RunCaptionCommand(window, 9));
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_TRUE(RunCaptionCommand(window, 20));
    EXPECT_FALSE(IsWindow(window));
}

void CALLBACK CloseMenuSoon(HWND, UINT, UINT_PTR, DWORD) {
    EndMenu();
}

// Opens a popup menu over the window and closes it from a timer; true when 0x600 arrived.
bool MenuEndReported(HWND window) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"item");
    SetForegroundWindow(window);
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, CloseMenuSoon);
    TrackPopupMenu(menu, TPM_RETURNCMD, 30, 30, 0, window, nullptr);
    KillTimer(nullptr, timer);
    DestroyMenu(menu);
    MSG message;
    bool reported = false;
    while (PeekMessageW(&message, window, 0x600, 0x600, PM_REMOVE))
        reported = reported || (message.wParam == 0x600 && message.lParam == 0);
    return reported;
}

TEST(Menus, TheHookReportsTheEndOfAMenuUntilUnhooked) {
    HWND window = MakeFramedWindow();
    ASSERT_TRUE(HookMenuEnd(window));
    EXPECT_TRUE(MenuEndReported(window));
    EXPECT_TRUE(MenuEndReported(window)) << "the hook stays for the next menu";
    UnhookMenuEnd();
    EXPECT_FALSE(MenuEndReported(window));
    UnhookMenuEnd();
    DestroyWindow(window);
}

TEST(Frame, LeaveNoticeNeedsAWindow) {
    EXPECT_FALSE(RequestFrameLeaveNotice(nullptr));
}

}  // namespace
