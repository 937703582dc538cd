// Linked into the test programs that also run in the prefix without visual themes: such a run
// stops at once where the system still has themes, so that a broken prefix cannot pass the
// unthemed tests by skipping them or by comparing with the themed look.
#include <windows.h>

#include <uxtheme.h>

#include <gtest/gtest.h>

namespace {

bool ThemesOffWanted() {
    wchar_t value[8] = {};
    DWORD length = GetEnvironmentVariableW(L"LUMACARVE_THEMES", value, 8);
    return length > 0 && length < 8 && lstrcmpiW(value, L"off") == 0;
}

class ThemesOffCheck : public testing::Environment {
  public:
    void SetUp() override {
        if (ThemesOffWanted()) {
            ASSERT_FALSE(IsThemeActive() || IsAppThemed())
                << "LUMACARVE_THEMES=off, but the system still draws with visual themes";
        }
    }
};

const testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new ThemesOffCheck);

}  // namespace
