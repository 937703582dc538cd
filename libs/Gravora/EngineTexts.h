// The engine's short messages: the list the program hands over with command 22 (the
// language pack's texts, "|" between them), English built in for any that are missing.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace lumacarve {

enum EngineTextIndex : int {
    TextNoMachine = 0,
    TextEngraveFileNotWritten = 1,
    TextEngraveFileDamaged = 2,
    TextEngraveFileNewer = 3,
    TextNotEngraveFile = 4,
    TextMachineLabel = 5,
    TextBedLabel = 6,
    TextBoardName = 7,
    TextBoardDetail = 8,
    TextCount = 9,
};

class EngineTexts {
public:
    void Assign(const wchar_t* list);
    std::wstring Get(int index) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::wstring> texts_;
};

}  // namespace lumacarve
