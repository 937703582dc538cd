// Engrave files on disk: written atomically, read whole and checked.
#pragma once

#include <string>
#include <vector>

#include "engine/Kalvex.h"
#include "libs/Gravora/EngraveFile.h"

namespace lumacarve {

bool WriteEngraveFile(const std::wstring& path, const std::vector<MachineLayer>& layers);
// NotEngraveFile also for a file that cannot be read.
DecodedEngraveFile ReadEngraveFile(const std::wstring& path);

}  // namespace lumacarve
