/*
 * Fills the Win32 common-dialog request structures from the dialog components' fields, runs the
 * dialog, and copies the choice back only when the call succeeds. On cancel or failure the fields
 * keep their old values. TOpenDialog and TSaveDialog share Run and differ only in whether
 * GetOpenFileNameW or GetSaveFileNameW is called.
 */
#include "toolkit/Dialogs.h"

#include <commdlg.h>

#include <vector>

DWORD OpenFileFlags(TOpenOptions options) {
    // kFlags is indexed by TOpenOption value, so its entries must stay in the enum's order; the
    // zero sits at ofOldStyleDialog, whose effect is the choice of OFN_EXPLORER below.
    static constexpr DWORD kFlags[] = {
        OFN_READONLY,
        OFN_OVERWRITEPROMPT,
        OFN_HIDEREADONLY,
        OFN_NOCHANGEDIR,
        OFN_SHOWHELP,
        OFN_NOVALIDATE,
        OFN_ALLOWMULTISELECT,
        OFN_EXTENSIONDIFFERENT,
        OFN_PATHMUSTEXIST,
        OFN_FILEMUSTEXIST,
        OFN_CREATEPROMPT,
        OFN_SHAREAWARE,
        OFN_NOREADONLYRETURN,
        OFN_NOTESTFILECREATE,
        OFN_NONETWORKBUTTON,
        OFN_NOLONGNAMES,
        0,
        OFN_NODEREFERENCELINKS,
        OFN_ENABLEINCLUDENOTIFY,
        OFN_ENABLESIZING,
        OFN_DONTADDTORECENT,
        OFN_FORCESHOWHIDDEN,
    };
    // Example: the default {ofHideReadOnly, ofEnableSizing} gives OFN_EXPLORER | OFN_HIDEREADONLY
    // | OFN_ENABLESIZING.
    DWORD flags = options.Contains(ofOldStyleDialog) ? 0 : OFN_EXPLORER;
    for (int option = ofReadOnly; option <= ofForceShowHidden; ++option)
        if (options.Contains(static_cast<TOpenOption>(option)))
            flags |= kFlags[option];
    return flags;
}

std::wstring DialogFilter(const std::wstring& filter) {
    if (filter.empty())
        return std::wstring(2, L'\0');
    // Example: "Text|*.txt" becomes "Text\0*.txt\0\0"; the two added zeros end the last entry and
    // then the whole list.
    std::wstring result = filter;
    for (wchar_t& character : result)
        if (character == L'|')
            character = L'\0';
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

bool TOpenDialog::Execute(HWND owner) {
    return Run(owner, false);
}

bool TSaveDialog::Execute(HWND owner) {
    return Run(owner, true);
}

bool TOpenDialog::Run(HWND owner, bool save) {
    std::vector<wchar_t> buffer(32768, L'\0');
    // The copy leaves at least one zero at the end, so a FileName longer than 32767 characters is
    // cut and still terminated.
    FileName.copy(buffer.data(), std::min(FileName.size(), buffer.size() - 1));
    std::wstring filter = DialogFilter(Filter);
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner ? owner : GetActiveWindow();
    // The request points into the local filter string, which lives until the dialog returns; an
    // empty Filter passes no filter at all.
    request.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    request.nFilterIndex = FilterIndex;
    request.lpstrFile = buffer.data();
    request.nMaxFile = static_cast<DWORD>(buffer.size());
    request.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
    request.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    request.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
    request.Flags = OpenFileFlags(Options);
    BOOL chosen = save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request);
    if (!chosen)
        return false;
    // FileName takes the buffer up to its first zero.
    FileName = buffer.data();
    FilterIndex = static_cast<int>(request.nFilterIndex);
    return true;
}

DWORD ChooseColorFlags(TColorDialogOptions options) {
    // CC_RGBINIT is always set, so the dialog opens on the current Color.
    DWORD flags = CC_RGBINIT;
    if (options.Contains(cdFullOpen))
        flags |= CC_FULLOPEN;
    if (options.Contains(cdPreventFullOpen))
        flags |= CC_PREVENTFULLOPEN;
    if (options.Contains(cdShowHelp))
        flags |= CC_SHOWHELP;
    if (options.Contains(cdSolidColor))
        flags |= CC_SOLIDCOLOR;
    if (options.Contains(cdAnyColor))
        flags |= CC_ANYCOLOR;
    return flags;
}

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) {
    CustomColors.fill(RGB(255, 255, 255));
}

bool TColorDialog::Execute(HWND owner) {
    CHOOSECOLORW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner ? owner : GetActiveWindow();
    request.rgbResult = ColorToRGB(Color);
    // The dialog reads and writes this array in place, so custom colours the user defines remain
    // for the next Execute.
    request.lpCustColors = CustomColors.data();
    request.Flags = ChooseColorFlags(Options);
    if (!ChooseColorW(&request))
        return false;
    Color = static_cast<TColor>(request.rgbResult);
    return true;
}
