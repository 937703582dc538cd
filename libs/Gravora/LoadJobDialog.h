// The load-job dialog: what an engrave file holds (its layers with mode, speed, power and
// size), shown so that the user loads it knowingly.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "engine/Kalvex.h"

namespace lumacarve {

// True when the user chose to load the job.
bool ConfirmLoadJob(HWND owner, const std::wstring& path, const std::vector<MachineLayer>& layers,
                    const wchar_t* languageFile);

// One line of the dialog's layer list.
std::wstring LayerLine(size_t index, const MachineLayer& layer, const std::wstring& modeName);

}  // namespace lumacarve
