// The common dialogs: open, save and colour.
#pragma once

#include <array>
#include <string>

#include "toolkit/Classes.h"
#include "toolkit/Graphics.h"

enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden,
};
using TOpenOptions = TSet<TOpenOption>;

// OPENFILENAME flags for the options (explorer style unless ofOldStyleDialog).
DWORD OpenFileFlags(TOpenOptions options);
// "Text files|*.txt|All|*.*" as the dialog wants it: pairs ended by zeros, then one more zero.
std::wstring DialogFilter(const std::wstring& filter);

// Descendants may override Execute.
class TOpenDialog : public TComponent {
  public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

    std::wstring FileName;
    std::wstring Filter;
    int FilterIndex = 1;
    // Added (without the dot) to a name typed without an extension.
    std::wstring DefaultExt;
    std::wstring InitialDir;
    std::wstring Title;
    TOpenOptions Options{ofHideReadOnly, ofEnableSizing};

    // Shows the dialog over `owner` (or the active window); true when the user chose a file,
    // which is then in FileName (and FilterIndex).
    virtual bool Execute(HWND owner = nullptr);

  protected:
    bool Run(HWND owner, bool save);
};

// Descendants may override Execute.
class TSaveDialog : public TOpenDialog {
  public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}
    bool Execute(HWND owner = nullptr) override;
};

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSet<TColorDialogOption>;

DWORD ChooseColorFlags(TColorDialogOptions options);

// Descendants may override Execute.
class TColorDialog : public TComponent {
  public:
    explicit TColorDialog(TComponent* owner);

    TColor Color = clBlack;
    TColorDialogOptions Options;
    // The sixteen custom colours the dialog offers and keeps.
    std::array<COLORREF, 16> CustomColors;

    // True when the user chose a colour, which is then in Color.
    virtual bool Execute(HWND owner = nullptr);
};
