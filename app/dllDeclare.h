// The utilities unit: working folders and the small helpers shared across the program.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

class TStrings;

// Folders computed once at process start; every folder path ends with a backslash.
struct WorkingFolders {
    std::wstring programFolder;   // folder of the program's own file
    std::wstring dataFolder;      // machine-wide data folder, empty when it cannot be made
    std::wstring runOptionsPath;  // dataFolder + "RunOptions.ini"
    std::wstring cacheFolder;     // hidden scratch folder
    int screenPixelsPerInch = 96;  // the scale of every layout
};

// The data folder below the machine-wide application-data folder base (ending with a
// backslash, or empty): base + "Orvanta\<program name>\", made when missing; empty when
// base is empty or a level cannot be made.
std::wstring DataFolderBelow(const std::wstring& base, const std::wstring& programPath);
// All folders for the program file at programPath below the given application-data base.
WorkingFolders ComputeWorkingFolders(const std::wstring& programPath, const std::wstring& base);
// The machine-wide application-data folder with a trailing backslash, or empty.
std::wstring CommonAppDataFolder();

// Number of the registered message with which one instance calls another to the front.
extern UINT FocusMessage;

// The process-wide folders (set by InitializeUtilities).
const WorkingFolders& Folders();
// Makes the data folder again when it was removed and returns the run-options path.
std::wstring RemakeRunOptionsPath();
// Full path of the running program's file.
std::wstring ProgramPath();
// The program's file name without folder and extension: the caption of its own boxes.
std::wstring ProgramName();
// Utilities start: folders, then the imaging layer. Once, before any window exists.
void InitializeUtilities();
// Utilities end: the imaging layer. Once, when the process ends.
void FinalizeUtilities();

// "|" becomes one carriage return when breaks is at most 1, two when it is 2 or more.
std::wstring ExpandLineBreaks(const std::wstring& text, int breaks);
// Fixed-point text with 15 significant digits and the given decimals; with 0 decimals the
// value is written with 15 and trailing zeros are cut down to one.
std::wstring NumberToText(double value, int decimals);
// A command caption as a dialog title: without its first "&", cut before the first "(" (or,
// without one, the first "..") unless that is its first character.
std::wstring CleanedCaption(const std::wstring& caption);
// Appends a backslash to a non-empty text that does not end with one.
std::wstring EndWithBackslash(const std::wstring& text);
// True when the folder exists afterwards; makes only the last level.
bool MakeFolder(const std::wstring& path);
// Entries of a folder, in the order the system lists them: with filesWanted false the names
// of its subfolders, else the full paths of its files whose extension (with the dot) is one
// of extensions[0..highestIndex], or of every file when extensions[0] is "*.*". Returns the
// number of entries appended to out.
int ScanFolder(const std::wstring& folder, bool filesWanted,
               const std::vector<std::wstring>& extensions, std::vector<std::wstring>& out,
               int highestIndex);
// Appends the texts in order; returns how many were added.
int AddStrings(TStrings& list, std::initializer_list<std::wstring> texts);

// Boxes owned by the main form and captioned with the application's title; each returns the
// button pressed.
int AskYesNo(const std::wstring& text);        // warning icon, Yes and No
int AskYesNoCancel(const std::wstring& text);  // question icon, Yes, No and Cancel
int Warn(const std::wstring& text);            // warning icon, OK
int ShowError(const std::wstring& text);       // error icon, OK

// A message box that closes itself after 5 s, captioned with the program's name. With no
// text (nullptr) it says that the program is running already.
int TimedMessageBox(HWND owner, const wchar_t* text);
