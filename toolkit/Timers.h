// TTimer: OnTimer every Interval milliseconds while Enabled, on the main thread.
#pragma once

#include "toolkit/Classes.h"

// Not meant to be derived from.
class TTimer final : public TComponent {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Milliseconds; changing it restarts the count.
    UINT Interval() const { return interval_; }
    void SetInterval(UINT milliseconds);

    TNotifyEvent OnTimer;

  private:
    static LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
    void Update();

    HWND window_ = nullptr;
    bool enabled_ = true;
    UINT interval_ = 1000;
};
