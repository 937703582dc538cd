// The user's decimal separator, as the spin edits read and write numbers.
#pragma once

wchar_t LocaleDecimalSeparator();
