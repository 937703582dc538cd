// Which typed characters a spin edit lets into its text. No windows involved.
#pragma once

#include <optional>
#include <string_view>

#include "controls/ValueType.h"

struct SpinKeyContext {
    std::wstring_view text;
    int selStart = 0;
    int selLength = 0;
    TValueType type = vtFloat;
    wchar_t decimalSeparator = L'.';
    bool editorEnabled = true;
};

struct SpinKeyVerdict {
    bool accepted = false;
    // The new SkipNextChange, or nothing to leave it as it is.
    std::optional<bool> skipNextChange;
};

// Digits always; a sign only where it can stand (no sign yet and the selection at the start,
// or replacing a selected sign); hex letters for vtHex; one decimal separator for vtFloat;
// control characters pass. Nothing passes while a sign is just right of the caret. A
// character that replaces a selection swallows the next change notice. With the editor
// disabled only control characters other than Backspace pass.
SpinKeyVerdict FilterSpinKey(wchar_t key, const SpinKeyContext& context);
