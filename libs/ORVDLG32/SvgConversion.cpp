// SVG drawings into metafiles through the external vector editor's command line.
#include "engine/ORVDLG32.h"

#include <cwchar>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/ORVIMG32.h"
#include "libs/ORVDLG32/CommandLine.h"
#include "libs/shared/Win32Handles.h"

namespace {

using lumacarve::UniqueKernelHandle;
using lumacarve::dialogs::JoinCommandLine;

// The editor gets 120,000 ms, two minutes, in all. Its state is checked every 50 ms, so a run that
// ends is noticed at most about one check late.
constexpr DWORD kTimeLimitMs = 120000;
constexpr DWORD kLookMs = 50;
// Convert refuses an output path of 261 characters or more. That way, copying it back into path
// with its terminator takes at most 261 characters.
constexpr std::size_t kPathBufferChars = 261;

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 2];
    // GetFullPathNameW returns the size it would need when the buffer is too small. So a length of
    // MAX_PATH * 2 or more gives an empty string, as a zero length for failure does.
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
    return length && length < MAX_PATH * 2 ? std::wstring(full, length) : std::wstring();
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH];
    // An unset variable and one too long for MAX_PATH characters both come back empty.
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

// The editor named by the run options, or when none is named, one in its usual places.
std::wstring FindEditor(const wchar_t* editorPath) {
    // If the named editor is not an existing file, the result is empty and nothing else is
    // searched. Convert then reports the editor as missing.
    if (editorPath && *editorPath)
        return IsFile(editorPath) ? FullPath(editorPath) : std::wstring();
    // ProgramW6432 is tried first, then the other two program folders. In each, the two install
    // layouts are checked in turn and the first existing file wins.
    for (const wchar_t* root : {L"ProgramW6432", L"ProgramFiles", L"ProgramFiles(x86)"}) {
        const std::wstring folder = Environment(root);
        if (folder.empty())
            continue;
        for (const wchar_t* program :
             {L"\\Inkscape\\bin\\inkscape.exe", L"\\Inkscape\\inkscape.exe"})
            if (IsFile(folder + program))
                return folder + program;
    }
    wchar_t found[MAX_PATH];
    // As a last resort, the system's search order is used for inkscape.exe, which includes the
    // folders on PATH.
    const DWORD length = SearchPathW(nullptr, L"inkscape.exe", nullptr, MAX_PATH, found, nullptr);
    return length && length < MAX_PATH ? std::wstring(found, length) : std::wstring();
}

// Where the drawing's metafile goes: a folder of our own in the temporary folder, one name
// per source path, so two drawings of the same name do not overwrite each other.
std::wstring OutputPathFor(const std::wstring& svg) {
    wchar_t temp[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, temp))
        return {};
    const std::wstring folder = std::wstring(temp) + L"Lumacarve SVG";
    // The result is not checked, so a folder that already exists is simply reused.
    CreateDirectoryW(folder.c_str(), nullptr);
    // Each character is lower-cased and mixed into a 32-bit hash, so paths that differ only in
    // case share one output name. For example, C:\Art\logo.svg and D:\logo.svg get different
    // eight-digit suffixes and so different files.
    std::uint32_t hash = 2166136261u;
    for (wchar_t c : svg)
        hash = (hash ^ static_cast<std::uint32_t>(towlower(c))) * 16777619u;
    const std::size_t slash = svg.find_last_of(L"\\/");
    std::wstring stem = svg.substr(slash == std::wstring::npos ? 0 : slash + 1);
    // Only the last extension is dropped. A name without a dot is kept whole, because npos makes
    // substr take everything: logo.final.svg gives logo.final and README gives README.
    stem = stem.substr(0, stem.find_last_of(L'.'));
    wchar_t suffix[16];
    // The dash, eight hex digits, .emf and the terminator take 14 of the 16 characters.
    swprintf(suffix, 16, L"-%08x.emf", static_cast<unsigned>(hash));
    return folder + L"\\" + stem + suffix;
}

bool StartsWithBytes(const std::wstring& path, std::string_view magic) {
    lumacarve::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    char head[4] = {};
    DWORD got = 0;
    // Only the first four bytes are read, so magic may be at most four bytes long. A file that
    // cannot be opened, or is shorter than magic, counts as not matching.
    return file && ReadFile(file.Get(), head, sizeof head, &got, nullptr) && got >= magic.size() &&
           std::string_view(head, magic.size()) == magic;
}

// Under Wine a Linux program is started with Unix paths; Wine's kernel32 converts them.
using UnixNameFunction = char*(CDECL*)(const wchar_t*);
using DosNameFunction = wchar_t*(CDECL*)(const char*);

struct WineNames {
    UnixNameFunction toUnix = nullptr;
    DosNameFunction toDos = nullptr;
};

WineNames FindWineNames() {
    // Under Wine, kernel32 exports the two conversion functions. On Windows neither is found, both
    // stay null, and Convert treats every editor as a Windows program.
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    WineNames names;
    if (kernel) {
        names.toUnix = reinterpret_cast<UnixNameFunction>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")));
        names.toDos = reinterpret_cast<DosNameFunction>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_dos_file_name")));
    }
    return names;
}

std::wstring UnixPath(const WineNames& names, const std::wstring& path) {
    // The returned string is read as UTF-8 and released with HeapFree on the process heap once it
    // has been converted.
    char* unix = names.toUnix(path.c_str());
    if (!unix)
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, unix, -1, nullptr, 0);
    // A length counted with -1 includes the terminator, so the string is one character shorter. A
    // failed count leaves it empty.
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, unix, -1, wide.data(), length);
    HeapFree(GetProcessHeap(), 0, unix);
    return wide;
}

std::wstring DosPath(const WineNames& names, const char* unixPath) {
    wchar_t* dos = names.toDos(unixPath);
    if (!dos)
        return {};
    std::wstring path(dos);
    HeapFree(GetProcessHeap(), 0, dos);
    return path;
}

// True when the program was started; process receives its handle when there is one (Wine
// starts a Linux program without giving one).
bool Start(const std::wstring& program,
           const std::wstring& commandLine,
           UniqueKernelHandle& process) {
    // CreateProcessW may write into its command line, so it gets a writable, terminated copy
    // rather than the string's own buffer.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &started))
        return false;
    // Only the process handle is needed for waiting, so the thread handle is closed at once.
    // hProcess may be null under Wine, and the callers allow for that.
    if (started.hThread)
        CloseHandle(started.hThread);
    process.Reset(started.hProcess);
    return true;
}

// Waits until done() says so or the time runs out, keeping the caller's window alive.
bool WaitUntil(const std::function<bool()>& done, KeepResponsiveCallback keepResponsive) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kTimeLimitMs) {
        if (done())
            return true;
        if (keepResponsive)
            keepResponsive();
        Sleep(kLookMs);
    }
    return done();
}

enum class Run { Finished, CannotStart, TimedOut };

Run RunWindowsEditor(const std::wstring& editor,
                     const std::wstring& svg,
                     const std::wstring& output,
                     KeepResponsiveCallback keepResponsive) {
    UniqueKernelHandle process;
    // A start without a process handle could be neither waited on nor stopped, so it also counts
    // as CannotStart.
    if (!Start(editor,
               JoinCommandLine({editor, svg, L"--export-type=emf", L"--export-filename=" + output}),
               process) ||
        !process)
        return Run::CannotStart;
    // The editor's exit code is not read. Success is judged afterwards by whether a readable
    // metafile appeared.
    const bool ended = WaitUntil(
        [&] { return WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; }, keepResponsive);
    if (!ended)
        TerminateProcess(process.Get(), 1);
    return ended ? Run::Finished : Run::TimedOut;
}

// A Linux editor under Wine: its process cannot be waited on from here, so a shell runs it and
// leaves a mark when it ends. The script is fixed; the paths reach it as arguments of their
// own and are never read as shell text.
Run RunUnixEditor(const WineNames& names,
                  const std::wstring& editor,
                  const std::wstring& svg,
                  const std::wstring& output,
                  KeepResponsiveCallback keepResponsive) {
    const std::wstring mark = output + L".done";
    // A mark left over from an earlier run would end the wait at once, so it is removed before
    // starting.
    DeleteFileW(mark.c_str());
    const std::wstring shell = DosPath(names, "/bin/sh");
    const std::wstring unixEditor = UnixPath(names, editor);
    const std::wstring unixSvg = UnixPath(names, svg);
    const std::wstring unixOutput = UnixPath(names, output);
    const std::wstring unixMark = UnixPath(names, mark);
    if (shell.empty() || !IsFile(shell) || unixEditor.empty() || unixSvg.empty() ||
        unixOutput.empty() || unixMark.empty())
        return Run::CannotStart;
    // $1 to $4 are the editor, the drawing, the output and the mark. The editor's input and output
    // go to /dev/null, and echo then writes its exit status into the mark, whose appearance is
    // what the wait looks for.
    const std::wstring script =
        L"\"$1\" \"$2\" --export-type=emf \"--export-filename=$3\" </dev/null >/dev/null 2>&1; "
        L"echo $? >\"$4\"";
    UniqueKernelHandle process;
    if (!Start(shell,
               JoinCommandLine({shell, L"-c", script, L"lumacarve-svg", unixEditor, unixSvg,
                                unixOutput, unixMark}),
               process))
        return Run::CannotStart;
    // Only the mark's existence is checked; its content is never read.
    const bool ended = WaitUntil([&] { return IsFile(mark); }, keepResponsive);
    DeleteFileW(mark.c_str());
    return ended ? Run::Finished : Run::TimedOut;
}

int Convert(const wchar_t* editorPath, wchar_t* path, KeepResponsiveCallback keepResponsive) {
    const std::wstring editor = FindEditor(editorPath);
    if (editor.empty())
        return kSvgEditorMissing;
    const std::wstring svg = FullPath(path);
    const std::wstring output = OutputPathFor(svg);
    // An empty or missing drawing fails here, and so does an output path too long to copy back
    // into path.
    if (svg.empty() || !IsFile(svg) || output.empty() || output.size() >= kPathBufferChars)
        return kSvgConversionFailed;
    DeleteFileW(output.c_str());  // only what this run writes counts
    const WineNames names = FindWineNames();
    // An editor is run as a Linux program only under Wine, and only when its file does not begin
    // with the "MZ" of a Windows executable.
    const bool unixProgram = names.toUnix && names.toDos && !StartsWithBytes(editor, "MZ");
    const Run run = unixProgram ? RunUnixEditor(names, editor, svg, output, keepResponsive)
                                : RunWindowsEditor(editor, svg, output, keepResponsive);
    // A failed start is reported like a missing editor, since in both cases no editor could be
    // run.
    if (run == Run::CannotStart)
        return kSvgEditorMissing;
    if (run == Run::TimedOut)
        return kSvgConversionTimedOut;
    SIZE size{};
    // MetafileSizeMm serves as the check that the editor wrote a metafile the library can read;
    // the size itself is unused.
    if (!MetafileSizeMm(&size, output.c_str()))
        return kSvgConversionFailed;
    // On success, path names the metafile instead of the drawing.
    output.copy(path, output.size());
    path[output.size()] = L'\0';
    return kSvgConverted;
}

}  // namespace

int __stdcall ConvertSvgToMetafile(const wchar_t* editorPath,
                                   wchar_t* path,
                                   KeepResponsiveCallback keepResponsive) {
    // A null or empty path fails before anything is searched for or started.
    if (!path || !*path)
        return kSvgConversionFailed;
    // Any exception, such as a failed string allocation, becomes kSvgConversionFailed instead of
    // crossing this __stdcall boundary.
    try {
        return Convert(editorPath, path, keepResponsive);
    } catch (...) {
        return kSvgConversionFailed;
    }
}
