/*
 * Checks WriteFileAtomically against real files in the temp folder. A second write must replace
 * the whole content, embedded zero bytes included, and must leave no temporary file beside the
 * target. A write that cannot finish must return false and keep the earlier content.
 */
#include "libs/shared/AtomicFile.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace lumacarve {
namespace {

std::wstring TempPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

std::string ReadAll(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::wstring path = TempPath(L"atomic-test.bin");
    ASSERT_TRUE(WriteFileAtomically(path, "first version, longer"));
    // The explicit length of 12 keeps the embedded zero byte. Because the second content is
    // shorter, the check also shows that no tail of the longer first version is left behind.
    ASSERT_TRUE(WriteFileAtomically(path, std::string_view("second\0bytes", 12)));
    EXPECT_EQ(ReadAll(path), std::string("second\0bytes", 12));

    WIN32_FIND_DATAW found;
    // The wildcard matches any leftover named after the target plus ".tmp" and a suffix.
    // FindFirstFileW returns INVALID_HANDLE_VALUE when nothing matches, so the handle is closed
    // only when something was found.
    HANDLE search = FindFirstFileW((path + L".tmp*").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    DeleteFileW(path.c_str());
}

TEST(AtomicFile, FailureKeepsThePreviousFile) {
    const std::wstring path = TempPath(L"atomic-locked.bin");
    ASSERT_TRUE(WriteFileAtomically(path, "kept"));
    // A reader that shares nothing makes the rename fail.
    HANDLE locked = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    // The write is tried while the unshared handle is still open. That handle is closed before
    // reading back, so ReadAll can open the file.
    EXPECT_FALSE(WriteFileAtomically(path, "lost"));
    CloseHandle(locked);
    EXPECT_EQ(ReadAll(path), "kept");
    // A path into a folder that cannot exist must also give false.
    EXPECT_FALSE(WriteFileAtomically(L"Z:\\no\\such\\folder\\file.bin", "x"));
    DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace lumacarve
