/*
 * Returns the user's decimal separator, or '.' when GetLocaleInfoW fails or yields an empty
 * string.
 */
#include "controls/LocaleSeparator.h"

#include <windows.h>

wchar_t LocaleDecimalSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) < 2)
        return L'.';
    return separator[0];
}
