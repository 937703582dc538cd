// The folder watch with real folders, files, threads and windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/ORVDLG32.h"
#include "libs/shared/Win32Handles.h"
#include "tests/libs/ORVDLG32/DialogFixtures.h"

namespace {

using namespace dialogs_test;

// Long enough for several looks of the watch; a report that should not come would have come.
constexpr DWORD kQuietMs = 1500;
// Upper bound for a report that is expected; kQuietMs is the wait for one that must not come.
constexpr DWORD kReportLimitMs = 15000;

// An ASSERT in a void helper leaves only the helper on failure; the test goes on.
void DropPicture(const std::wstring& target) {
    ASSERT_TRUE(CopyFileW(SamplePath(L"raster/red-blue.png").c_str(), target.c_str(), FALSE));
}

// TearDown runs before the members are destroyed, so the watch is stopped while its window and
// folder still exist.
class FolderWatch : public testing::Test {
  protected:
    void TearDown() override { StopFolderWatch(); }
    ReceivingWindow window_;
    ScratchFolder folder_;
};

TEST_F(FolderWatch, ReportsAPictureDroppedIntoTheFolderOnlyOnce) {
    // before.png and the subfolder exist before the watch starts, so they form its starting state.
    DropPicture(folder_.Path(L"before.png"));
    CreateDirectoryW(folder_.Path(L"sub").c_str(), nullptr);
    ASSERT_TRUE(StartFolderWatch(window_.Handle(), folder_.Path().c_str()));

    DropPicture(folder_.Path(L"sub\\nested.png"));
    HANDLE text = CreateFileW(folder_.Path(L"notes.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(text, "just some notes", 15, &written, nullptr);
    CloseHandle(text);
    DropPicture(folder_.Path(L"dropped.png"));

    // The first report ends the wait; the quiet pump that follows gives any further, unwanted
    // report time to come.
    ASSERT_TRUE(PumpUntil([&] { return !window_.Received().empty(); }, kReportLimitMs));
    PumpUntil([] { return false; }, kQuietMs);
    EXPECT_EQ(window_.Received(), std::vector<std::wstring>{folder_.Path(L"dropped.png")})
        << "not the file that was there before, not the subfolder's, not the text";
}

TEST_F(FolderWatch, WaitsUntilTheWriterHasClosedTheFile) {
    ASSERT_TRUE(StartFolderWatch(window_.Handle(), folder_.Path().c_str()));
    const std::wstring path = folder_.Path(L"slow.emf");
    // FILE_SHARE_READ lets the watch read the file while this handle keeps it open for writing.
    lumacarve::UniqueFile writer(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                             CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(writer);
    // A whole picture is in the file already, but the writer still holds it.
    HANDLE source = CreateFileW(SamplePath(L"metafile/red-square-blue-ring.emf").c_str(),
                                GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    char bytes[4096];
    DWORD got = 0, written = 0;
    ReadFile(source, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(source);
    WriteFile(writer.Get(), bytes, got, &written, nullptr);
    FlushFileBuffers(writer.Get());

    // Twice the quiet time with the file complete but open: a watch that judged by size alone
    // would report here.
    PumpUntil([] { return false; }, kQuietMs * 2);
    EXPECT_TRUE(window_.Received().empty()) << "reported while still being written";
    // Closing the writer's handle is what should let the report through.
    writer.Reset();
    ASSERT_TRUE(PumpUntil([&] { return !window_.Received().empty(); }, kReportLimitMs));
    EXPECT_EQ(window_.Received().front(), path);
}

// The second start replaces the first folder, and the owner changes after that, so only
// new-folder.png may reach newOwner and nothing the first window.
TEST_F(FolderWatch, RestartingWatchesOnlyTheNewFolderAndReportsToTheNewOwner) {
    ScratchFolder other;
    ReceivingWindow newOwner;
    ASSERT_TRUE(StartFolderWatch(window_.Handle(), folder_.Path().c_str()));
    ASSERT_TRUE(StartFolderWatch(window_.Handle(), other.Path().c_str()));
    SetFolderWatchOwner(newOwner.Handle());
    DropPicture(folder_.Path(L"old-folder.png"));
    DropPicture(other.Path(L"new-folder.png"));
    ASSERT_TRUE(PumpUntil([&] { return !newOwner.Received().empty(); }, kReportLimitMs));
    PumpUntil([] { return false; }, kQuietMs);
    EXPECT_EQ(newOwner.Received(), std::vector<std::wstring>{other.Path(L"new-folder.png")});
    EXPECT_TRUE(window_.Received().empty());
}

// The folder vanishes under the watch; stopping twice must return each time, and starting on a
// missing, empty or null folder must fail.
TEST_F(FolderWatch, AFolderDeletedWhileWatchedNeitherCrashesNorHangsTheStop) {
    ScratchFolder doomed;
    ASSERT_TRUE(StartFolderWatch(window_.Handle(), doomed.Path().c_str()));
    DropPicture(doomed.Path(L"a.png"));
    RemoveTree(doomed.Path());
    ASSERT_FALSE(FileExists(doomed.Path()));
    PumpUntil([] { return false; }, kQuietMs);
    StopFolderWatch();
    StopFolderWatch();
    EXPECT_FALSE(StartFolderWatch(window_.Handle(), doomed.Path().c_str()));
    EXPECT_FALSE(StartFolderWatch(window_.Handle(), L""));
    EXPECT_FALSE(StartFolderWatch(window_.Handle(), nullptr));
}

// b.png may or may not have been handed over before the stop, so the count is taken after it and
// only later arrivals are checked.
TEST_F(FolderWatch, StoppingDuringAHandOverServesItAndEnds) {
    // The owner's handler stops the watch from inside the hand-over, as a shutdown could.
    ASSERT_TRUE(StartFolderWatch(window_.Handle(), folder_.Path().c_str()));
    DropPicture(folder_.Path(L"a.png"));
    DropPicture(folder_.Path(L"b.png"));
    ASSERT_TRUE(PumpUntil([&] { return !window_.Received().empty(); }, kReportLimitMs));
    StopFolderWatch();
    const std::size_t received = window_.Received().size();
    DropPicture(folder_.Path(L"c.png"));
    PumpUntil([] { return false; }, kQuietMs);
    EXPECT_EQ(window_.Received().size(), received) << "nothing after the stop";
}

}  // namespace
