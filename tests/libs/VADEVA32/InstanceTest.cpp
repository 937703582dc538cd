// The single-instance mark and the focus message, across two real processes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/VADEVA32.h"

namespace {

// Environment variables that carry the instance name and the focus message to the child process,
// which inherits this environment.
constexpr wchar_t kNameVariable[] = L"VADEVA_INSTANCE_NAME";
constexpr wchar_t kMessageVariable[] = L"VADEVA_FOCUS_MESSAGE";

// Filled in by FindRunningInstance in the first test and read by FirstInstanceProc, which sets
// calledForward when that message reaches the window.
UINT focusMessage = 0;
bool calledForward = false;

LRESULT CALLBACK FirstInstanceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (focusMessage && message == focusMessage)
        calledForward = true;
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring Variable(const wchar_t* name) {
    wchar_t value[256] = {};
    return GetEnvironmentVariableW(name, value, 256) ? value : L"";
}

TEST(SingleInstance, ASecondProcessFindsTheFirstAndCallsItForward) {
    // The process id keeps the name unique, so separate test runs do not find each other.
    const std::wstring name = L"Lumacarve test instance " + std::to_wstring(GetCurrentProcessId());
    // The first call finds no other holder, so it returns false and fills in the focus message for
    // this name.
    ASSERT_FALSE(FindRunningInstance(&focusMessage, name.c_str()));
    ASSERT_NE(focusMessage, 0u);
    // Asking again from the holding process still answers false.
    EXPECT_FALSE(FindRunningInstance(nullptr, name.c_str())) << "the holder is not a second one";

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FirstInstanceProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"FirstInstanceWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"FirstInstanceWindow", L"first", WS_OVERLAPPEDWINDOW, 0, 0,
                                  100, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    SetEnvironmentVariableW(kNameVariable, name.c_str());
    SetEnvironmentVariableW(kMessageVariable, std::to_wstring(focusMessage).c_str());
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine =
        L"\"" + std::wstring(program) + L"\" --gtest_filter=SecondInstance.* --gtest_brief=1";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    // The name is cleared once the child has been created with it, so SecondInstance skips when it
    // runs in this process.
    SetEnvironmentVariableW(kNameVariable, nullptr);

    // Pump messages until the second process has ended and the broadcast has arrived.
    const DWORD deadline = GetTickCount() + 30000;
    bool ended = false;
    // Messages are pumped while waiting, or the focus message would never reach FirstInstanceProc;
    // each wait lasts at most 100 ms, up to 30 seconds in all.
    while ((!ended || !calledForward) && GetTickCount() < deadline) {
        const DWORD wait = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 100, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0)
            ended = true;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    // 99 stays if the exit code cannot be read, so the check below fails.
    DWORD exitCode = 99;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    DestroyWindow(window);
    EXPECT_TRUE(ended);
    EXPECT_EQ(exitCode, 0u) << "the second process did not see the first one";
    EXPECT_TRUE(calledForward);
}

// Runs only inside the second process started above.
TEST(SecondInstance, SeesTheFirstAndSharesItsFocusMessage) {
    const std::wstring name = Variable(kNameVariable);
    if (name.empty())
        GTEST_SKIP() << "started by SingleInstance only";
    UINT message = 0;
    EXPECT_TRUE(FindRunningInstance(&message, name.c_str()));
    // The child's message must equal the parent's, compared as decimal text.
    EXPECT_EQ(std::to_wstring(message), Variable(kMessageVariable));
    CallInstanceForward(message);
}

TEST(SingleInstance, BringWindowForwardRestoresAMinimisedWindow) {
    HWND window = CreateWindowExW(0, L"STATIC", L"forward", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  100, 100, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    BringWindowForward(window);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}

}  // namespace
