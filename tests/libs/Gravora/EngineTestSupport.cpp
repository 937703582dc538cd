/*
 * Gives engine tests a private data folder, a hidden window that records engine notices, and
 * helpers to read the files the engine writes. The folder is created and published through
 * LUMACARVE_ENGINE_DATA during static initialization, and the output and job folder paths are
 * built under it. Engine notices reach NoticeWindow::Procedure as window messages and are stored
 * in arrival order. WaitForNotice runs the thread's message loop until a matching notice appears
 * or the time bound passes. ReadPng turns an image into a dark-or-light grid.
 */
#include "EngineTestSupport.h"

#include <gdiplus.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Gravora.h"

namespace enginetest {

namespace {

constexpr wchar_t WindowClass[] = L"EngineTestNoticeWindow";

std::wstring MakeFreshFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Process id plus tick count keeps separate or repeated runs apart; the trailing backslash
    // lets callers append names directly.
    std::wstring folder = std::wstring(temp) + L"lumacarve-engine-" +
                          std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(GetTickCount()) + L"\\";
    // A failure here, for example when the folder already exists, is ignored and the path is still
    // returned.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Runs before main, so before the engine reads its settings.
struct FreshDataFolder {
    std::wstring folder = MakeFreshFolder();
    FreshDataFolder() { SetEnvironmentVariableW(L"LUMACARVE_ENGINE_DATA", folder.c_str()); }
} freshDataFolder;

struct GdiplusSession {
    ULONG_PTR token = 0;
    GdiplusSession() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
    }
};

}  // namespace

const std::wstring& DataFolder() {
    return freshDataFolder.folder;
}

std::wstring OutputFolder() {
    return DataFolder() + L"VirtualMachine\\";
}

NoticeWindow::NoticeWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = WindowClass;
    RegisterClassW(&windowClass);
    // Passing this as the create parameter lets Procedure link the handle to this object during
    // WM_NCCREATE.
    window_ = CreateWindowExW(0, WindowClass, L"Engine test", WS_OVERLAPPED, 0, 0, 100, 100,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

NoticeWindow::~NoticeWindow() {
    if (window_)
        DestroyWindow(window_);
}

LRESULT CALLBACK NoticeWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    // WM_NCCREATE arrives before CreateWindowExW returns; earlier messages find no stored pointer
    // and fall through to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<NoticeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == lumacarve::EngineNoticeMessage && self) {
        self->notices_.emplace_back(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    // Answers message WM_USER + 9 with wParam 1 by returning a pointer into openAnswer_, or 0 when
    // it is empty; the pointer lasts only while openAnswer_ is unchanged.
    if (message == WM_USER + 9 && wParam == 1 && self)
        return self->openAnswer_.empty() ? 0 : reinterpret_cast<LRESULT>(self->openAnswer_.c_str());
    return DefWindowProcW(window, message, wParam, lParam);
}

bool NoticeWindow::PumpUntil(const std::function<bool()>& done, DWORD boundMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction keeps the elapsed time right across a tick counter wrap.
        if (GetTickCount() - start > boundMs)
            return false;
        // Sleeps up to 10 ms or until input arrives, then drains the queue so posted notices get
        // recorded.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

bool NoticeWindow::WaitForNotice(int code, int parameter, DWORD boundMs) {
    return PumpUntil(
        [&] {
            // notices_ is never cleared, so a notice that arrived before this call also counts as
            // a match.
            for (const auto& notice : notices_)
                if (notice.first == code && notice.second == parameter)
                    return true;
            return false;
        },
        boundMs);
}

// Keeps notice order; a code listed twice in codes copies each of its notices twice.
std::vector<std::pair<int, int>> NoticeWindow::Only(std::initializer_list<int> codes) const {
    std::vector<std::pair<int, int>> kept;
    for (const auto& notice : notices_)
        for (int code : codes)
            if (notice.first == code)
                kept.push_back(notice);
    return kept;
}

Picture ReadPng(const std::wstring& path) {
    // A function-local static starts GDI+ on the first call only and never shuts it down.
    static GdiplusSession session;
    Picture picture;
    Gdiplus::Bitmap bitmap(path.c_str());
    // An unreadable file yields a 0×0 picture with no pixels.
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return picture;
    picture.width = static_cast<int32_t>(bitmap.GetWidth());
    picture.height = static_cast<int32_t>(bitmap.GetHeight());
    picture.dark.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) {
            Gdiplus::Color color;
            bitmap.GetPixel(x, y, &color);
            // Only red is tested: red 127 counts as dark, red 128 as light.
            picture.dark[static_cast<size_t>(y) * picture.width + x] = color.GetRed() < 128;
        }
    return picture;
}

std::string ReadText(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::stringstream text;
    // A missing file leaves the stream with nothing to insert, so the result is an empty string.
    text << file.rdbuf();
    return text.str();
}

std::wstring LatestJobFolder() {
    std::wstring latest;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((OutputFolder() + L"job-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return latest;
    do {
        const std::wstring folder = OutputFolder() + found.cFileName + L"\\";
        // Names are compared as text, so job-9 beats job-10 unless the numbers are padded to a
        // fixed width.
        if (folder > latest)
            latest = folder;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return latest;
}

}  // namespace enginetest
