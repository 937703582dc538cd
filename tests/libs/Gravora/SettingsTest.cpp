// The settings items outlive the process, and a damaged settings file gives the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"
#include "engine/Gravora.h"
#include "libs/Gravora/SettingsFile.h"

using namespace lumacarve;

namespace {

// Each test gets its own subfolder of the data folder, so its children start without a settings
// file. CreateDirectoryW failing because the folder already exists is ignored.
std::wstring ChildFolder(const wchar_t* name) {
    const std::wstring folder = enginetest::DataFolder() + name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Starts the settings child from this executable's folder and returns its exit code, or 1000 when
// it cannot start. A child still running after the 60-second wait reports STILL_ACTIVE as its
// code.
DWORD RunChild(const std::wstring& verb, const std::wstring& folder) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring child = self;
    child = child.substr(0, child.find_last_of(L'\\') + 1) + L"GravoraSettingsChild.exe";
    // Without its last backslash, which would escape the closing quote.
    const std::wstring argument = folder.substr(0, folder.size() - 1);
    std::wstring command = L"\"" + child + L"\" " + verb + L" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // command.data() is passed because CreateProcessW needs a writable command-line buffer.
    if (!CreateProcessW(child.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return 1000;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 1001;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// The order matters: defaults must run while the folder is still empty, then write saves on exit,
// and a new process checks what was saved.
TEST(EngineSettings, ItemsAndColoursSurviveARestart) {
    const std::wstring folder = ChildFolder(L"restart");
    EXPECT_EQ(RunChild(L"defaults", folder), 0u) << "a first run has the defaults";
    EXPECT_EQ(RunChild(L"write", folder), 0u);
    EXPECT_EQ(RunChild(L"check", folder), 0u);
}

TEST(EngineSettings, DamagedOrCutFileGivesDefaultsAndIsReplaced) {
    const std::wstring folder = ChildFolder(L"damaged");
    EXPECT_EQ(RunChild(L"write", folder), 0u);
    const std::filesystem::path file = std::filesystem::path(folder) / L"EngineSettings.dat";
    const auto size = std::filesystem::file_size(file);
    // Each pass first rewrites a sound file, then either flips byte 40 or halves the file, so the
    // defaults run meets exactly one kind of damage.
    for (const bool cut : {false, true}) {
        EXPECT_EQ(RunChild(L"write", folder), 0u);
        if (cut) {
            std::filesystem::resize_file(file, size / 2);
        } else {
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp(40);
            bytes.put('\x7f');
        }
        EXPECT_EQ(RunChild(L"defaults", folder), 0u) << (cut ? "cut" : "damaged");
        EXPECT_TRUE(DecodeSettings(enginetest::ReadText(file.wstring())).has_value())
            << "replaced by a sound file";
    }
}

TEST(EngineSettings, ItemWrittenThroughTheEngineIsSavedAtOnce) {
    auto* repeat = static_cast<int32_t*>(GetEngineSetting(ItemRepeat));
    WriteIntItem(repeat, 42, 20);
    const auto stored =
        DecodeSettings(enginetest::ReadText(enginetest::DataFolder() + L"EngineSettings.dat"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->block.repeat, 42);
    // Puts repeat back to 1 so later tests in this process start from the usual value.
    WriteIntItem(repeat, 1, 20);
}

}  // namespace
