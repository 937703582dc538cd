/*
 * Writes a small INI pack as UTF-16 with a byte-order mark. It then checks that PackText returns a
 * key's text from a section. For an empty value, a missing key, an empty pack path or a null pack
 * path, PackText must return the fallback passed in.
 */
#include "libs/shared/PackText.h"

#include <gtest/gtest.h>

namespace lumacarve {
namespace {

TEST(PackText, ReadsTheSectionOfAUtf16PackAndFallsBackToEnglish) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring pack = std::wstring(folder) + L"pack-text-test.ini";
    const wchar_t content[] = L"\xFEFF[Gravora]\r\nTitle=\x673A\x5668\x8BBE\x7F6E\r\nEmpty=\r\n";
    HANDLE file = CreateFileW(pack.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written;
    // The size leaves out the array's terminating zero character, so the file ends with the last
    // line break and holds no trailing zero.
    WriteFile(file, content, sizeof(content) - sizeof(wchar_t), &written, nullptr);
    CloseHandle(file);

    EXPECT_EQ(PackText(pack.c_str(), L"Gravora", L"Title", L"Machine settings"),
              L"\x673A\x5668\x8BBE\x7F6E");
    EXPECT_EQ(PackText(pack.c_str(), L"Gravora", L"Empty", L"Fallback"), L"Fallback");
    EXPECT_EQ(PackText(pack.c_str(), L"Gravora", L"Missing", L"Fallback"), L"Fallback");
    EXPECT_EQ(PackText(L"", L"Gravora", L"Title", L"Fallback"), L"Fallback");
    EXPECT_EQ(PackText(nullptr, L"Gravora", L"Title", L"Fallback"), L"Fallback");
    DeleteFileW(pack.c_str());
}

}  // namespace
}  // namespace lumacarve
