// The plain logic of the dialog library: argument quoting, file arrivals, the sounds.
#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "libs/ORVDLG32/ArrivalTracker.h"
#include "libs/ORVDLG32/CommandLine.h"
#include "libs/ORVDLG32/SoundSynthesis.h"

namespace {

using namespace lumacarve::dialogs;

// The arguments cover empty strings, embedded quotes, trailing and doubled backslashes before a
// quote, and shell punctuation; JoinCommandLine must quote them so that CommandLineToArgvW splits
// each one back unchanged.
TEST(CommandLine, EveryArgumentComesBackExactlyAsGiven) {
    const std::vector<std::wstring> arguments = {
        L"C:\\Program Files\\Editor\\editor.exe",
        L"",
        L"plain",
        L"two words",
        L"quote\"inside",
        L"ends with backslash\\",
        L"\\\\server\\share\\",
        L"backslashes\\\\\"then quote",
        L"--export-filename=/tmp/a b.emf",
        L"$(touch pwned); `x` 'y' & | < >",
        L"\"\"",
    };
    // A program name goes first because CommandLineToArgvW parses the first token by its own
    // rules; it ends up in parsed[0], hence the i + 1 below.
    const std::wstring line = L"program.exe " + JoinCommandLine(arguments);
    int count = 0;
    wchar_t** parsed = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(count, static_cast<int>(arguments.size()) + 1);
    for (std::size_t i = 0; i < arguments.size(); ++i)
        EXPECT_EQ(std::wstring(parsed[i + 1]), arguments[i]) << i;
    // The array from CommandLineToArgvW is freed with one LocalFree.
    LocalFree(parsed);
}

// Both fields of each FileState come from the size, so a listing with a new size also changes the
// second field.
FolderListing Listing(std::initializer_list<std::pair<const wchar_t*, std::uint64_t>> files) {
    FolderListing listing;
    for (const auto& [name, size] : files)
        listing[name] = FileState{size, size * 10};
    return listing;
}

// A file known at construction is never reported; a new one is reported only after two looks with
// the same state and a closed check that passes, and then just once.
TEST(ArrivalTracker, ReportsNewFilesOnceTheyAreStableAndClosed) {
    ArrivalTracker tracker(Listing({{L"old.png", 5}}));
    const auto closed = [](const std::wstring&) { return true; };
    std::set<std::wstring> open = {L"busy.png"};
    const auto notBusy = [&](const std::wstring& name) { return !open.contains(name); };

    EXPECT_TRUE(tracker.Update(Listing({{L"old.png", 5}}), closed).empty()) << "known at start";
    EXPECT_TRUE(tracker.Update(Listing({{L"old.png", 5}, {L"new.png", 1}}), closed).empty())
        << "seen once: maybe still growing";
    EXPECT_TRUE(tracker.HasPending());
    EXPECT_TRUE(tracker.Update(Listing({{L"new.png", 3}}), closed).empty()) << "it grew";
    EXPECT_EQ(tracker.Update(Listing({{L"new.png", 3}}), closed),
              std::vector<std::wstring>{L"new.png"});
    EXPECT_FALSE(tracker.HasPending());
    EXPECT_TRUE(tracker.Update(Listing({{L"new.png", 3}}), closed).empty()) << "only once";

    // Stable but still held open by its writer: wait for the writer.
    tracker.Update(Listing({{L"new.png", 3}, {L"busy.png", 9}}), notBusy);
    EXPECT_TRUE(tracker.Update(Listing({{L"new.png", 3}, {L"busy.png", 9}}), notBusy).empty());
    open.clear();
    EXPECT_EQ(tracker.Update(Listing({{L"new.png", 3}, {L"busy.png", 9}}), notBusy),
              std::vector<std::wstring>{L"busy.png"});

    // Rewritten, or removed and dropped in again: a new arrival.
    tracker.Update(Listing({{L"new.png", 4}, {L"busy.png", 9}}), closed);
    EXPECT_EQ(tracker.Update(Listing({{L"new.png", 4}, {L"busy.png", 9}}), closed),
              std::vector<std::wstring>{L"new.png"});
    tracker.Update(Listing({{L"new.png", 4}}), closed);
    tracker.Update(Listing({{L"new.png", 4}, {L"busy.png", 9}}), closed);
    EXPECT_EQ(tracker.Update(Listing({{L"new.png", 4}, {L"busy.png", 9}}), closed),
              std::vector<std::wstring>{L"busy.png"});
}

// Copies 4 bytes in host order; WAV fields are little-endian, as is the Windows host.
std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

TEST(Sounds, BothSoundsAreShortAudibleWavFiles) {
    for (int number : {0, 1}) {
        const std::vector<std::uint8_t> wav = SynthesiseWav(SoundNotes(number));
        // 44 bytes is the plain RIFF header with a fmt and a data chunk: the RIFF size at offset 4
        // is the file size minus 8, the sample rate is at 24 and the data size at 40.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
        EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(Le32(wav, 24), static_cast<std::uint32_t>(kSampleRate));
        EXPECT_EQ(Le32(wav, 40), wav.size() - 44);
        // Counts two bytes per sample and one channel: 8000 data bytes at 8000 Hz would be 0.5 s.
        const double seconds = (wav.size() - 44) / 2.0 / kSampleRate;
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 1.5);
        int loudest = 0;
        for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
            std::int16_t sample;
            std::memcpy(&sample, wav.data() + i, 2);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        // The peak must sit between 12000 and 32000, below the 32767 a 16-bit sample can hold.
        EXPECT_GT(loudest, 12000) << "audible";
        EXPECT_LT(loudest, 32000) << "never clipped";
    }
    EXPECT_NE(SynthesiseWav(SoundNotes(0)), SynthesiseWav(SoundNotes(1)));
}

}  // namespace
