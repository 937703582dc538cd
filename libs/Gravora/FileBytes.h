// Reading a whole file into memory, with a ceiling on its size.
#pragma once

#include <optional>
#include <string>

namespace lumacarve {

// The file's bytes; nothing when it cannot be read or is larger than maxBytes.
std::optional<std::string> ReadFileBytes(const std::wstring& path, size_t maxBytes);

}  // namespace lumacarve
