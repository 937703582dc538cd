// Timers and threads: ticks on the main thread, termination, idle priority, waiting, results
// handed back to the main thread, and threads that free themselves.
#include <windows.h>

#include <atomic>

#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/Threads.h"
#include "toolkit/Timers.h"

namespace {

// Pumps messages and sleeps 10 ms for at most 500 rounds, about five seconds, and stops early once
// the condition holds. It returns the condition's final value, so a timeout shows up as false.
template <typename Condition>
bool PumpUntil(Condition done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
    return done();
}

TEST(Timer, TicksOnTheMainThreadWhileEnabled) {
    auto* timer = Create<TTimer>(nullptr);
    timer->SetEnabled(false);
    timer->SetInterval(20);
    int ticks = 0;
    DWORD thread = 0;
    timer->OnTimer = [&](TComponent*) {
        ++ticks;
        thread = GetCurrentThreadId();
    };
    // Sleeping longer than the interval and then pumping shows that the disabled timer queued no
    // ticks.
    Sleep(60);
    Application->ProcessMessages();
    EXPECT_EQ(ticks, 0);
    timer->SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
    EXPECT_EQ(thread, GetCurrentThreadId());
    timer->SetEnabled(false);
    int stopped = ticks;
    Sleep(60);
    Application->ProcessMessages();
    EXPECT_EQ(ticks, stopped);

    // A timer may free itself from its own tick.
    timer->OnTimer = [&](TComponent* sender) {
        ++ticks;
        sender->Free();
        // Nulling the captured pointer is the signal PumpUntil waits for, and the timer is not
        // touched after it frees itself.
        timer = nullptr;
    };
    timer->SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return timer == nullptr; }));
}

// Loops until terminated and records its thread id and Windows priority for the test to check. It
// returns 7 through SetReturnValue, which WaitFor hands back.
class Counter : public TThread {
  public:
    std::atomic<int> loops{0};
    std::atomic<DWORD> thread{0};
    std::atomic<int> priority{0};

  protected:
    void Execute() override {
        thread = GetCurrentThreadId();
        priority = GetThreadPriority(GetCurrentThread());
        while (!Terminated()) {
            ++loops;
            Sleep(1);
        }
        SetReturnValue(7);
    }
};

TEST(Thread, RunsFromStartUntilTerminatedAtIdlePriority) {
    Counter counter;
    // The priority is set before Start, so the loop runs at idle from its first pass.
    counter.SetPriority(tpIdle);
    EXPECT_EQ(counter.Priority(), tpIdle);
    Sleep(20);
    EXPECT_EQ(counter.loops, 0);  // made suspended
    counter.Start();
    while (counter.loops < 3)
        Sleep(1);
    EXPECT_NE(counter.thread, GetCurrentThreadId());
    // tpIdle maps to THREAD_PRIORITY_IDLE.
    EXPECT_EQ(counter.priority, THREAD_PRIORITY_IDLE);
    counter.Terminate();
    EXPECT_EQ(counter.WaitFor(), 7u);
    EXPECT_TRUE(counter.Finished());
}

// Hands one closure to the main thread through Synchronize and then throws. The destructor sets
// the shared flag so a test can see when the object is gone.
class Reporter : public TThread {
  public:
    explicit Reporter(std::atomic<bool>& freed) : freed_(freed) {}
    ~Reporter() override { freed_ = true; }
    DWORD synchronizedOn = 0;

  protected:
    void Execute() override {
        Synchronize([this] { synchronizedOn = GetCurrentThreadId(); });
        throw std::runtime_error("an exception ends the thread, nothing more");
    }

  private:
    std::atomic<bool>& freed_;
};

TEST(Thread, HandsWorkToTheMainThreadAndFreesItself) {
    std::atomic<bool> freed{false};
    auto* reporter = new Reporter(freed);
    DWORD terminatedOn = 0;
    DWORD synchronizedOn = 0;
    // Reads the value written by the synchronized closure and notes which thread runs OnTerminate.
    reporter->OnTerminate = [&](TThread* sender) {
        terminatedOn = GetCurrentThreadId();
        synchronizedOn = static_cast<Reporter*>(sender)->synchronizedOn;
    };
    reporter->SetFreeOnTerminate(true);
    reporter->Start();
    // With FreeOnTerminate the object deletes itself, which sets freed, and pumping lets the
    // queued main-thread work run in the meantime.
    EXPECT_TRUE(PumpUntil([&] { return freed.load(); }));
    EXPECT_EQ(terminatedOn, GetCurrentThreadId());
    EXPECT_EQ(synchronizedOn, GetCurrentThreadId());
}

TEST(Thread, WaitingRunsTheThreadsSynchronizedWork) {
    std::atomic<bool> freed{false};
    {
        Reporter reporter(freed);
        reporter.Start();
        reporter.WaitFor();  // would deadlock if sent messages were not run while waiting
        EXPECT_EQ(reporter.synchronizedOn, GetCurrentThreadId());
    }
    // Leaving the block ran the destructor, which set the flag.
    EXPECT_TRUE(freed);
    // A thread never started is ended by its destructor without running.
    Counter unstarted;
}

}  // namespace
