// The engine driven through its exports as the program drives it: a registered window, the
// virtual machine connecting, jobs handed over layer by layer and what the machine burned.
#include <gtest/gtest.h>

#include <algorithm>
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
        window_->WaitForNotice(13, 1);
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

    // The data goes to the machine first (receiving, transfer 0 to 100), then the job runs.
    const auto opening = window_->Only({0, 2, 7});
    const auto receiving = std::find(opening.begin(), opening.end(),
                                     std::make_pair(0, static_cast<int>(StateReceiving)));
    ASSERT_LT(receiving + 1, opening.end());
    EXPECT_EQ(receiving[1], std::make_pair(7, 0));
    const auto received = std::find(opening.begin(), opening.end(), std::make_pair(7, 100));
    ASSERT_LT(received + 2, opening.end());
    EXPECT_EQ(received[1], std::make_pair(0, static_cast<int>(StateRunning)));
    EXPECT_EQ(received[2], std::make_pair(2, 0));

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

TEST_F(EngineJob, EngraveFileWrittenWithTheJobLoadsBackAndRunsAgain) {
    const Dots dots = Pattern(61, 29, 4);
    const std::wstring file = DataFolder() + L"written.egv";
    SetEngineParam(36, 1);
    SetEngineParam(29, reinterpret_cast<intptr_t>(file.c_str()));
    HandOverLayer(dots, 0, 77, 12);
    RunAndWait();
    const std::string bytes = ReadText(file);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 4), "LEGV");

    window_->AnswerOpenRequest(file);
    {
        // The load-job dialog shows what the file holds; cancelled, nothing is pending.
        DialogAnswer cancel([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_FALSE(ShowLoadJobSettings(window_->Handle(), 3, nullptr));
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_EQ(LoadJobFile(window_->Handle(), 0, 2), 0);
    std::wstring shown;
    {
        DialogAnswer load([&shown](HWND dialog) {
            wchar_t line[200] = L"";
            if (SendDlgItemMessageW(dialog, 121, LB_GETCOUNT, 0, 0) == 1)
                SendDlgItemMessageW(dialog, 121, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
            shown = line;
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(ShowLoadJobSettings(window_->Handle(), 3, nullptr));
    }
    EXPECT_NE(shown.find(L"Engrave, 77 mm/s, 12.0 %"), std::wstring::npos) << shown;
    const std::wstring before = LatestJobFolder();
    window_->Clear();
    EXPECT_EQ(LoadJobFile(window_->Handle(), 0, 2), 1);
    EXPECT_EQ(Item<int32_t>(ItemRepeat), 2);
    EXPECT_TRUE(window_->WaitForNotice(5, 1));
    ASSERT_TRUE(window_->PumpUntil([&] { return LatestJobFolder() != before; }));
    ExpectPictureEquals(ReadPng(LatestJobFolder() + L"layer-1.png"), dots);
    EXPECT_EQ(LoadJobFile(window_->Handle(), 0, 1), 0) << "nothing is pending any more";
}

TEST_F(EngineJob, DamagedEngraveFileIsRefusedWithAMessageAndChangesNothing) {
    const Dots dots = Pattern(30, 30, 5);
    const std::wstring file = DataFolder() + L"cut.egv";
    SetEngineParam(36, 1);
    SetEngineParam(29, reinterpret_cast<intptr_t>(file.c_str()));
    HandOverLayer(dots, 0, 50, 50);
    RunAndWait();
    std::string bytes = ReadText(file);
    ASSERT_GT(bytes.size(), 40u);
    {
        HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                    nullptr);
        DWORD written = 0;
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size() / 2), &written, nullptr);
        CloseHandle(handle);
    }
    const int32_t repeat = Item<int32_t>(ItemRepeat);
    window_->AnswerOpenRequest(file);
    DialogAnswer closer([](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); });
    EXPECT_FALSE(ShowLoadJobSettings(window_->Handle(), 3, nullptr));
    EXPECT_TRUE(closer.Answered()) << "the user is told";
    EXPECT_EQ(LoadJobFile(window_->Handle(), 1, 9), 0);
    EXPECT_EQ(Item<int32_t>(ItemRepeat), repeat);
    EXPECT_EQ(Item<uint8_t>(ItemHoldJobs), 0);
    EXPECT_EQ(GetEngineParam(2), 0);
    window_->AnswerOpenRequest(L"");
    EXPECT_FALSE(ShowLoadJobSettings(window_->Handle(), 3, nullptr)) << "dialog cancelled";
}

TEST_F(EngineJob, HpglJobIsDrawnIntoOneLayer) {
    const std::wstring plot = DataFolder() + L"box.plt";
    {
        const std::string text = "IN;SP1;PU0,0;PD400,0,400,200,0,200,0,0;";
        HANDLE handle = CreateFileW(plot.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                    nullptr);
        DWORD written = 0;
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(handle);
    }
    int32_t size[2] = {};
    ASSERT_TRUE(HpglPixelSize(size, plot.c_str()));
    EXPECT_EQ(size[0], 400);
    EXPECT_EQ(size[1], 200);
    double mm[2];
    PixelSizeToMm(mm, size[0], size[1], TRUE);
    EXPECT_DOUBLE_EQ(mm[0], 10);

    // 10 mm x 5 mm at one step per dot: 394 x 197 dots, the frame on the edges.
    HpglJobRecord record{plot.c_str(), size[0], size[1], 0, mm[0], mm[1], 0, 0};
    const std::wstring before = LatestJobFolder();
    SetEngineParam(37, 1);
    SetEngineParam(6, 1);
    SetEngineParam(26, reinterpret_cast<intptr_t>(&record));
    EXPECT_TRUE(window_->WaitForNotice(5, 1));
    ASSERT_TRUE(window_->PumpUntil([&] { return LatestJobFolder() != before; }));
    const Picture burned = ReadPng(LatestJobFolder() + L"layer-1.png");
    ASSERT_EQ(burned.width, 394);
    ASSERT_EQ(burned.height, 197);
    EXPECT_TRUE(burned.IsDot(0, 0));
    EXPECT_TRUE(burned.IsDot(393, 196));
    EXPECT_TRUE(burned.IsDot(200, 0));
    EXPECT_FALSE(burned.IsDot(200, 100));

    HBITMAP preview = RenderHpglPreview(plot.c_str(), size, 100, 50);
    ASSERT_NE(preview, nullptr);
    BITMAP description;
    GetObjectW(preview, sizeof description, &description);
    EXPECT_EQ(description.bmWidth, 100);
    EXPECT_EQ(description.bmHeight, 50);
    DeleteObject(preview);
    EXPECT_EQ(RenderHpglPreview(L"Z:\\no\\such.plt", size, 100, 50), nullptr);
    EXPECT_FALSE(HpglPixelSize(size, nullptr));
}

TEST_F(EngineJob, PreviewIsTurnedAndMirroredByTheItems) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP source = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(source, nullptr);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int i = 0; i < 8; ++i)
        pixels[i] = 0xFFFFFF;
    pixels[0] = 0x000000;  // top left black
    EXPECT_EQ(OrientPreviewBitmap(source), source) << "upright and not mirrored: the same";
    Item<int32_t>(ItemOrientation) = 1;
    EXPECT_EQ(PreviewRotation(), 1);
    HBITMAP turned = OrientPreviewBitmap(source);
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(turned, source);
    BITMAP description;
    GetObjectW(turned, sizeof description, &description);
    EXPECT_EQ(description.bmWidth, 2);
    EXPECT_EQ(std::abs(description.bmHeight), 4);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, turned);
    EXPECT_EQ(GetPixel(dc, 1, 0) & 0xFFFFFF, 0u) << "a quarter clockwise: top right";
    EXPECT_EQ(GetPixel(dc, 0, 0) & 0xFFFFFF, 0xFFFFFFu);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(turned);
    DeleteObject(source);
    Item<int32_t>(ItemOrientation) = 0;
    EXPECT_EQ(OrientPreviewBitmap(nullptr), nullptr);
}

TEST_F(EngineJob, MachineSettingsDialogChangesItemsOnlyWhenAccepted) {
    const double width = Item<double>(ItemBedSize);
    {
        DialogAnswer cancel([](HWND dialog) {
            SetDlgItemTextW(dialog, 101, L"123");
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(ShowMachineSettings(window_->Handle(), 9, L"Test", L"Machine", nullptr));
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_EQ(Item<double>(ItemBedSize), width);
    EXPECT_EQ(GetEngineParam(5), 0);
    {
        DialogAnswer accept([](HWND dialog) {
            SetDlgItemTextW(dialog, 101, L"420");
            SetDlgItemTextW(dialog, 103, L"not a number");
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(ShowMachineSettings(window_->Handle(), 9, L"Test", L"Machine", nullptr));
        EXPECT_TRUE(accept.Answered());
    }
    EXPECT_EQ(Item<double>(ItemBedSize), 420);
    EXPECT_EQ(Item<double>(ItemMachineStep), 25400) << "a field that is not a number is kept";
    EXPECT_EQ(GetEngineParam(5), 1);
    Item<double>(ItemBedSize) = width;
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
