/*
 * Gives each job its own numbered folder under the output folder, and writes the layer pictures
 * and the job record into it. The constructor scans existing job-* folders for the highest number
 * and creates the next one. WriteLayer and WriteRecord do nothing unless that succeeded, and each
 * writes its file atomically.
 */
#include "libs/Kalvex/JobOutput.h"

#include <windows.h>

#include <cwchar>

#include "libs/Kalvex/PngWriter.h"
#include "libs/shared/AtomicFile.h"

namespace lumacarve {

namespace {

int HighestJobNumber(const std::wstring& outputFolder) {
    int highest = 0;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((outputFolder + L"job-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The number is read after the "job-" prefix, and only folders count; a name with no
            // leading digits reads as 0 and cannot raise the highest.
            const int number = static_cast<int>(std::wcstol(found.cFileName + 4, nullptr, 10));
            if (number > highest)
                highest = number;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return highest;
}

}  // namespace

JobOutput::JobOutput(const std::wstring& outputFolder) {
    if (outputFolder.empty())
        return;
    CreateDirectoryW(outputFolder.c_str(), nullptr);
    // Another process may take the same number between the scan and the creation.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each try rescans and then steps one further: if job-0007 is the highest and job-0008
        // turns out to exist already, the next try makes job-0009 or beyond.
        const int number = HighestJobNumber(outputFolder) + 1 + attempt;
        wchar_t name[32];
        // %04d pads to four digits but writes longer numbers in full; the trailing backslash lets
        // file names be appended directly.
        std::swprintf(name, 32, L"job-%04d\\", number);
        if (CreateDirectoryW((outputFolder + name).c_str(), nullptr)) {
            folder_ = outputFolder + name;
            number_ = number;
            return;
        }
        // Any failure other than a name already taken ends the tries, leaving number_ at 0.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return;
    }
}

std::string JobOutput::WriteLayer(int index, const PackedRows& picture) const {
    if (!number_)
        return {};
    const std::string png = EncodePng(picture);
    // Layer files count from 1 while index counts from 0.
    const std::string name = "layer-" + std::to_string(index + 1) + ".png";
    if (png.empty() ||
        !WriteFileAtomically(folder_ + std::wstring(name.begin(), name.end()), png))
        return {};
    return name;
}

bool JobOutput::WriteRecord(const JobRecord& record) const {
    return number_ && WriteFileAtomically(folder_ + L"job.json", JobRecordJson(record));
}

}  // namespace lumacarve
