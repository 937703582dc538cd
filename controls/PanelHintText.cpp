/*
 * Picks an area's field from the "|"-separated hint texts and, for area 3, rewrites that field by
 * job state and held-job count.
 */
#include "controls/PanelHintText.h"

namespace {

// Areas 1 to 4 map to fields 1 to 4, area 5 to 4, area 6 to 5, and areas 7 and above to 6.
int FieldOfArea(int area) {
    if (area <= 4)
        return area;
    if (area <= 7)
        return area - 1;
    return 6;
}

// Counts separators until the field's closing "|". For "a|b|c" field 2 is "b", but for "a||c" it
// is "|c". A field past the last one gives an empty text.
std::wstring HintField(const std::wstring& texts, int field) {
    size_t start = 0;
    for (int separators = 0;; ++separators) {
        size_t end = texts.find(L'|', start);
        if (end == std::wstring::npos)
            return separators == field - 1 ? texts.substr(start) : std::wstring();
        if (separators == field - 1) {
            if (end == start)
                return texts.substr(start);
            return texts.substr(start, end - start);
        }
        start = end + 1;
    }
}

// For "Held#jobs%Busy": while running, "Busy". Idle with 2 held jobs, "Held\r2jobs". With 0 held
// jobs, "0jobs". A text without "%" comes back unchanged.
std::wstring HeldJobsText(const std::wstring& text, bool jobRunning, intptr_t heldJobs) {
    size_t percent = text.find(L'%');
    if (percent == std::wstring::npos)
        return text;
    if (jobRunning)
        return text.substr(percent + 1);
    std::wstring idle = text.substr(0, percent);
    size_t hash = idle.find(L'#');
    if (hash == std::wstring::npos)
        return idle;
    std::wstring head = idle.substr(0, hash);
    std::wstring tail = idle.substr(hash + 1);
    std::wstring count = std::to_wstring(heldJobs);
    return heldJobs != 0 ? head + L'\r' + count + tail : count + tail;
}

}  // namespace

std::optional<std::wstring> PanelHintText(const std::wstring& hintTexts,
                                          int area,
                                          int windowKind,
                                          bool jobRunning,
                                          intptr_t heldJobs) {
    // Kind 0 is rejected. Any other kind gets a hint.
    if (area < 1 || area > 8 || windowKind == 0 || hintTexts.empty())
        return std::nullopt;
    std::wstring text = HintField(hintTexts, FieldOfArea(area));
    if (area == 3)
        text = HeldJobsText(text, jobRunning, heldJobs);
    return text;
}
