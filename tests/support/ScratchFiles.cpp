/*
 * Builds paths into the source tree on drive Z: with backslashes. It also manages per-test scratch
 * folders under the temp folder, which a shell delete removes together with their contents.
 */
#include "tests/support/ScratchFiles.h"

#include <windows.h>

#include <shellapi.h>

namespace test_files {

std::wstring SourceTreePath(std::wstring_view relative) {
    // The source directory is a slash-separated path. Prefixing Z: and turning every slash into a
    // backslash makes it a Windows path on that drive.
    std::wstring path = L"Z:" LUMACARVE_SOURCE_DIR L"/";
    path += relative;
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

std::wstring SamplePath(std::wstring_view relative) {
    return SourceTreePath(L"samples/" + std::wstring(relative));
}

ScratchFolder::ScratchFolder(std::wstring_view nameSuffix) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id plus a counter that rises with each folder keep folder names distinct within
    // one process and between test processes.
    static int counter = 0;
    path_ = std::wstring(temp) + L"lmc-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter) + std::wstring(nameSuffix);
    CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

void RemoveTree(const std::wstring& path) {
    // SHFileOperationW expects a list that ends with two zero characters. The added L'\0' plus the
    // string's own terminator provide them.
    std::wstring from = path + L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // FOF_NO_UI stops the shell from showing confirmation or progress windows, which would hold up
    // an unattended test run.
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace test_files
