/*
 * Checks how ResolveCommandLineFile turns command-line parts into the path of an existing file
 * inside a scratch folder. A single part that names a file is returned as it is. Two parts are
 * joined by a blank when the joined text names a file. When nothing names a file, the result is an
 * empty string.
 */
#include "main/CommandLineFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/ScratchFiles.h"

namespace {

class CommandLineFile : public ::testing::Test {
  protected:
    // Creates an empty file, or truncates an existing one, and closes the handle at once.
    void Touch(const std::wstring& path) {
        CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                nullptr));
    }
    test_files::ScratchFolder scratch_;
};

TEST_F(CommandLineFile, AnUnquotedPathWithOneBlankIsPutTogether) {
    const std::wstring picture = scratch_.Path(L"laser logo.png");
    Touch(picture);
    EXPECT_EQ(ResolveCommandLineFile({picture}), picture);
    // "laser" and "logo.png" joined by one blank give the touched file's path. With "other.png"
    // the joined path does not exist, so the result is empty.
    EXPECT_EQ(ResolveCommandLineFile({scratch_.Path(L"laser"), L"logo.png"}), picture);
    EXPECT_EQ(ResolveCommandLineFile({scratch_.Path(L"laser"), L"other.png"}), L"");
}

TEST_F(CommandLineFile, AFirstPartWithAnExtensionIsTriedAlone) {
    CreateDirectoryW(scratch_.Path(L"v1.2 final").c_str(), nullptr);
    const std::wstring picture = scratch_.Path(L"v1.2 final\\plate.png");
    Touch(picture);
    // While v1.2 is only a folder, the first part, tried alone because it has an extension, is not
    // a file. The joined path is not taken either, even though that file exists, so the result is
    // empty.
    EXPECT_EQ(ResolveCommandLineFile({scratch_.Path(L"v1.2"), L"final\\plate.png"}), L"");
    Touch(scratch_.Path(L"v1.2"));
    // Once a file named v1.2 exists, it is returned by itself and the second part is dropped.
    EXPECT_EQ(ResolveCommandLineFile({scratch_.Path(L"v1.2"), L"final\\plate.png"}),
              scratch_.Path(L"v1.2"));
}

TEST_F(CommandLineFile, NothingUsableGivesNoFile) {
    EXPECT_EQ(ResolveCommandLineFile({}), L"");
    EXPECT_EQ(ResolveCommandLineFile({scratch_.Path(L"missing.svg")}), L"");
    EXPECT_EQ(ResolveCommandLineFile({scratch_.Path()}), L"");  // a folder is not a file
}

}  // namespace
