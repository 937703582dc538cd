// A second program run of the engine for the settings tests: "write FOLDER" changes items
// and ends, "check FOLDER" exits 0 when it finds them again (and no connection, which
// only a running engine has), "defaults FOLDER" exits 0 when it finds the defaults.
#include <windows.h>

#include <cwchar>

#include "engine/Gravora.h"

using namespace lumacarve;

namespace {

template <typename T>
T& Item(int item) {
    return *static_cast<T*>(GetEngineSetting(item));
}

int Write() {
    Item<double>(ItemBedSize) = 400;
    Item<int32_t>(ItemScanMode) = 4;
    Item<int32_t>(ItemConnectionCode) = 1;  // as when saved while connected
    Item<ModeParams>(ItemModeDefaults).entry[1] = {33, 44};
    LayerEntry layer{};
    layer.color = 0x00123456;
    layer.mode = 1;
    layer.tenths = 555;
    layer.value = 12.5;
    AddLayerColor(&layer);
    return 0;  // the engine saves when the process ends
}

int Check() {
    LayerEntry layer{};
    layer.color = 0x00123456;
    const bool known = LookupLayerColor(&layer) && layer.tenths == 555 && layer.value == 12.5;
    const ModeEntry cut = Item<ModeParams>(ItemModeDefaults).entry[1];
    return known && Item<double>(ItemBedSize) == 400 && Item<int32_t>(ItemScanMode) == 4 &&
                   cut.value == 33 && cut.percent == 44 &&
                   Item<int32_t>(ItemConnectionCode) == 0
               ? 0
               : 1;
}

int Defaults() {
    const double* maximum = &Item<double>(ItemValueMaximum);
    const int32_t* steps = &Item<int32_t>(ItemPixelSteps);
    const ModeParams& modes = Item<ModeParams>(ItemModeDefaults);
    return Item<double>(ItemBedSize) == 300 && maximum[0] == 500 && maximum[1] == 100 &&
                   steps[0] == 1 && steps[1] == 1 && modes.entry[0].value == 300 &&
                   modes.entry[0].percent == 30 && modes.entry[1].value == 20 &&
                   modes.entry[1].percent == 60 && Item<double>(ItemMachineStep) == 25400
               ? 0
               : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3)
        return 2;
    SetEnvironmentVariableW(L"LUMACARVE_ENGINE_DATA", argv[2]);
    if (!std::wcscmp(argv[1], L"write"))
        return Write();
    if (!std::wcscmp(argv[1], L"check"))
        return Check();
    if (!std::wcscmp(argv[1], L"defaults"))
        return Defaults();
    return 2;
}
