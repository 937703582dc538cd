// A real window under Wine: created, painted, sent messages, at the prefix's pixels per inch.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Shared with the window procedure, which has no other place to store what it saw. The test clears
// it before creating the window.
std::vector<UINT> received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only these four messages are recorded, so the order checks are not disturbed by the many
    // others a window receives.
    if (message == WM_CREATE || message == WM_SIZE || message == WM_PAINT || message == WM_USER)
        received.push_back(message);
    if (message == WM_USER)
        return static_cast<LRESULT>(wParam + lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateRecordingWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"RecordingWindow";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"RecordingWindow", L"Recording", WS_OVERLAPPEDWINDOW, 10, 10, 300,
                           200, nullptr, nullptr, windowClass.hInstance, nullptr);
}

TEST(Window, IsCreatedShownPaintedAndAnswersMessages) {
    received.clear();
    HWND window = CreateRecordingWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // UpdateWindow sends WM_PAINT directly when the update region is not empty, so the paint is
    // recorded before the checks that follow.
    UpdateWindow(window);

    EXPECT_EQ(SendMessageW(window, WM_USER, 40, 2), 42);
    // WM_CREATE, WM_SIZE, WM_PAINT and WM_USER give at least four entries. WM_USER is sent last
    // and synchronously, so it ends the list.
    ASSERT_GE(received.size(), 4u);
    EXPECT_EQ(received.front(), static_cast<UINT>(WM_CREATE));
    EXPECT_NE(std::find(received.begin(), received.end(), WM_PAINT), received.end());
    EXPECT_EQ(received.back(), static_cast<UINT>(WM_USER));

    wchar_t caption[32] = {};
    GetWindowTextW(window, caption, 32);
    EXPECT_STREQ(caption, L"Recording");
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}

TEST(Window, ScreenHasThePrefixPixelsPerInch) {
    const char* wanted = std::getenv("LUMACARVE_DPI");
    // When LUMACARVE_DPI is set, it holds the expected pixels per inch; without it, 96 is
    // expected. atoi gives 0 for text that is not a number.
    const int expected = wanted ? std::atoi(wanted) : 96;
    // GetDC(nullptr) returns the screen DC, which is handed back with ReleaseDC.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(dpi, expected);
}

}  // namespace
