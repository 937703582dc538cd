// Small text, folder and message-box helpers used across the program.
#include "app/dllDeclare.h"


#include "engine/VADEVA32.h"
#include "libs/shared/TimedMessageBox.h"
#include "toolkit/Strings.h"

// Only carriage returns are inserted, no line feeds; for example "a|b" with breaks 2 gives
// "a\r\rb", and with breaks 0 gives "a\rb".
std::wstring ExpandLineBreaks(const std::wstring& text, int breaks) {
    const std::wstring lineBreak = breaks <= 1 ? L"\r" : L"\r\r";
    std::wstring expanded;
    expanded.reserve(text.size() + 8);
    for (wchar_t c : text) {
        if (c == L'|')
            expanded += lineBreak;
        else
            expanded += c;
    }
    return expanded;
}

// Example: "&Save as (SVG)..." loses its "&", is cut at the "(" and becomes "Save as " with the
// trailing space kept; "Open..." becomes "Open"; "(x)" stays whole because the cut would be at its
// first character.
std::wstring CleanedCaption(const std::wstring& caption) {
    std::wstring cleaned = caption;
    const size_t ampersand = cleaned.find(L'&');
    if (ampersand != std::wstring::npos)
        cleaned.erase(ampersand, 1);
    size_t cut = cleaned.find(L'(');
    if (cut == std::wstring::npos)
        cut = cleaned.find(L"..");
    if (cut != std::wstring::npos && cut > 0)
        cleaned.resize(cut);
    return cleaned;
}

// An empty text stays empty rather than becoming a lone backslash.
std::wstring EndWithBackslash(const std::wstring& text) {
    if (text.empty() || text.back() == L'\\')
        return text;
    return text + L'\\';
}

int AddStrings(TStrings& list, std::initializer_list<std::wstring> texts) {
    for (const std::wstring& text : texts)
        list.Add(text);
    return static_cast<int>(texts.size());
}

bool MakeFolder(const std::wstring& path) {
    // The existence check comes first, because CreateDirectoryW fails on a folder that already
    // exists and that case must still count as success.
    return FolderExists(path.c_str()) || CreateDirectoryW(path.c_str(), nullptr);
}

int ScanFolder(const std::wstring& folder, bool filesWanted,
               const std::vector<std::wstring>& extensions, std::vector<std::wstring>& out,
               int highestIndex) {
    const std::wstring base = EndWithBackslash(folder);
    if (!FolderExists(base.c_str()))
        return 0;
    std::vector<const wchar_t*> wanted;
    for (const std::wstring& extension : extensions)
        wanted.push_back(extension.c_str());
    // "*.*" is recognised only as the first entry, compared without regard to case; anywhere else
    // it is treated as an ordinary extension.
    const bool everyFile =
        !wanted.empty() && CompareStringOrdinal(wanted[0], -1, L"*.*", -1, TRUE) == CSTR_EQUAL;

    WIN32_FIND_DATAW entry;
    // Everything is listed and filtered here, since one search pattern cannot name several
    // extensions.
    HANDLE search = FindFirstFileW((base + L"*.*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int added = 0;
    do {
        const std::wstring name = entry.cFileName;
        const bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        // In folder mode "." and ".." are skipped, and only bare names, not full paths, are
        // appended.
        if (!filesWanted) {
            if (isFolder && name != L"." && name != L"..") {
                out.push_back(name);
                ++added;
            }
            continue;
        }
        if (isFolder)
            continue;
        // The extension runs from the last dot: "a.tar.gz" gives ".gz", a name without a dot gives
        // an empty text. With an empty extensions list no file matches.
        const size_t dot = name.find_last_of(L'.');
        const std::wstring extension = dot == std::wstring::npos ? L"" : name.substr(dot);
        if (everyFile ||
            (!wanted.empty() && IndexOfText(extension.c_str(), wanted.data(), highestIndex) >= 0)) {
            out.push_back(base + name);
            ++added;
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return added;
}

int TimedMessageBox(HWND owner, const wchar_t* text) {
    // With no text the notice quotes the full program path.
    const std::wstring shown = text ? std::wstring(text) : L"\"" + ProgramPath() + L"\" is Running!";
    // The box closes after 5000 ms and is topmost and foreground, so it shows above the window of
    // the instance already running.
    return lumacarve::ShowTimedMessageBox(owner, shown, ProgramName(),
                                          MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TOPMOST, 5000);
}
