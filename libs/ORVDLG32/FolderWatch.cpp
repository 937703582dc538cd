// The folder watch: a thread that hands every new graphic file of one folder to the owner
// window by the synchronous service request.
#include "engine/ORVDLG32.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/ORVIMG32.h"
#include "libs/ORVDLG32/ArrivalTracker.h"
#include "libs/shared/Win32Handles.h"

namespace {

using lumacarve::UniqueKernelHandle;
using lumacarve::dialogs::ArrivalTracker;
using lumacarve::dialogs::FileState;
using lumacarve::dialogs::FolderListing;

// The folder is looked at, not held open: a change notification would keep a handle on it
// and stop the user from deleting or renaming the folder while it is watched.
constexpr DWORD kIdleLookMs = 500;
constexpr DWORD kPendingLookMs = 250;  // while a file is being written
constexpr DWORD kStopWaitMs = 5000;

std::atomic<HWND> watchOwner{nullptr};

struct Watch {
    std::wstring folder;
    UniqueKernelHandle stop;
    UniqueKernelHandle thread;
};

// Recursive: the owner's handler of a hand-over served while a stop waits may itself start or
// stop the watch on the same thread.
std::recursive_mutex watchLock;
std::unique_ptr<Watch> currentWatch;  // guarded by watchLock

std::uint64_t Combine(DWORD high, DWORD low) {
    return static_cast<std::uint64_t>(high) << 32 | low;
}

FolderListing ListFiles(const std::wstring& folder) {
    FolderListing listing;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return listing;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            listing[found.cFileName] = FileState{
                Combine(found.nFileSizeHigh, found.nFileSizeLow),
                Combine(found.ftLastWriteTime.dwHighDateTime, found.ftLastWriteTime.dwLowDateTime)};
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return listing;
}

// A writer that still has the file open refuses us a read that denies writing.
bool WriterHasClosed(const std::wstring& path) {
    lumacarve::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

void HandOver(const std::wstring& path) {
    HWND owner = watchOwner.load();
    if (owner && IsWindow(owner))
        SendMessageW(owner, kServiceRequestMessage, kFolderWatchFileFlag,
                     reinterpret_cast<LPARAM>(path.c_str()));
}

struct ThreadArguments {
    std::wstring folder;
    HANDLE stop;            // owned by the Watch, which outlives the thread or waits for it
    FolderListing present;  // listed before StartFolderWatch returns: later files are new
};

DWORD WINAPI RunWatch(void* parameter) {
    std::unique_ptr<ThreadArguments> arguments(static_cast<ThreadArguments*>(parameter));
    try {
        const std::wstring& folder = arguments->folder;
        ArrivalTracker tracker(std::move(arguments->present));
        for (;;) {
            const DWORD woke = WaitForSingleObject(
                arguments->stop, tracker.HasPending() ? kPendingLookMs : kIdleLookMs);
            if (woke != WAIT_TIMEOUT)
                return 0;
            const auto arrived = tracker.Update(ListFiles(folder), [&](const std::wstring& name) {
                return WriterHasClosed(folder + L"\\" + name);
            });
            for (const std::wstring& name : arrived) {
                if (WaitForSingleObject(arguments->stop, 0) == WAIT_OBJECT_0)
                    return 0;
                const std::wstring path = folder + L"\\" + name;
                if (ClassifyImageFile(path.c_str()) != kImageKindUnknown)
                    HandOver(path);
            }
        }
    } catch (...) {
        return 1;
    }
}

// Waits for the watch thread while still serving messages it sends to this thread, so that
// a hand-over in progress cannot deadlock the stop.
void AwaitThread(HANDLE thread) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= kStopWaitMs)
            return;
        const DWORD woke =
            MsgWaitForMultipleObjects(1, &thread, FALSE, kStopWaitMs - elapsed, QS_SENDMESSAGE);
        if (woke != WAIT_OBJECT_0 + 1)
            return;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void StopWatch(std::unique_ptr<Watch> watch) {
    if (!watch)
        return;
    SetEvent(watch->stop.Get());
    AwaitThread(watch->thread.Get());
    if (WaitForSingleObject(watch->thread.Get(), 0) != WAIT_OBJECT_0)
        watch->stop.Release();  // the thread still uses the event: leave it to the process
}

std::wstring WithoutTrailingSeparator(std::wstring folder) {
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    return folder;
}

}  // namespace

BOOL __stdcall StartFolderWatch(HWND owner, const wchar_t* folder) {
    try {
        std::lock_guard lock(watchLock);
        StopWatch(std::move(currentWatch));
        if (!folder || !*folder)
            return FALSE;
        const DWORD attributes = GetFileAttributesW(folder);
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return FALSE;
        watchOwner = owner;
        auto watch = std::make_unique<Watch>();
        watch->folder = WithoutTrailingSeparator(folder);
        watch->stop.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!watch->stop)
            return FALSE;
        auto arguments = std::make_unique<ThreadArguments>(
            ThreadArguments{watch->folder, watch->stop.Get(), ListFiles(watch->folder)});
        watch->thread.Reset(CreateThread(nullptr, 0, RunWatch, arguments.get(), 0, nullptr));
        if (!watch->thread)
            return FALSE;
        arguments.release();  // the thread owns them now
        currentWatch = std::move(watch);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

void __stdcall SetFolderWatchOwner(HWND owner) {
    watchOwner = owner;
}

void __stdcall StopFolderWatch() {
    try {
        std::lock_guard lock(watchLock);
        StopWatch(std::move(currentWatch));
    } catch (...) {
    }
}
