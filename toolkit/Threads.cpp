/*
 * Runs a worker object on a _beginthreadex thread created suspended. Start resumes it, and
 * ThreadProcedure then runs Execute unless termination was already asked for, runs DoTerminate,
 * sets Finished and, if requested, deletes the object. Work for the main thread is passed by
 * address in a synchronous message to a message-only window. That window is created on first use
 * by the thread that constructs a TThread. Synchronize runs the work directly when it is already
 * on that window's thread. WaitFor on that thread keeps answering sent messages, so a worker
 * blocked in Synchronize or DoTerminate can still finish.
 */
#include "toolkit/Threads.h"

#include <process.h>

#include <stdexcept>

#include "toolkit/Application.h"

namespace {

// A pointer to a std::function<void()>, sent synchronously to the application window.
constexpr UINT kSynchronizeMessage = WM_APP + 0x3F0;

// lParam points at the sender's std::function, which stays alive only while the sender is blocked
// in SendMessageW. Exceptions go to HandleException so none leaves this noexcept procedure.
LRESULT CALLBACK SynchronizeProcedure(HWND window,
                                      UINT message,
                                      WPARAM wParam,
                                      LPARAM lParam) noexcept {
    if (message != kSynchronizeMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    try {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
    } catch (...) {
        Application->HandleException(nullptr);
    }
    return 0;
}

// A message-only window of the main thread that runs synchronized work.
HWND SynchronizeWindow() {
    // Static initialization runs once; the window belongs to the thread that first calls this.
    static HWND window = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = SynchronizeProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ToolkitSynchronize";
        RegisterClassW(&windowClass);
        return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, windowClass.hInstance, nullptr);
    }();
    return window;
}

// Indexed by TThreadPriority, from tpIdle to tpTimeCritical.
constexpr int kPriorities[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                               THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                               THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                               THREAD_PRIORITY_TIME_CRITICAL};

}  // namespace

TThread::TThread() {
    SynchronizeWindow();  // made by the thread that makes threads: the main thread
    handle_.Reset(reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 0, ThreadProcedure, this, CREATE_SUSPENDED, &threadId_)));
    if (!handle_)
        throw std::runtime_error("cannot create thread");
}

TThread::~TThread() {
    // A free-on-terminate object is deleted on its own thread, where waiting on its own handle
    // would never end.
    if (!handle_ || GetCurrentThreadId() == threadId_)
        return;
    // Resumed with terminated_ set, ThreadProcedure skips Execute but still runs DoTerminate
    // before WaitFor returns.
    if (!started_) {
        // Never started: let it run straight to its end without Execute.
        terminated_ = true;
        started_ = true;
        ResumeThread(handle_.Get());
    }
    Terminate();
    WaitFor();
}

void TThread::Start() {
    if (started_)
        return;
    started_ = true;
    ResumeThread(handle_.Get());
}

unsigned __stdcall TThread::ThreadProcedure(void* parameter) {
    auto* thread = static_cast<TThread*>(parameter);
    if (!thread->terminated_) {
        try {
            thread->Execute();
        } catch (...) {
        }
    }
    // Both values are copied now because the object may be deleted below.
    DWORD result = thread->returnValue_;
    bool freeOnTerminate = thread->freeOnTerminate_;
    try {
        thread->DoTerminate();
    } catch (...) {
    }
    thread->finished_ = true;
    if (freeOnTerminate)
        delete thread;
    return result;
}

void TThread::DoTerminate() {
    if (OnTerminate)
        Synchronize([this] { OnTerminate(this); });
}

void TThread::Synchronize(const std::function<void()>& work) {
    HWND window = SynchronizeWindow();
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        work();
    else
        SendMessageW(window, kSynchronizeMessage, 0, reinterpret_cast<LPARAM>(&work));
}

// MsgWaitForMultipleObjects returns WAIT_OBJECT_0 + 1 when a message is sent to this thread.
// PeekMessageW with PM_QS_SENDMESSAGE delivers it, and the wait resumes. Any other result,
// including the thread's end, stops the loop.
DWORD TThread::WaitFor() {
    HANDLE handle = handle_.Get();
    bool mainThread =
        GetWindowThreadProcessId(SynchronizeWindow(), nullptr) == GetCurrentThreadId();
    for (;;) {
        DWORD wait = mainThread
                         ? MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE)
                         : WaitForSingleObject(handle, INFINITE);
        if (wait != WAIT_OBJECT_0 + 1)
            break;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    DWORD code = 0;
    GetExitCodeThread(handle, &code);
    return code;
}

TThreadPriority TThread::Priority() const {
    // A priority outside the table is reported as tpNormal.
    int priority = GetThreadPriority(handle_.Get());
    for (int i = 0; i <= tpTimeCritical; ++i)
        if (kPriorities[i] == priority)
            return static_cast<TThreadPriority>(i);
    return tpNormal;
}

void TThread::SetPriority(TThreadPriority priority) {
    SetThreadPriority(handle_.Get(), kPriorities[priority]);
}
