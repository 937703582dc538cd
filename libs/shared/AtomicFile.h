// Replacing a file so that a failed write never destroys the previous version.
#pragma once

#include <string>
#include <string_view>

namespace lumacarve {

// Writes the bytes to a temporary file beside path, then renames it over path.
// False (and path untouched) when any step fails.
bool WriteFileAtomically(const std::wstring& path, std::string_view bytes);

}  // namespace lumacarve
