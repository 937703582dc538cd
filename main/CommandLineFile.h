// The file named on the command line, as the program opens it at start.
#pragma once

#include <string>
#include <vector>

// Parameter 1, with parameter 2 appended after a blank when parameter 1 has no extension (a
// path with one blank that reached the program unquoted); its long form when the short one
// names no file; empty when no such file exists.
std::wstring ResolveCommandLineFile(const std::vector<std::wstring>& parameters);
// The program's parameters without the program itself.
std::vector<std::wstring> ProgramParameters();
