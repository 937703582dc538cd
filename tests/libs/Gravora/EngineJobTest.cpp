// The engine driven through its exports as the program drives it: a registered window, the
// virtual machine connecting, jobs handed over layer by layer and what the machine burned.
#include <gtest/gtest.h>

#include <cstring>

#include "EngineTestSupport.h"
#include "engine/Gravora.h"

using namespace lumacarve;
using namespace enginetest;

namespace {

template <typename T>
T& Item(int item) {
    return *static_cast<T*>(GetEngineSetting(item));
}

class EngineJob : public testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = new NoticeWindow;
        SetEngineParam(1, reinterpret_cast<intptr_t>(window_->Handle()));
        window_->PumpUntil([] { return GetEngineParam(0) != 0; });
        connection_ = window_->Notices();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(GetEngineParam(0), 0) << "the virtual machine did not connect";
        Item<double>(ItemSpeedUp) = 1e6;
        Item<uint8_t>(ItemHoldJobs) = 0;
        Item<int32_t>(ItemRepeat) = 1;
        Item<int32_t>(ItemOrientation) = 0;
        Item<uint8_t>(ItemMirror) = 0;
        Item<uint8_t>(ItemReturnToOrigin) = 0;
        Item<int32_t>(ItemScanMode) = 0;
        SetEngineParam(38, 0);
        window_->PumpUntil([] { return GetEngineParam(2) == 0; });
        window_->Clear();
    }
    // Runs the job handed over so far and waits for its end; the job's folder.
    std::wstring RunAndWait() {
        const std::wstring before = LatestJobFolder();
        SetEngineParam(16, 0);
        EXPECT_TRUE(window_->WaitForNotice(5, 1));
        EXPECT_TRUE(window_->PumpUntil([&] { return LatestJobFolder() != before; }));
        window_->PumpUntil([] { return GetEngineParam(2) == 0; });
        return LatestJobFolder();
    }

    static NoticeWindow* window_;
    static std::vector<std::pair<int, int>> connection_;
};

NoticeWindow* EngineJob::window_ = nullptr;
std::vector<std::pair<int, int>> EngineJob::connection_;

Dots Pattern(int32_t width, int32_t height, int32_t seed) {
    Dots dots(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if ((x * 7 + y * 13 + seed) % 5 == 0 || (x > 10 && x < 20 && y > 5 && y < 30))
                dots.SetDot(x, y);
    return dots;
}

void ExpectPictureEquals(const Picture& picture, const Dots& dots) {
    ASSERT_EQ(picture.width, dots.width);
    ASSERT_EQ(picture.height, dots.height);
    int wrong = 0;
    for (int32_t y = 0; y < dots.height; ++y)
        for (int32_t x = 0; x < dots.width; ++x)
            wrong += picture.IsDot(x, y) != dots.IsDot(x, y);
    EXPECT_EQ(wrong, 0);
}

TEST_F(EngineJob, RegisteredWindowHearsTheMachineConnect) {
    // Looking, then connected (asking for its settings until they were accepted once), then
    // ready, then the board's description.
    const std::vector<std::pair<int, int>> expected = {
        {0, StateLooking}, {0, StateSettingsNeeded}, {1, 0}, {13, 1}};
    EXPECT_EQ(connection_, expected);
    EXPECT_EQ(GetEngineParam(5), 0);
    EXPECT_EQ(Item<int32_t>(ItemConnectionCode), 1);

    // A new window of the program is told the connection again.
    NoticeWindow second;
    SetEngineParam(1, reinterpret_cast<intptr_t>(second.Handle()));
    EXPECT_TRUE(second.WaitForNotice(13, 1));
    const std::vector<std::pair<int, int>> again(expected.begin() + 1, expected.end());
    EXPECT_EQ(second.Only({0, 1, 13}), again);
    SetEngineParam(1, reinterpret_cast<intptr_t>(window_->Handle()));
}

TEST_F(EngineJob, TwoLayersHandedOverBandByBandBurnExactlyTheDotsSent) {
    const Dots first = Pattern(45, 37, 0);
    const Dots second = Pattern(70, 33, 3);
    HandOverLayer(first, 0, 250, 40);
    HandOverLayer(second, 0, 120, 75);
    EXPECT_EQ(window_->Only({12}).size(), 0u) << "notices are posted, not sent";
    EXPECT_TRUE(window_->PumpUntil([&] { return window_->Only({12}).size() == 2; }));
    EXPECT_EQ(GetEngineParam(2), 1) << "the job is being received";

    const std::wstring job = RunAndWait();
    ASSERT_FALSE(job.empty());
    ExpectPictureEquals(ReadPng(job + L"layer-1.png"), first);
    ExpectPictureEquals(ReadPng(job + L"layer-2.png"), second);

    const std::string record = ReadText(job + L"job.json");
    EXPECT_NE(record.find("\"result\": \"finished\""), std::string::npos) << record;
    EXPECT_NE(record.find("\"speed_mm_s\": 250, \"power_percent\": 40"), std::string::npos);
    EXPECT_NE(record.find("\"speed_mm_s\": 120, \"power_percent\": 75"), std::string::npos);

    // Progress from 0 on, then the end: 3 before 5 with a positive result.
    const auto ends = window_->Only({2, 3, 5});
    ASSERT_GE(ends.size(), 3u);
    EXPECT_EQ(ends.front(), std::make_pair(2, 0));
    EXPECT_EQ(ends[ends.size() - 3], std::make_pair(2, 100));
    EXPECT_EQ(ends[ends.size() - 2], std::make_pair(3, 0));
    EXPECT_EQ(ends.back(), std::make_pair(5, 1));
    EXPECT_EQ(GetEngineParam(3), 0);
    EXPECT_EQ(GetEngineParam(20), 0);
}

TEST_F(EngineJob, HeldJobsWaitForRunAndCanBeDiscarded) {
    Item<uint8_t>(ItemHoldJobs) = 1;
    HandOverLayer(Pattern(16, 16, 1), 0, 100, 10);
    SetEngineParam(16, 0);
    HandOverLayer(Pattern(16, 16, 2), 0, 100, 10);
    SetEngineParam(16, 0);
    EXPECT_EQ(GetEngineParam(6), 2);
    EXPECT_TRUE(window_->WaitForNotice(0, StateHeld));
    EXPECT_EQ(GetEngineParam(3), 0) << "nothing runs while held";

    SetEngineParam(38, 0);
    EXPECT_EQ(GetEngineParam(6), 0);

    HandOverLayer(Pattern(16, 16, 3), 0, 100, 10);
    SetEngineParam(16, 0);
    EXPECT_EQ(GetEngineParam(6), 1);
    window_->Clear();
    const std::wstring job = RunAndWait();  // command 16 with nothing handed over runs it
    EXPECT_EQ(GetEngineParam(6), 0);
    EXPECT_FALSE(ReadText(job + L"job.json").empty());
}

TEST_F(EngineJob, PauseHoldsTheJobAndStopEndsItWithoutResult) {
    Item<double>(ItemSpeedUp) = 0.5;  // slow enough to catch it running
    Dots dots(200, 200);
    for (int32_t y = 0; y < 200; ++y)
        dots.SetDot(y, y);
    HandOverLayer(dots, 0, 10, 50);
    SetEngineParam(16, 0);
    ASSERT_TRUE(window_->PumpUntil([] { return GetEngineParam(3) != 0; }));
    EXPECT_NE(GetEngineParam(21), 0);

    SetEngineParam(17, 0);
    EXPECT_EQ(GetEngineParam(4), 1);
    EXPECT_TRUE(window_->WaitForNotice(0, StatePaused));
    SetEngineParam(17, 0);
    EXPECT_EQ(GetEngineParam(4), 0);

    SetEngineParam(18, 0);
    EXPECT_TRUE(window_->WaitForNotice(5, 0));
    EXPECT_TRUE(window_->PumpUntil([] { return GetEngineParam(2) == 0; }));
    EXPECT_EQ(GetEngineParam(3), 0);
    EXPECT_NE(ReadText(LatestJobFolder() + L"job.json").find("\"result\": \"stopped\""),
              std::string::npos);
}

TEST_F(EngineJob, RepeatRunsTheJobAsOftenAsItemSixteenSays) {
    Dots dots(40, 40);
    for (int32_t i = 0; i < 40; ++i)
        dots.SetDot(i, 20);
    HandOverLayer(dots, 1, 20, 60);
    Item<int32_t>(ItemRepeat) = 3;
    const std::string record = ReadText(RunAndWait() + L"job.json");
    EXPECT_NE(record.find("\"repeat\": 3"), std::string::npos) << record;
    EXPECT_NE(record.find("\"mode\": 1"), std::string::npos);
}

TEST_F(EngineJob, RasterBitmapIsOneLayerJob) {
    const int32_t width = 50, height = 20;
    Dots dots(width, height);
    for (int32_t x = 0; x < width; x += 3)
        dots.SetDot(x, x % height);
    // A monochrome bitmap: bit 0 is black, as in the dot image; rows top-down, 16-bit padded.
    std::vector<uint8_t> rows(((width + 15) / 16) * 2 * height, 0xFF);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (dots.IsDot(x, y))
                rows[y * ((width + 15) / 16) * 2 + x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
    HBITMAP bitmap = CreateBitmap(width, height, 1, 1, rows.data());
    ASSERT_NE(bitmap, nullptr);
    const std::wstring before = LatestJobFolder();
    SetEngineParam(37, 1);
    SetEngineParam(6, 0);
    SetEngineParam(24, reinterpret_cast<intptr_t>(bitmap));
    DeleteObject(bitmap);
    EXPECT_TRUE(window_->WaitForNotice(5, 1));
    ASSERT_TRUE(window_->PumpUntil([&] { return LatestJobFolder() != before; }));
    ExpectPictureEquals(ReadPng(LatestJobFolder() + L"layer-1.png"), dots);
}

TEST_F(EngineJob, StopWhileALayerIsHalfTakenKeepsTheBufferAndRunsNothing) {
    BandHeader header{64, 64, 1, 0};
    SetEngineParam(36, 1);
    auto* buffer = reinterpret_cast<uint8_t*>(SetEngineParam(30, reinterpret_cast<intptr_t>(&header)));
    ASSERT_NE(buffer, nullptr);
    std::memset(buffer, 0x00, DotRowBytes(64) * 32);
    SetEngineParam(18, 0);
    std::memset(buffer + DotRowBytes(64) * 32, 0x00, DotRowBytes(64) * 32);  // still ours
    SetEngineParam(25, 0);
    SetEngineParam(16, 0);
    window_->PumpUntil([] { return false; }, 300);
    EXPECT_EQ(GetEngineParam(2), 0);
    EXPECT_EQ(GetEngineParam(3), 0);
    EXPECT_EQ(window_->Only({5}).size(), 0u);
}

TEST_F(EngineJob, BadArgumentsChangeNothing) {
    EXPECT_EQ(SetEngineParam(30, 0), 0);
    BandHeader huge{1 << 30, 1 << 30, 1, 0};
    EXPECT_EQ(SetEngineParam(30, reinterpret_cast<intptr_t>(&huge)), 0);
    BandHeader negative{-5, 10, 1, 0};
    EXPECT_EQ(SetEngineParam(30, reinterpret_cast<intptr_t>(&negative)), 0);
    SetEngineParam(8, 0);
    SetEngineParam(19, 0);
    SetEngineParam(22, 0);
    SetEngineParam(24, 0);
    SetEngineParam(29, 0);
    SetEngineParam(-1, 5);
    EXPECT_EQ(GetEngineParam(-1), 0);
    EXPECT_EQ(GetEngineParam(1000), 0);
    EXPECT_EQ(GetEngineSetting(4), nullptr);
    EXPECT_EQ(GetEngineSetting(-3), nullptr);

    const int32_t repeat = Item<int32_t>(ItemRepeat);
    int32_t foreign = 7;
    WriteIntItem(&foreign, 9, 20);
    EXPECT_EQ(foreign, 7) << "only the engine's own items are written";
    WriteIntItem(nullptr, 9, 20);
    WriteIntItem(&Item<int32_t>(ItemRepeat), 0, 20);
    EXPECT_EQ(Item<int32_t>(ItemRepeat), 1) << "repeat count is at least 1";
    WriteIntItem(&Item<int32_t>(ItemRepeat), repeat, 20);
    WriteBoolItem(&Item<uint8_t>(ItemMirror), 5, 10);
    EXPECT_EQ(Item<uint8_t>(ItemMirror), 1);
    EXPECT_EQ(GetEngineParam(2), 0);
}

// Last: the program closes, the machine goes away; a new registration finds it again.
TEST_F(EngineJob, StopBecauseTheProgramClosesDisconnects) {
    SetEngineParam(18, 1);
    EXPECT_TRUE(window_->WaitForNotice(0, StateNoMachine));
    EXPECT_EQ(GetEngineParam(0), 0);
    EXPECT_EQ(Item<int32_t>(ItemConnectionCode), 0);
    SetEngineParam(1, reinterpret_cast<intptr_t>(window_->Handle()));
    EXPECT_TRUE(window_->PumpUntil([] { return GetEngineParam(0) != 0; }));
}

}  // namespace
