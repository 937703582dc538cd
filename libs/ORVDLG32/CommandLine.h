// Building a command line whose arguments reach the started program exactly as given.
// Plain C++ without Windows headers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumacarve::dialogs {

// One argument quoted as the system's command-line parsing (CommandLineToArgvW, the C
// runtime, Wine's start of Unix programs) reads it back: in double quotes, with quotes and
// the backslashes before them escaped. Blanks, quotes or dashes inside can never split it or
// turn it into an option of its own.
std::wstring QuoteArgument(std::wstring_view argument);

// The arguments quoted and joined by blanks.
std::wstring JoinCommandLine(const std::vector<std::wstring>& arguments);

}  // namespace lumacarve::dialogs
