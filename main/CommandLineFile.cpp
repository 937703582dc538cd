/*
 * Turns the program's command-line parameters into the path of an existing file to open at start.
 * ProgramParameters splits the command line and drops the program's own name.
 * ResolveCommandLineFile tries the first parameter, joined to the second when it has no extension,
 * and then the long form of that path.
 */
#include "main/CommandLineFile.h"

#include <windows.h>

#include <shellapi.h>

namespace {

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A dot counts only after the last separator, so "C:\dir.v2\file" has no extension.
bool HasExtension(const std::wstring& path) {
    const size_t dot = path.find_last_of(L'.');
    const size_t slash = path.find_last_of(L"\\/:");
    return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
}

}  // namespace

std::wstring ResolveCommandLineFile(const std::vector<std::wstring>& parameters) {
    if (parameters.empty())
        return {};
    std::wstring path = parameters[0];
    if (!HasExtension(path) && parameters.size() > 1)
        path += L' ' + parameters[1];
    if (FileExists(path))
        return path;
    wchar_t longPath[MAX_PATH];
    const DWORD length = GetLongPathNameW(path.c_str(), longPath, MAX_PATH);
    // A length of MAX_PATH or more means the buffer was too small, and longPath holds no path.
    if (length > 0 && length < MAX_PATH && FileExists(longPath))
        return longPath;
    return {};
}

std::vector<std::wstring> ProgramParameters() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> parameters;
    if (!arguments)
        return parameters;
    for (int i = 1; i < count; ++i)
        parameters.emplace_back(arguments[i]);
    LocalFree(arguments);
    return parameters;
}
