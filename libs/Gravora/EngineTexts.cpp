/*
 * Keeps the engine's short messages as the program supplies them, split at each bar, with built-in
 * English per index. Assign parses outside the lock and swaps the list in under the mutex Get also
 * takes, so a reader sees either the old list or the new one.
 */
#include "libs/Gravora/EngineTexts.h"

#include <cwchar>

namespace lumacarve {

namespace {

// Indexed by EngineTextIndex; Get falls back to an entry here when the supplied list has no
// non-empty text at that index.
constexpr const wchar_t* English[TextCount] = {
    L"No machine is ready. Connect the machine, or wait until it has been found.",
    L"The engrave file could not be written.",
    L"The engrave file is damaged or incomplete. Nothing was loaded.",
    L"The engrave file was written by a newer version. Nothing was loaded.",
    L"The file is not an engrave file. Nothing was loaded.",
    L"Machine",
    L"Bed",
    L"Virtual machine",
    L"No hardware attached: jobs go to the output folder",
};

// The program joins some messages with paragraph breaks; a text never starts or ends with one.
std::wstring WithoutOuterBreaks(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L"\r\n");
    if (first == std::wstring::npos)
        return {};
    // For "\r\nText\r\n" the first kept character is at 2 and the last at 5, so 4 characters are
    // taken.
    return text.substr(first, text.find_last_not_of(L"\r\n") - first + 1);
}

}  // namespace

void EngineTexts::Assign(const wchar_t* list) {
    std::vector<std::wstring> texts;
    if (list) {
        // Reads at most 65536 characters, stopping earlier at a null.
        const std::wstring all(list, wcsnlen(list, 65536));
        size_t start = 0;
        while (true) {
            const size_t bar = all.find(L'|', start);
            // For the last piece bar is npos, so substr takes the rest; "a||b" gives three texts,
            // the empty middle one later answered in English.
            texts.push_back(WithoutOuterBreaks(all.substr(start, bar - start)));
            if (bar == std::wstring::npos)
                break;
            start = bar + 1;
        }
    }
    std::lock_guard lock(mutex_);
    texts_ = std::move(texts);
}

std::wstring EngineTexts::Get(int index) const {
    if (index < 0 || index >= TextCount)
        return {};
    std::lock_guard lock(mutex_);
    if (index < static_cast<int>(texts_.size()) && !texts_[index].empty())
        return texts_[index];
    return English[index];
}

}  // namespace lumacarve
