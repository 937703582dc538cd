// How a spin edit reads and shows its number.
#pragma once

#include <cstdint>

enum TValueType : uint8_t { vtInteger, vtFloat, vtHex };
