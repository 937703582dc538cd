/*
 * Decides for each typed key whether a spin edit takes it: it builds the allowed characters from
 * the current text, caret and selection, then applies the disabled-editor rule.
 */
#include "controls/SpinKeyFilter.h"

#include <algorithm>
#include <string>

namespace {

bool HasSign(std::wstring_view text) {
    return text.find_first_of(L"+-") != std::wstring_view::npos;
}

}  // namespace

SpinKeyVerdict FilterSpinKey(wchar_t key, const SpinKeyContext& context) {
    std::wstring_view text = context.text;
    // With the caret at 0, no selection and any sign in the text, the key is refused and
    // skipNextChange stays empty; for example, typing 3 before "-5".
    if (HasSign(text) && context.selStart == 0 && context.selLength == 0)
        return {};
    size_t start =
        std::min<size_t>(static_cast<size_t>(std::max(context.selStart, 0)), text.size());
    std::wstring_view selected =
        text.substr(start, static_cast<size_t>(std::max(context.selLength, 0)));

    std::wstring allowed = L"0123456789";
    if ((!HasSign(text) && context.selStart == 0) || HasSign(selected))
        allowed += L"+-";
    if (context.type == vtHex)
        allowed += L"ABCDEFabcdef";
    if (context.type == vtFloat &&
        (text.find(context.decimalSeparator) == std::wstring_view::npos ||
         selected.find(context.decimalSeparator) != std::wstring_view::npos))
        allowed += context.decimalSeparator;

    // Control characters below 32 are accepted without being in the set, and they set
    // skipNextChange to false.
    bool inSet = key < 256 && allowed.find(key) != std::wstring::npos;
    SpinKeyVerdict verdict;
    verdict.accepted = inSet || key < 32;
    verdict.skipNextChange = inSet && context.selLength != 0;
    // A refused character changes nothing, so it has no notice to swallow.
    if (!context.editorEnabled && verdict.accepted && (key >= 32 || key == L'\b'))
        verdict = SpinKeyVerdict{};
    return verdict;
}
