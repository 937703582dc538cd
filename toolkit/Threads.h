// TThread: a worker thread object with Execute, cooperative termination, priority, WaitFor and
// an optional free-on-terminate.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "libs/shared/Win32Handles.h"

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The thread is made suspended and runs Execute from Start() on (a constructor cannot start it:
// the derived object would not exist yet). Descendants override Execute (and may override
// DoTerminate); they must not override Start, Terminate or WaitFor. Execute polls Terminated.
// An exception leaving Execute is caught and ends the thread.
class TThread {
  public:
    TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // Asks a running thread to end and waits for it (unless it is the thread itself).
    virtual ~TThread();

    void Start();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    bool Finished() const { return finished_; }
    // Waits for the end, running messages sent to this thread meanwhile; returns ReturnValue.
    // Not for a free-on-terminate thread.
    DWORD WaitFor();
    // The object deletes itself when Execute ends (after OnTerminate).
    bool FreeOnTerminate() const { return freeOnTerminate_; }
    void SetFreeOnTerminate(bool on) { freeOnTerminate_ = on; }
    TThreadPriority Priority() const;
    void SetPriority(TThreadPriority priority);
    HANDLE Handle() const { return handle_.Get(); }
    DWORD ThreadID() const { return threadId_; }

    // Runs on the main thread (through the application window) when Execute has ended.
    std::function<void(TThread* sender)> OnTerminate;

  protected:
    virtual void Execute() = 0;
    // Runs OnTerminate on the main thread.
    virtual void DoTerminate();
    // Runs `work` on the main thread and waits for it.
    void Synchronize(const std::function<void()>& work);
    void SetReturnValue(DWORD value) { returnValue_ = value; }

  private:
    static unsigned __stdcall ThreadProcedure(void* parameter);

    lumacarve::UniqueKernelHandle handle_;
    unsigned threadId_ = 0;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> freeOnTerminate_{false};
    bool started_ = false;
    DWORD returnValue_ = 0;
};
