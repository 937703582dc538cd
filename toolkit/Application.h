// TApplication: the application window, the message loop with its idle event, forms made and
// released, exceptions caught at the window procedure, and the standard per-control hints.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Classes.h"
#include "toolkit/Graphics.h"

class TControl;
class TCustomForm;
class THintWindow;

using TIdleEvent = std::function<void(TComponent* sender, bool& done)>;

// One instance, `Application`, for the process. Descendants are not expected; nothing here is
// virtual besides the TComponent hooks.
class TApplication : public TComponent {
  public:
    TApplication();
    ~TApplication() override;

    // The hidden application window (made on first use). The program may replace its window
    // procedure; the replacement passes what it does not handle to the previous one.
    HWND Handle();
    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title);
    // With it on, the main form has its own task-bar button and owns the other forms.
    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool on) { mainFormOnTaskBar_ = on; }
    TCustomForm* MainForm() const { return mainForm_; }

    // Makes a form owned by the application; the first becomes the main form. `reference` is
    // set before OnCreate runs.
    template <typename T>
    void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        form->AfterConstruction();
        AdoptForm(form);
    }

    // Shows the main form and runs the message loop until Terminate.
    void Run();
    // Handles one message, or runs the idle event and waits when there is none.
    void HandleMessage();
    // Handles every message waiting, then returns.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The idle event: `done` starts true; set false to be called again without waiting.
    TIdleEvent OnIdle;
    // Told of an exception that reached a window procedure (the exception is in flight).
    std::function<void(TComponent* sender)> OnException;
    // Called by the window procedure for an exception it caught; never throws.
    void HandleException(TComponent* sender) noexcept;

    // The standard hints: resting the mouse on a control whose ShowHint is on (or inside such
    // a parent) shows the short part of its hint (before "|"; an empty hint takes the parent's)
    // after HintPause, or after HintShortPause while another hint is shown; it hides after
    // HintHidePause, on leaving the control, on a click and on a key.
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor color) { hintColor_ = color; }
    int HintPause() const { return hintPause_; }
    void SetHintPause(int milliseconds) { hintPause_ = milliseconds; }
    int HintShortPause() const { return hintShortPause_; }
    void SetHintShortPause(int milliseconds) { hintShortPause_ = milliseconds; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int milliseconds) { hintHidePause_ = milliseconds; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on);
    // Shows now the hint of the control at a screen point, below that point.
    void ActivateHint(POINT cursor);
    void CancelHint();
    // The window showing the standard hints (made on first use), or nullptr.
    THintWindow* HintWindow() const { return hintWindow_; }

    // Bookkeeping called by the toolkit's controls.
    // The mouse moved over `control` (nullptr: it left the application's windows).
    void HintMouseMessage(TControl* control);
    void ControlDestroyed(TControl* control);
    void ReleaseForm(TCustomForm* form);
    // Window procedures of toolkit windows being run right now (nested sends included).
    static int& MessageDepth();

  private:
    static LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
    void AdoptForm(TCustomForm* form);
    bool ProcessMessage();
    bool IsKeyMessage(MSG& message);
    void Idle();
    void FreeReleasedForms();
    void HintTimer(UINT_PTR timer);
    void ShowHintOf(TControl* control, POINT cursor);

    HWND handle_ = nullptr;
    std::wstring title_;
    bool mainFormOnTaskBar_ = true;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    TColor hintColor_ = clInfoBk;
    int hintPause_ = 500;
    int hintShortPause_ = 50;
    int hintHidePause_ = 2500;
    bool showHint_ = true;
    TControl* hintControl_ = nullptr;
    THintWindow* hintWindow_ = nullptr;
    std::vector<TCustomForm*> released_;
};

extern TApplication* const Application;
