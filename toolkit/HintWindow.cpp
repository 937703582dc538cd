/*
 * A borderless topmost popup that shows a wrapped hint text. CalcHintRect measures the text with
 * the hint font, and ActivateHint moves the given rectangle onto a monitor's work area and shows
 * it without activating. Paint draws the text inset by the margins CalcHintRect added. The window
 * ignores hit testing, so the mouse goes to whatever lies beneath it.
 */
#include "toolkit/HintWindow.h"

#include "toolkit/Application.h"
#include "toolkit/Screen.h"

namespace {

constexpr UINT kHintTextFlags = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

}  // namespace

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
    SetVisible(false);
    SetColor(Application->HintColor());
    Font().Assign(Screen->HintFont());
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::wstring& hint, void*) {
    lumacarve::WindowDC screen(nullptr);
    lumacarve::SelectedObject font(screen.Get(), Font().Handle());
    RECT rect{0, 0, maxWidth, 0};
    DrawTextW(screen.Get(), hint.c_str(), static_cast<int>(hint.size()), &rect,
              kHintTextFlags | DT_CALCRECT);
    // The extra 6 and 2 pixels leave room for Paint's insets and the border. For example, text
    // measuring 100 x 13 gives a rectangle of 0, 0, 106, 15.
    return TRect(0, 0, rect.right + 6, rect.bottom + 2);
}

void THintWindow::ActivateHint(TRect rect, const std::wstring& hint) {
    StoreText(hint);
    // The monitor is the one that contains the rectangle's top-left corner.
    TRect area = Screen->MonitorFromPoint(POINT{rect.left, rect.top}).WorkareaRect;
    // The right edge is checked before the left, so a hint wider than the work area ends up flush
    // with the left edge. For example, left 1850 and width 106 against a right edge of 1920 move
    // the hint 36 pixels left.
    if (rect.right > area.right)
        rect = rect.Moved(area.right - rect.right, 0);
    if (rect.left < area.left)
        rect = rect.Moved(area.left - rect.left, 0);
    if (rect.bottom > area.bottom)
        rect = rect.Moved(0, area.bottom - rect.bottom);
    if (rect.top < area.top)
        rect = rect.Moved(0, area.top - rect.top);
    StoreBounds(rect.left, rect.top, rect.Width(), rect.Height());
    // Handle() creates the window again if ReleaseHandle destroyed it.
    HWND window = Handle();
    SetWindowTextW(window, hint.c_str());
    // SWP_NOACTIVATE keeps the focus in the window the user is working in.
    SetWindowPos(window, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}

void THintWindow::ReleaseHandle() {
    DestroyHandle();
}

bool THintWindow::Shown() {
    // HandleAllocated comes first, so asking whether the hint is shown never creates a window.
    return HandleAllocated() && IsWindowVisible(Handle());
}

void THintWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.WinClassName = L"ToolkitHint";
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.WndParent = Application->Handle();
    params.ClassStyle |= CS_SAVEBITS;
}

void THintWindow::WndProc(TMessage& message) {
    if (message.Msg == WM_NCHITTEST) {
        // HTTRANSPARENT passes mouse input to the window underneath.
        message.Result = HTTRANSPARENT;
        return;
    }
    TCustomControl::WndProc(message);
}

void THintWindow::Paint() {
    TRect rect = ClientRect();
    rect.left += 2;
    rect.top += 1;
    // A clear brush makes the canvas draw text with a transparent background over the hint colour.
    Canvas().Brush().SetStyle(bsClear);
    Canvas().SetTextFlags(kHintTextFlags);
    Canvas().TextRect(rect, Caption());
}
