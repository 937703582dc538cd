// Dialog library: splash, dialogs, folder watch, SVG conversion, shell and sounds.
// Texts come from the "ORVDLG32" section of the language pack file the caller names.
#pragma once

#include <windows.h>

extern "C" {

// Shows the splash over the application window. Never blocks: it paints at once and then
// whenever the caller's message loop runs.
void __stdcall ShowSplash(HWND applicationWindow, const wchar_t* languageFile);
// (0, step): start-up reached step 1 to 7, the progress line moves on. (-1, 8): close.
void __stdcall StepSplash(int mode, int step);
// The system's theme changed: the library's windows take the new system font and colours.
void __stdcall ORVDLG32DLL_ThemesUpdate();

// The modal "about" dialog: the program's name and version, text (may be empty) and a
// caption (used as the title when not empty).
void __stdcall ShowAboutDialog(HWND owner,
                               const wchar_t* text,
                               const wchar_t* caption,
                               const wchar_t* languageFile);
// The modal style dialog: colours[0..2] are the theme, content and menu-icon colours; the
// user picks the theme colour from the palette or a custom colour. True, with colours
// updated, when accepted; false, with colours untouched, when cancelled. imageIndex is the
// glyph of the custom-colour entry (shown in the title).
BOOL __stdcall ShowStyleDialog(HWND owner,
                               int imageIndex,
                               COLORREF* colours,
                               const wchar_t* languageFile);
// The modal folder chooser. folder (261 wide characters) holds the current folder on entry
// and the chosen one on return. True when a folder was chosen.
BOOL __stdcall ChooseFolder(HWND owner, const wchar_t* caption, wchar_t* folder);

// Service request that hands a file over: wParam has kFolderWatchFileFlag set, lParam is the
// file's full path, valid until SendMessage returns.
constexpr UINT kServiceRequestMessage = WM_USER + 9;
constexpr WPARAM kFolderWatchFileFlag = 0x20000000;
// Watches folder (not its subfolders) for new or rewritten graphic files and hands each one
// over to owner, from the watch's own thread, once its writer has closed it. A watch that runs
// already is stopped first. False when the folder does not exist.
BOOL __stdcall StartFolderWatch(HWND owner, const wchar_t* folder);
// From now on the watch reports to owner.
void __stdcall SetFolderWatchOwner(HWND owner);
// Ends the watch; returns within a few seconds whatever the watch was doing.
void __stdcall StopFolderWatch();

// Called while a conversion runs, so that the caller's window keeps processing messages.
typedef void(__stdcall* KeepResponsiveCallback)();
enum SvgConversionResult : int {
    kSvgConverted = 0,
    kSvgEditorMissing = 1,
    kSvgConversionFailed = 2,  // the editor ran but wrote no metafile (rejected drawing)
    kSvgConversionTimedOut = 3,
};
// Converts the SVG drawing whose path path (261 wide characters) holds into a metafile with
// the external vector editor at editorPath (empty: the editor's usual install places); on
// success path holds the metafile's path.
int __stdcall ConvertSvgToMetafile(const wchar_t* editorPath,
                                   wchar_t* path,
                                   KeepResponsiveCallback keepResponsive);

// Opens a web address (http, https) with the system's browser, or an existing document with
// its program. Programs and scripts are never started. True when the shell took it.
BOOL __stdcall ShellOpen(HWND owner, const wchar_t* target);

// Plays sound 0 (a machine became ready) or 1 (a job finished) without waiting for it.
void __stdcall PlaySoundNumber(int number);
}
