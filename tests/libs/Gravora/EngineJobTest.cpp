// The engine driven through its exports as the program drives it: a registered window, the
// virtual machine connecting, jobs handed over layer by layer and what the machine burned.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/Gravora.h"

using namespace lumacarve;
using namespace enginetest;

namespace {

// Gives typed access to an engine setting by item number; assigning through the reference changes
// the value the engine reads. Unknown items (4, -3) give a null pointer, so only valid items may
// be used here.
template <typename T>
T& Item(int item) {
    return *static_cast<T*>(GetEngineSetting(item));
}

class EngineJob : public testing::Test {
protected:
    // Runs once for the whole suite: it registers one notice window through parameter 1, waits for
    // notice (13, 1), which closes the connection sequence, and keeps the notices seen so far.
    // Every test shares this connection and inherits whatever engine state the tests before it
    // leave behind.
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
    // Resets every item a test may change, giving a fast and plain job: speed-up of a million, no
    // holding, one repeat, upright and unmirrored, scan mode 0. Parameter 38 discards held jobs,
    // and the pump waits for parameter 2 to read 0 before the notices are cleared, so each test
    // starts idle with an empty notice list.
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
        // The latest folder is remembered first so the wait ends only once the engine has written
        // a new job folder, not an older one.
        const std::wstring before = LatestJobFolder();
        SetEngineParam(16, 0);
        EXPECT_TRUE(window_->WaitForNotice(5, 1));
        EXPECT_TRUE(window_->PumpUntil([&] { return LatestJobFolder() != before; }));
        // Also waits until parameter 2 reads 0, so the next step does not find the engine still
        // busy.
        window_->PumpUntil([] { return GetEngineParam(2) == 0; });
        return LatestJobFolder();
    }

    // Shared by all tests. connection_ keeps the notices recorded while connecting, which each
    // SetUp's Clear would otherwise erase.
    static NoticeWindow* window_;
    static std::vector<std::pair<int, int>> connection_;
};

NoticeWindow* EngineJob::window_ = nullptr;
std::vector<std::pair<int, int>> EngineJob::connection_;

// Builds a fixed dot picture: dots where 7x + 13y + seed is divisible by 5, plus a filled block
// for x from 11 to 19 and y from 6 to 29. For example, (0, 0) is a dot with seed 0 but not with
// seed 3.
Dots Pattern(int32_t width, int32_t height, int32_t seed) {
    Dots dots(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if ((x * 7 + y * 13 + seed) % 5 == 0 || (x > 10 && x < 20 && y > 5 && y < 30))
                dots.SetDot(x, y);
    return dots;
}

// Counts every differing pixel instead of stopping at the first, so one failure shows how far off
// the picture is; the sizes are asserted first so the loop cannot index outside either picture.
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
    // Holds only because these notices were recorded at suite setup, before any SetUp cleared the
    // list.
    EXPECT_EQ(connection_, expected);
    // Parameter 5 reads 0 here; it reads 1 only after the machine-settings dialog has been
    // accepted.
    EXPECT_EQ(GetEngineParam(5), 0);
    EXPECT_EQ(Item<int32_t>(ItemConnectionCode), 1);

    // A new window of the program is told the connection again.
    NoticeWindow second;
    // Registering a second window makes the engine repeat the connection to it without the looking
    // state, which is why the expected list drops its first entry.
    SetEngineParam(1, reinterpret_cast<intptr_t>(second.Handle()));
    EXPECT_TRUE(second.WaitForNotice(13, 1));
    const std::vector<std::pair<int, int>> again(expected.begin() + 1, expected.end());
    EXPECT_EQ(second.Only({0, 1, 13}), again);
    // Registration goes back to the shared window so that later tests receive the notices.
    SetEngineParam(1, reinterpret_cast<intptr_t>(window_->Handle()));
}

TEST_F(EngineJob, TwoLayersHandedOverBandByBandBurnExactlyTheDotsSent) {
    const Dots first = Pattern(45, 37, 0);
    const Dots second = Pattern(70, 33, 3);
    HandOverLayer(first, 0, 250, 40);
    HandOverLayer(second, 0, 120, 75);
    EXPECT_EQ(window_->Only({12}).size(), 0u) << "notices are posted, not sent";
    // Notices arrive only while messages are pumped; there is one notice 12 for each layer handed
    // over.
    EXPECT_TRUE(window_->PumpUntil([&] { return window_->Only({12}).size() == 2; }));
    EXPECT_EQ(GetEngineParam(2), 1) << "the job is being received";

    const std::wstring job = RunAndWait();
    ASSERT_FALSE(job.empty());
    // The engine writes each layer as layer-N.png in the job folder, numbered from 1 in hand-over
    // order.
    ExpectPictureEquals(ReadPng(job + L"layer-1.png"), first);
    ExpectPictureEquals(ReadPng(job + L"layer-2.png"), second);

    const std::string record = ReadText(job + L"job.json");
    // The record is searched as text, so the exact spacing of its keys matters; speed and power
    // are matched together as one string.
    EXPECT_NE(record.find("\"result\": \"finished\""), std::string::npos) << record;
    EXPECT_NE(record.find("\"speed_mm_s\": 250, \"power_percent\": 40"), std::string::npos);
    EXPECT_NE(record.find("\"speed_mm_s\": 120, \"power_percent\": 75"), std::string::npos);

    // The data goes to the machine first (receiving, transfer 0 to 100), then the job runs.
    const auto opening = window_->Only({0, 2, 7});
    const auto receiving = std::find(opening.begin(), opening.end(),
                                     std::make_pair(0, static_cast<int>(StateReceiving)));
    // receiving[1] is the notice right after the receiving state, and this assert ensures that
    // notice exists.
    ASSERT_LT(receiving + 1, opening.end());
    EXPECT_EQ(receiving[1], std::make_pair(7, 0));
    // After the transfer reaches 100, the next two notices must be the running state and then
    // progress 0.
    const auto received = std::find(opening.begin(), opening.end(), std::make_pair(7, 100));
    ASSERT_LT(received + 2, opening.end());
    EXPECT_EQ(received[1], std::make_pair(0, static_cast<int>(StateRunning)));
    EXPECT_EQ(received[2], std::make_pair(2, 0));

    // Progress from 0 on, then the end: 3 before 5 with a positive result.
    const auto ends = window_->Only({2, 3, 5});
    // At least three notices are needed for the three checks against the end of the list.
    ASSERT_GE(ends.size(), 3u);
    EXPECT_EQ(ends.front(), std::make_pair(2, 0));
    EXPECT_EQ(ends[ends.size() - 3], std::make_pair(2, 100));
    EXPECT_EQ(ends[ends.size() - 2], std::make_pair(3, 0));
    EXPECT_EQ(ends.back(), std::make_pair(5, 1));
    // Parameters 3 and 20 read 0 again once the job has ended.
    EXPECT_EQ(GetEngineParam(3), 0);
    EXPECT_EQ(GetEngineParam(20), 0);
}

TEST_F(EngineJob, HeldJobsWaitForRunAndCanBeDiscarded) {
    Item<uint8_t>(ItemHoldJobs) = 1;
    HandOverLayer(Pattern(16, 16, 1), 0, 100, 10);
    // While holding is on, each run request queues the handed-over job instead of starting it;
    // parameter 6 reads the number of held jobs.
    SetEngineParam(16, 0);
    HandOverLayer(Pattern(16, 16, 2), 0, 100, 10);
    SetEngineParam(16, 0);
    EXPECT_EQ(GetEngineParam(6), 2);
    EXPECT_TRUE(window_->WaitForNotice(0, StateHeld));
    EXPECT_EQ(GetEngineParam(3), 0) << "nothing runs while held";

    // Parameter 38 discards every held job.
    SetEngineParam(38, 0);
    EXPECT_EQ(GetEngineParam(6), 0);

    HandOverLayer(Pattern(16, 16, 3), 0, 100, 10);
    SetEngineParam(16, 0);
    EXPECT_EQ(GetEngineParam(6), 1);
    // Notices are cleared so that RunAndWait's wait for (5, 1) cannot be met by an older notice.
    window_->Clear();
    const std::wstring job = RunAndWait();  // command 16 with nothing handed over runs it
    EXPECT_EQ(GetEngineParam(6), 0);
    EXPECT_FALSE(ReadText(job + L"job.json").empty());
}

TEST_F(EngineJob, PauseHoldsTheJobAndStopEndsItWithoutResult) {
    Item<double>(ItemSpeedUp) = 0.5;  // slow enough to catch it running
    // A 200x200 diagonal at 10 mm/s, together with the low speed-up, keeps the job running long
    // enough to be caught.
    Dots dots(200, 200);
    for (int32_t y = 0; y < 200; ++y)
        dots.SetDot(y, y);
    HandOverLayer(dots, 0, 10, 50);
    SetEngineParam(16, 0);
    // Parameter 3 turning non-zero marks the job as running.
    ASSERT_TRUE(window_->PumpUntil([] { return GetEngineParam(3) != 0; }));
    EXPECT_NE(GetEngineParam(21), 0);

    // Parameter 17 toggles pause: the first call sets parameter 4 to 1 and posts the paused state,
    // and the second call sets it back to 0.
    SetEngineParam(17, 0);
    EXPECT_EQ(GetEngineParam(4), 1);
    EXPECT_TRUE(window_->WaitForNotice(0, StatePaused));
    SetEngineParam(17, 0);
    EXPECT_EQ(GetEngineParam(4), 0);

    // Parameter 18 stops the job: the end notice carries 0, and the record says stopped instead of
    // finished.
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
    // The second argument, 1, is the layer's mode, which job.json records as "mode": 1.
    HandOverLayer(dots, 1, 20, 60);
    // Repeat is set after the hand-over and still shows in the record, so it is read when the job
    // runs.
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
    // Clears bit x % 8, counted from the high bit, in byte x / 8 of row y. Each row is ((50 + 15)
    // / 16) * 2 = 8 bytes, so dot (3, 3) clears 0x10 in byte 24.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (dots.IsDot(x, y))
                rows[y * ((width + 15) / 16) * 2 + x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
    HBITMAP bitmap = CreateBitmap(width, height, 1, 1, rows.data());
    ASSERT_NE(bitmap, nullptr);
    const std::wstring before = LatestJobFolder();
    // Parameters 37 and 6 are set before the bitmap goes to parameter 24. The bitmap is deleted
    // right after that call, so the engine must take what it needs during the call.
    SetEngineParam(37, 1);
    SetEngineParam(6, 0);
    SetEngineParam(24, reinterpret_cast<intptr_t>(bitmap));
    DeleteObject(bitmap);
    EXPECT_TRUE(window_->WaitForNotice(5, 1));
    ASSERT_TRUE(window_->PumpUntil([&] { return LatestJobFolder() != before; }));
    ExpectPictureEquals(ReadPng(LatestJobFolder() + L"layer-1.png"), dots);
}

TEST_F(EngineJob, StopWhileALayerIsHalfTakenKeepsTheBufferAndRunsNothing) {
    // A 64x64 band header; parameter 30 answers with a buffer for the band's dots, and only its
    // first 32 rows are filled before the stop.
    BandHeader header{64, 64, 1, 0};
    SetEngineParam(36, 1);
    auto* buffer = reinterpret_cast<uint8_t*>(SetEngineParam(30, reinterpret_cast<intptr_t>(&header)));
    ASSERT_NE(buffer, nullptr);
    std::memset(buffer, 0x00, DotRowBytes(64) * 32);
    SetEngineParam(18, 0);
    std::memset(buffer + DotRowBytes(64) * 32, 0x00, DotRowBytes(64) * 32);  // still ours
    SetEngineParam(25, 0);
    SetEngineParam(16, 0);
    // Parameter 25 and a run request after the stop start nothing: 300 ms of pumping bring no end
    // notice and leave parameters 2 and 3 at 0.
    window_->PumpUntil([] { return false; }, 300);
    EXPECT_EQ(GetEngineParam(2), 0);
    EXPECT_EQ(GetEngineParam(3), 0);
    EXPECT_EQ(window_->Only({5}).size(), 0u);
}

TEST_F(EngineJob, BadArgumentsChangeNothing) {
    // Parameter 30 answers 0 instead of a buffer for a null header and for headers whose size is
    // too large or negative.
    EXPECT_EQ(SetEngineParam(30, 0), 0);
    BandHeader huge{1 << 30, 1 << 30, 1, 0};
    EXPECT_EQ(SetEngineParam(30, reinterpret_cast<intptr_t>(&huge)), 0);
    BandHeader negative{-5, 10, 1, 0};
    EXPECT_EQ(SetEngineParam(30, reinterpret_cast<intptr_t>(&negative)), 0);
    BandHeader widest{0x7FFFFFFF, 1, 1, 0};
    EXPECT_EQ(SetEngineParam(30, reinterpret_cast<intptr_t>(&widest)), 0);
    // Null arguments to these commands must return without changing state, which the final check
    // of parameter 2 confirms.
    SetEngineParam(8, 0);
    SetEngineParam(19, 0);
    SetEngineParam(22, 0);
    SetEngineParam(24, 0);
    SetEngineParam(29, 0);
    // Parameter numbers out of range are ignored on write and read back as 0; unknown setting
    // items give null.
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
    // A repeat of 0 is raised to 1, and the original value is written back afterwards so later
    // tests are not affected.
    WriteIntItem(&Item<int32_t>(ItemRepeat), 0, 20);
    EXPECT_EQ(Item<int32_t>(ItemRepeat), 1) << "repeat count is at least 1";
    WriteIntItem(&Item<int32_t>(ItemRepeat), repeat, 20);
    // Any non-zero value is stored as 1.
    WriteBoolItem(&Item<uint8_t>(ItemMirror), 5, 10);
    EXPECT_EQ(Item<uint8_t>(ItemMirror), 1);
    EXPECT_EQ(GetEngineParam(2), 0);
}

TEST_F(EngineJob, EngraveFileWrittenWithTheJobLoadsBackAndRunsAgain) {
    const Dots dots = Pattern(61, 29, 4);
    const std::wstring file = DataFolder() + L"written.egv";
    // Parameter 29 names the engrave file to be written with the next job, after parameter 36 has
    // been set to 1.
    SetEngineParam(36, 1);
    SetEngineParam(29, reinterpret_cast<intptr_t>(file.c_str()));
    HandOverLayer(dots, 0, 77, 12);
    RunAndWait();
    const std::string bytes = ReadText(file);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 4), "LEGV");

    // The engine's next file-open request will be answered with this file, which the load dialogs
    // below rely on.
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
        // Reads the dialog's list (control 121) only when it holds exactly one line, then accepts
        // the dialog.
        DialogAnswer load([&shown](HWND dialog) {
            wchar_t line[200] = L"";
            if (SendDlgItemMessageW(dialog, 121, LB_GETCOUNT, 0, 0) == 1)
                SendDlgItemMessageW(dialog, 121, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
            shown = line;
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(ShowLoadJobSettings(window_->Handle(), 3, nullptr));
    }
    // The line shows the mode, speed and power as they were handed over, with power given to one
    // decimal.
    EXPECT_NE(shown.find(L"Engrave, 77 mm/s, 12.0 %"), std::wstring::npos) << shown;
    const std::wstring before = LatestJobFolder();
    window_->Clear();
    // Loading the accepted file starts the job and sets the repeat item to the last argument, 2.
    EXPECT_EQ(LoadJobFile(window_->Handle(), 0, 2), 1);
    EXPECT_EQ(Item<int32_t>(ItemRepeat), 2);
    EXPECT_TRUE(window_->WaitForNotice(5, 1));
    ASSERT_TRUE(window_->PumpUntil([&] { return LatestJobFolder() != before; }));
    ExpectPictureEquals(ReadPng(LatestJobFolder() + L"layer-1.png"), dots);
    EXPECT_EQ(LoadJobFile(window_->Handle(), 0, 1), 0) << "nothing is pending any more";
}

TEST_F(EngineJob, EngraveFileThatCannotBeWrittenIsToldAndTheJobStillRuns) {
    const std::wstring file = DataFolder() + L"no-such-folder\\job.egv";
    SetEngineParam(36, 1);
    SetEngineParam(29, reinterpret_cast<intptr_t>(file.c_str()));
    HandOverLayer(Pattern(20, 10, 1), 0, 50, 50);
    const std::wstring job = RunAndWait();
    // Notice 11 with 0 reports that the file could not be written; the job still finishes and no
    // folder is created.
    EXPECT_TRUE(window_->WaitForNotice(11, 0));
    EXPECT_NE(ReadText(job + L"job.json").find("\"result\": \"finished\""), std::string::npos);
    EXPECT_EQ(GetFileAttributesW((DataFolder() + L"no-such-folder").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(EngineJob, CallsFromSeveralThreadsAtOnceLeaveAJobIntact) {
    // While the job thread hands a job over, other threads use the colour table, the status,
    // the items and the previews, as the main and preview threads do.
    std::atomic<bool> done{false};
    std::vector<std::thread> others;
    for (int t = 0; t < 3; ++t)
        others.emplace_back([t, &done] {
            // Each thread makes at least 400 passes and keeps going until the job is done, so its
            // calls overlap the whole hand-over.
            for (int i = 0; i < 400 || !done; ++i) {
                LayerEntry layer{};
                // The 0x010000 step keeps each thread's colours apart, and value encodes the
                // thread, so a lookup can tell whose entry it found; i % 200 gives each thread 200
                // colours.
                layer.color = 0x010000u * t + static_cast<uint32_t>(i % 200);
                layer.mode = t % 2;
                layer.tenths = i % 1000;
                layer.value = t * 1000 + i % 200;
                StoreLayerParams(&layer);
                LayerEntry found{};
                found.color = layer.color;
                LookupLayerColor(&found);
                GetEngineParam(i % 22);
                PreviewRotation();
                wchar_t text[262];
                BoardDescription(i % 4, text);
                int32_t pixels[2];
                MmToPixelSize(pixels, 10, 20);
                WriteIntItem(&Item<int32_t>(ItemScanMode), 0, 47);
            }
        });
    const Dots first = Pattern(33, 21, 1);
    const Dots second = Pattern(18, 40, 6);
    HandOverLayer(first, 0, 100, 10);
    HandOverLayer(second, 1, 20, 60);
    const std::wstring job = RunAndWait();
    // done is set only after the job has ended, and every thread is joined before any result is
    // checked.
    done = true;
    for (std::thread& other : others)
        other.join();
    ExpectPictureEquals(ReadPng(job + L"layer-1.png"), first);
    // For the mode-1 layer only the width is compared.
    const Picture cut = ReadPng(job + L"layer-2.png");
    EXPECT_EQ(cut.width, second.width);
    // Colour 199 of each thread must still map to that thread's own value, for example 1199 for
    // thread 1.
    for (int t = 0; t < 3; ++t) {
        LayerEntry found{};
        found.color = 0x010000u * t + 199;
        ASSERT_TRUE(LookupLayerColor(&found)) << t;
        EXPECT_EQ(found.value, t * 1000 + 199);
    }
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
        // Rewrites the file with only its first half.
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
    // Loading the damaged file returns 0 and leaves the repeat, hold and busy states as they were.
    EXPECT_EQ(LoadJobFile(window_->Handle(), 1, 9), 0);
    EXPECT_EQ(Item<int32_t>(ItemRepeat), repeat);
    EXPECT_EQ(Item<uint8_t>(ItemHoldJobs), 0);
    EXPECT_EQ(GetEngineParam(2), 0);
    // An empty answer to the open request makes the dialog end as cancelled.
    window_->AnswerOpenRequest(L"");
    EXPECT_FALSE(ShowLoadJobSettings(window_->Handle(), 3, nullptr)) << "dialog cancelled";
}

TEST_F(EngineJob, HpglJobIsDrawnIntoOneLayer) {
    const std::wstring plot = DataFolder() + L"box.plt";
    {
        // A 400x200 rectangle in plotter units: the pen goes down at (0, 0) and travels around the
        // four corners.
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
    // With TRUE the size is taken in plotter units: 400 units at 40 per millimetre give 10 mm.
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
    // The corners and the top edge are burned, while the inside point (200, 100) stays empty.
    EXPECT_TRUE(burned.IsDot(0, 0));
    EXPECT_TRUE(burned.IsDot(393, 196));
    EXPECT_TRUE(burned.IsDot(200, 0));
    EXPECT_FALSE(burned.IsDot(200, 100));

    // The preview is drawn at the size asked, 100x50, not at the plot's size.
    HBITMAP preview = RenderHpglPreview(plot.c_str(), size, 100, 50);
    ASSERT_NE(preview, nullptr);
    BITMAP description;
    GetObjectW(preview, sizeof description, &description);
    EXPECT_EQ(description.bmWidth, 100);
    EXPECT_EQ(description.bmHeight, 50);
    DeleteObject(preview);
    // A missing file and a null path give null and false.
    EXPECT_EQ(RenderHpglPreview(L"Z:\\no\\such.plt", size, 100, 50), nullptr);
    EXPECT_FALSE(HpglPixelSize(size, nullptr));
}

// A 32-bit top-down picture of the dots: black where a dot is, white elsewhere.
HBITMAP PictureOf(const Dots& dots) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = dots.width;
    // A negative height makes the DIB top-down, so the first row in bits is the top row.
    info.bmiHeader.biHeight = -dots.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture)
        for (int32_t y = 0; y < dots.height; ++y)
            for (int32_t x = 0; x < dots.width; ++x)
                static_cast<uint32_t*>(bits)[y * dots.width + x] =
                    dots.IsDot(x, y) ? 0x000000 : 0xFFFFFF;
    return picture;
}

// The bitmap's pixels as dots (dark), top row first.
Picture DotsOf(HBITMAP bitmap) {
    Picture picture;
    BITMAP description;
    // A handle that is not a bitmap gives the picture back as it was constructed.
    if (GetObjectW(bitmap, sizeof description, &description) != sizeof description)
        return picture;
    picture.width = description.bmWidth;
    // The height is negative for a top-down bitmap; its absolute value is the row count.
    picture.height = std::abs(description.bmHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            picture.dark.push_back((GetPixel(dc, x, y) & 0xFF) < 128);
    // The previous object is selected back before the DC is deleted, so the caller can still
    // delete the bitmap.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return picture;
}

TEST_F(EngineJob, SamplePlotsHaveTheirSizeAndAPreviewThroughTheEngine) {
    struct Case {
        const wchar_t* file;
        int32_t width, height;  // plotter units
    } const cases[] = {
        {L"star-and-frame.plt", 4000, 3000},
        {L"scaled-shapes.hpgl", 3400, 4200},
        {L"grid-with-labels.plt", 3960, 4560},
    };
    for (const Case& c : cases) {
        const std::wstring path = std::wstring(LUMACARVE_SAMPLES) + L"/hpgl/" + c.file;
        int32_t size[2] = {};
        ASSERT_TRUE(HpglPixelSize(size, path.c_str()));
        // Sizes may be off by up to 2 plotter units.
        EXPECT_NEAR(size[0], c.width, 2);
        EXPECT_NEAR(size[1], c.height, 2);
        double mm[2];
        PixelSizeToMm(mm, size[0], size[1], TRUE);
        EXPECT_NEAR(mm[0], c.width / 40.0, 0.05) << "40 plotter units a millimetre";
        // The preview keeps the plot's proportions at 200 pixels wide; for the star this gives 200
        // * 3000 / 4000 = 150 pixels high.
        HBITMAP preview = RenderHpglPreview(path.c_str(), size, 200, 200 * size[1] / size[0]);
        ASSERT_NE(preview, nullptr);
        const Picture picture = DotsOf(preview);
        DeleteObject(preview);
        // A usable preview has more than 200 dark pixels but is less than half dark.
        EXPECT_GT(std::count(picture.dark.begin(), picture.dark.end(), true), 200);
        EXPECT_LT(std::count(picture.dark.begin(), picture.dark.end(), true),
                  static_cast<long>(picture.dark.size() / 2));
    }
}

TEST_F(EngineJob, FilledPolygonWithAHoleIsPreviewedWithTheHole) {
    const std::wstring path = DataFolder() + L"frame.plt";
    {
        // An outer square from 0 to 100 and an inner square from 25 to 75 are recorded as one
        // polygon and then filled.
        const std::string text =
            "IN;SP1;PA0,0;PM0;PD100,0,100,100,0,100,0,0;PM1;PU25,25;PD75,25,75,75,25,75;PM2;FP;";
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                  nullptr);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
    int32_t size[2] = {};
    ASSERT_TRUE(HpglPixelSize(size, path.c_str()));
    // 101x101 pixels for a 100-unit plot, so pixel (50, 50) is the centre of the hole and (10, 50)
    // lies in the frame.
    HBITMAP preview = RenderHpglPreview(path.c_str(), size, 101, 101);
    ASSERT_NE(preview, nullptr);
    const Picture picture = DotsOf(preview);
    DeleteObject(preview);
    ASSERT_EQ(picture.width, 101);
    EXPECT_TRUE(picture.IsDot(10, 50)) << "the frame is filled";
    EXPECT_TRUE(picture.IsDot(90, 90));
    EXPECT_FALSE(picture.IsDot(50, 50)) << "the hole stays open";
}

TEST_F(EngineJob, PreviewIsTurnedAndMirroredByTheItems) {
    Dots corner(4, 2);
    corner.SetDot(0, 0);  // top left
    HBITMAP source = PictureOf(corner);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(OrientPreviewBitmap(source), source) << "upright and not mirrored: the same";

    // Each case gives the turned size and where the top-left dot of the 4x2 picture lands; for
    // example, orientation 1 without mirroring gives a 2x4 picture with the dot at (1, 0), and
    // orientation 2 puts it at (0, 3).
    struct Case {
        int32_t orientation;
        uint8_t mirror;
        int32_t width, height;  // of the turned picture
        int32_t x, y;           // where the top left dot lands
    } const cases[] = {
        {0, 1, 4, 2, 3, 0}, {1, 0, 2, 4, 1, 0}, {2, 0, 2, 4, 0, 3},
        {3, 0, 4, 2, 3, 1}, {1, 1, 2, 4, 1, 3}, {3, 1, 4, 2, 0, 1},
    };
    for (const Case& c : cases) {
        Item<int32_t>(ItemOrientation) = c.orientation;
        Item<uint8_t>(ItemMirror) = c.mirror;
        // PreviewRotation reads back the orientation item as it was set.
        EXPECT_EQ(PreviewRotation(), c.orientation);
        HBITMAP turned = OrientPreviewBitmap(source);
        ASSERT_NE(turned, nullptr);
        // Any turn or mirror yields a new bitmap that the caller must delete; only the upright,
        // unmirrored case returns the source itself.
        ASSERT_NE(turned, source);
        const Picture picture = DotsOf(turned);
        DeleteObject(turned);
        const std::string name =
            "orientation " + std::to_string(c.orientation) + " mirror " + std::to_string(c.mirror);
        ASSERT_EQ(picture.width, c.width) << name;
        ASSERT_EQ(picture.height, c.height) << name;
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                EXPECT_EQ(picture.IsDot(x, y), x == c.x && y == c.y) << name << " at " << x << ","
                                                                     << y;
    }
    DeleteObject(source);
    EXPECT_EQ(OrientPreviewBitmap(nullptr), nullptr);
}

TEST_F(EngineJob, PreviewShowsTheJobAsTheMachineBurnsIt) {
    // With orientation 1 and mirroring, the 23x14 pattern is burned as 14x23, and the preview made
    // from the same dots must match it pixel for pixel.
    Item<int32_t>(ItemOrientation) = 1;
    Item<uint8_t>(ItemMirror) = 1;
    const Dots dots = Pattern(23, 14, 2);
    HandOverLayer(dots, 0, 100, 20);
    const std::wstring job = RunAndWait();
    HBITMAP picture = PictureOf(dots);
    HBITMAP turned = OrientPreviewBitmap(picture);
    const Picture preview = DotsOf(turned);
    DeleteObject(turned);
    DeleteObject(picture);
    const Picture burned = ReadPng(job + L"layer-1.png");
    ASSERT_EQ(burned.width, 14);
    ASSERT_EQ(burned.height, 23);
    ASSERT_EQ(preview.width, burned.width);
    ASSERT_EQ(preview.height, burned.height);
    EXPECT_EQ(preview.dark, burned.dark);
}

TEST_F(EngineJob, MetafilePreviewIsDrawnOnWhiteAtTheSizeAsked) {
    const std::wstring path = DataFolder() + L"half-red.emf";
    HDC recorder = CreateEnhMetaFileW(nullptr, path.c_str(), nullptr, nullptr);
    ASSERT_NE(recorder, nullptr);
    Rectangle(recorder, 0, 0, 100, 100);  // the frame: a black outline
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT left{10, 10, 50, 90};
    FillRect(recorder, &left, red);
    DeleteObject(red);
    DeleteEnhMetaFile(CloseEnhMetaFile(recorder));

    // Scaled to 80x40, pixel (20, 20) lies inside the red fill and (60, 20) lies beyond it on the
    // white ground.
    HBITMAP preview = RenderPreviewBitmap(path.c_str(), 80, 40);
    ASSERT_NE(preview, nullptr);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(preview, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 80);
    EXPECT_EQ(section.dsBm.bmHeight, 40);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 24);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, preview);
    EXPECT_EQ(GetPixel(dc, 20, 20) & 0xFFFFFF, static_cast<COLORREF>(RGB(255, 0, 0)));
    EXPECT_EQ(GetPixel(dc, 60, 20) & 0xFFFFFF, static_cast<COLORREF>(RGB(255, 255, 255)));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(preview);

    // A zero width or a missing file gives null.
    EXPECT_EQ(RenderPreviewBitmap(path.c_str(), 0, 40), nullptr);
    EXPECT_EQ(RenderPreviewBitmap((DataFolder() + L"none.emf").c_str(), 80, 40), nullptr);
}

TEST_F(EngineJob, NullPointersAndBadPlotsAreRefusedQuietly) {
    // Each call with a null pointer must return without crashing, and those that have a result
    // report failure.
    ScaleFactorsForMm(nullptr, nullptr);
    ScaleFactorsForPixels(nullptr, nullptr);
    PixelSizeToMm(nullptr, 10, 10, FALSE);
    MmToPixelSize(nullptr, 10, 10);
    JobOriginFor(nullptr, 1, 1, 0);
    ReadCoordinateSystem(nullptr);
    AddLayerColor(nullptr);
    StoreLayerParams(nullptr);
    WriteBoolItem(nullptr, TRUE, 10);
    SetEngineParam(26, 0);
    EXPECT_FALSE(LookupLayerColor(nullptr));
    EXPECT_EQ(BoardDescription(2, nullptr), nullptr);
    EXPECT_EQ(RenderHpglPreview(nullptr, nullptr, 100, 50), nullptr);
    EXPECT_EQ(RenderPreviewBitmap(nullptr, 100, 50), nullptr);
    EXPECT_FALSE(ShowLoadJobSettings(nullptr, 3, nullptr));
    EXPECT_EQ(LoadJobFile(nullptr, 0, 1), 0);
    // size is reused by every case of the loop below.
    int32_t size[2] = {7, 7};
    EXPECT_FALSE(HpglPixelSize(nullptr, L"x.plt"));

    auto write = [](const std::wstring& path, const std::string& bytes) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                  nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    };
    // 50,000 bytes of fixed filler; whether they yield a size is left open by the case table.
    std::string garbage;
    for (int i = 0; i < 50000; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + i / 13) % 256));
    struct Case {
        const char* name;
        std::string bytes;
        int hasSize;  // -1: either
    } const cases[] = {
        {"empty", "", 0},
        {"nothing drawn", "IN;SP1;PU100,100;", 0},
        {"garbage", garbage, -1},
        {"far apart", "IN;SP1;PA-50000000,0;PD50000000,90000000;", 1},
    };
    for (const Case& c : cases) {
        const std::wstring path = DataFolder() + L"bad.plt";
        write(path, c.bytes);
        // Sizes are checked only for the cases that have a definite expectation.
        const int hasSize = HpglPixelSize(size, path.c_str()) != 0;
        if (c.hasSize >= 0) {
            EXPECT_EQ(hasSize, c.hasSize) << c.name;
        }
        HBITMAP preview = RenderHpglPreview(path.c_str(), size, 100, 50);
        // Every case, even the empty file and the filler, must still give a preview and must still
        // produce a new job folder.
        EXPECT_NE(preview, nullptr) << c.name << ": a plot without lines is a white preview";
        DeleteObject(preview);
        const std::wstring before = LatestJobFolder();
        HpglJobRecord record{path.c_str(), 100, 50, 0, 5, 2.5, 0, 0};
        SetEngineParam(37, 1);
        SetEngineParam(6, 1);
        SetEngineParam(26, reinterpret_cast<intptr_t>(&record));
        EXPECT_TRUE(window_->PumpUntil([&] { return LatestJobFolder() != before; })) << c.name;
        // Waits for the engine to go idle before the next case rewrites bad.plt.
        window_->PumpUntil([] { return GetEngineParam(2) == 0; });
    }
    EXPECT_EQ(GetEngineParam(2), 0);
}

TEST_F(EngineJob, MachineMovesReportTheirStatesAndTheHeadPosition) {
    // The state after each move is the idle one, whichever it is.
    auto idleAfter = [](const std::vector<std::pair<int, int>>& notices, int state) {
        const auto moving = std::find(notices.begin(), notices.end(), std::make_pair(0, state));
        return moving != notices.end() && moving + 1 != notices.end() &&
               (moving[1] == std::make_pair(0, static_cast<int>(StateVirtualMachine)) ||
                moving[1] == std::make_pair(0, static_cast<int>(StateSettingsNeeded)));
    };
    // JobMayStart is true while the machine is connected; without a machine it shows a message and
    // returns false.
    EXPECT_TRUE(JobMayStart(window_->Handle()));
    SetEngineParam(35, 0);  // motors released: the head's place is unknown
    ASSERT_TRUE(window_->WaitForNotice(0, StateMotorsReleased));
    // Parameter 8 reads 0 while the head's place is unknown and non-zero after homing.
    EXPECT_TRUE(window_->PumpUntil([] { return GetEngineParam(8) == 0; }));
    EXPECT_FALSE(RunOutline(10, 10, 0, 0, 1, 1, 1, 0)) << "no outline run without homing";

    ASSERT_TRUE(InitializeEngraver(1, 0));
    EXPECT_TRUE(window_->PumpUntil([] { return GetEngineParam(8) != 0; }));
    EXPECT_TRUE(window_->PumpUntil([&] { return idleAfter(window_->Notices(), StateHoming); }));

    ASSERT_TRUE(RunOutline(10, 10, 0, 0, 1, 1, 1, 0));
    EXPECT_TRUE(window_->PumpUntil([&] { return idleAfter(window_->Notices(), StateOutline); }));
    SetEngineParam(104, 0);
    EXPECT_TRUE(window_->PumpUntil([&] { return idleAfter(window_->Notices(), StateParking); }));
    EXPECT_NE(GetEngineParam(8), 0) << "parking keeps the head's place known";

    // No homing while a job is being handed over.
    SetEngineParam(36, 1);
    // Parameter 36 with 1 opens a hand-over, which parameter 2 shows by reading 1; parameter 25
    // closes it again.
    EXPECT_EQ(GetEngineParam(2), 1);
    EXPECT_FALSE(InitializeEngraver(1, 0));
    SetEngineParam(25, 0);
    EXPECT_EQ(GetEngineParam(2), 0);

    // Looked for again, the machine connects again.
    window_->Clear();
    RelocateDevice();
    EXPECT_TRUE(window_->WaitForNotice(0, StateLooking));
    EXPECT_TRUE(window_->WaitForNotice(1, 0));
    EXPECT_NE(GetEngineParam(0), 0);
}

TEST_F(EngineJob, MachineSettingsDialogChangesItemsOnlyWhenAccepted) {
    // The bed size is remembered and set back at the end so later tests see it unchanged.
    const double width = Item<double>(ItemBedSize);
    {
        DialogAnswer cancel([](HWND dialog) {
            SetDlgItemTextW(dialog, 101, L"123");
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        // A cancelled dialog changes nothing, even after a field has been edited.
        EXPECT_FALSE(ShowMachineSettings(window_->Handle(), 9, L"Test", L"Machine", nullptr));
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_EQ(Item<double>(ItemBedSize), width);
    EXPECT_EQ(GetEngineParam(5), 0);
    {
        DialogAnswer accept([](HWND dialog) {
            SetDlgItemTextW(dialog, 101, L"420");
            // Control 103 gets text that is not a number, so the accepted dialog keeps that item's
            // old value while taking 420 for the bed size.
            SetDlgItemTextW(dialog, 103, L"not a number");
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(ShowMachineSettings(window_->Handle(), 9, L"Test", L"Machine", nullptr));
        EXPECT_TRUE(accept.Answered());
    }
    EXPECT_EQ(Item<double>(ItemBedSize), 420);
    EXPECT_EQ(Item<double>(ItemMachineStep), 25400) << "a field that is not a number is kept";
    // Parameter 5 reads 1 once settings have been accepted.
    EXPECT_EQ(GetEngineParam(5), 1);
    Item<double>(ItemBedSize) = width;
}

// Last: the program closes, the machine goes away; a new registration finds it again.
TEST_F(EngineJob, StopBecauseTheProgramClosesDisconnects) {
    // Parameter 18 with 1 drops the connection: the no-machine state is posted, and parameter 0
    // and the connection code both read 0.
    SetEngineParam(18, 1);
    EXPECT_TRUE(window_->WaitForNotice(0, StateNoMachine));
    EXPECT_EQ(GetEngineParam(0), 0);
    EXPECT_EQ(Item<int32_t>(ItemConnectionCode), 0);
    {
        DialogAnswer told([](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); });
        EXPECT_FALSE(JobMayStart(window_->Handle())) << "no machine is ready";
        EXPECT_TRUE(told.Answered());
    }
    // Registering again brings the machine back, so the engine is left connected when the suite
    // ends.
    SetEngineParam(1, reinterpret_cast<intptr_t>(window_->Handle()));
    EXPECT_TRUE(window_->PumpUntil([] { return GetEngineParam(0) != 0; }));
}

}  // namespace
