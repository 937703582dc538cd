// Reading a file's bytes: the head only, or the whole file up to a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumacarve::imaging {

// Up to maxBytes from the start of the file. False when it cannot be opened or read.
bool ReadFileHead(const wchar_t* path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);

// The whole file, when it is no larger than limit. False otherwise.
bool ReadWholeFile(const wchar_t* path, std::size_t limit, std::vector<std::uint8_t>& bytes);

}  // namespace lumacarve::imaging
