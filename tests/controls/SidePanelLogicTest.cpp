// The side panel's drawing flags and hint texts without a window.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "controls/PanelDrawFlags.h"
#include "controls/PanelHintText.h"

namespace {

TEST(PanelDrawFlags, PacksEachPieceIntoItsBits) {
    PanelDrawState state;
    state.drawingStyle = 1010;
    state.windowKind = 2;
    state.rotary = true;
    state.pressedArea = 5;
    state.jobState = PanelJobState(41, true, true);
    EXPECT_EQ(PanelDrawFlags(5, state), 1010u | (5u << 12) | 0x40000u | 0x80000u | 0x100000u |
                                            (2u << 21) | 0x800000u | (41u << 24));
    // The normal look of the pressed area is another code: not drawn pressed.
    EXPECT_EQ(PanelDrawFlags(5 + kNormalLookArea, state) & 0x40000u, 0u);
    EXPECT_EQ((PanelDrawFlags(5 + kNormalLookArea, state) >> 12) & 0x3F, 0x25u);
    // No area is never pressed, even with no area pressed.
    state.pressedArea = 0;
    EXPECT_EQ(PanelDrawFlags(0, state) & 0x40000u, 0u);
    // Style bits beyond twelve do not spill into the area code.
    state = PanelDrawState{};
    state.drawingStyle = 0xFFFF;
    EXPECT_EQ(PanelDrawFlags(0, state), 0xFFFu);
}

TEST(PanelDrawFlags, JobStateKeepsProgressAndTheTwoFlagsApart) {
    EXPECT_EQ(PanelJobState(0, false, false), 0u);
    EXPECT_EQ(PanelJobState(100, false, false), 100u << 24);
    EXPECT_EQ(PanelJobState(100, true, false), (100u << 24) | kJobRunning);
    EXPECT_EQ(PanelJobState(0, false, true), kJobNotPaused);
}

TEST(PanelDrawFlags, CaptionHeightIsAnEvenQuarterOfThePixelsPerInch) {
    EXPECT_EQ(PanelCaptionHeight(96), 24);
    EXPECT_EQ(PanelCaptionHeight(120), 30);
    EXPECT_EQ(PanelCaptionHeight(100), 26);
    EXPECT_EQ(PanelCaptionHeight(144), 36);
}

struct HintCase {
    const wchar_t* texts;
    int area;
    std::optional<std::wstring> expected;
};

TEST(PanelHintText, PicksTheFieldOfEachArea) {
    const wchar_t* fields = L"one|two|three|four|five|six|seven";
    const HintCase cases[] = {
        {fields, 1, L"one"},        {fields, 2, L"two"},
        {fields, 4, L"four"},       {fields, 5, L"four"},  // areas 4 and 5 share a field
        {fields, 6, L"five"},       {fields, 7, L"six"},
        {fields, 8, L"six"},  // and so do 7 and 8
        {fields, 0, std::nullopt},  {fields, 9, std::nullopt},
        {fields, 14, std::nullopt}, {L"a|b|c", 3, L"c"},  // the last field needs no closing "|"
        {L"a|b|c|", 3, L"c"},       {L"a|b", 4, L""},     // fewer fields than the area needs
        {L"a||c", 2, L"|c"},                              // an empty field runs to the end
        {L"only", 1, L"only"},      {L"", 1, std::nullopt},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "texts \"" << std::wstring(c.texts) << "\" area " << c.area);
        EXPECT_EQ(PanelHintText(c.texts, c.area, 1, false, 0), c.expected);
    }
}

TEST(PanelHintText, TheSettingsPanelHasNoHints) {
    EXPECT_EQ(PanelHintText(L"one|two", 1, 0, false, 0), std::nullopt);
    EXPECT_EQ(PanelHintText(L"one|two", 1, 2, false, 0), L"one");
}

TEST(PanelHintText, AreaThreeShowsTheHeldJobsOrTheRunningText) {
    const std::wstring texts = L"a|b|Start#jobs held%Pause or stop|d";
    EXPECT_EQ(PanelHintText(texts, 3, 2, true, 4), L"Pause or stop");
    EXPECT_EQ(PanelHintText(texts, 3, 2, false, 4), L"Start\r4jobs held");
    EXPECT_EQ(PanelHintText(texts, 3, 2, false, 0), L"0jobs held");
    // Without "%" the field is shown as it is, "#" included.
    EXPECT_EQ(PanelHintText(L"a|b|Start#x|d", 3, 2, false, 4), L"Start#x");
    // Without "#" the part before "%" is shown whole.
    EXPECT_EQ(PanelHintText(L"a|b|Start%Running|d", 3, 2, false, 4), L"Start");
    // Other areas never treat "%" or "#".
    EXPECT_EQ(PanelHintText(L"x#y%z|b", 1, 2, true, 4), L"x#y%z");
}

}  // namespace
