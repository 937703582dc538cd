// Settings items written through the engine, size conversions and the job's place on the
// bed. No exception leaves these.
#include <algorithm>
#include <cmath>

#include "engine/Gravora.h"
#include "libs/Gravora/Engine.h"
#include "libs/Gravora/Geometry.h"

using namespace lumacarve;

namespace {

// Only pointers into the engine's own settings are written through.
bool InsideSettings(const void* item, size_t size) {
    // The settings block is the only region written through: a pointer passes only if every byte
    // of the item lies inside the block, so an item that starts inside but runs past the end is
    // refused.
    const auto* begin = reinterpret_cast<const uint8_t*>(&TheEngine().settings.Block());
    const auto* at = static_cast<const uint8_t*>(item);
    return at >= begin && at + size <= begin + sizeof(SettingsBlock);
}

// The range each write code allows.
int32_t ClampForCode(int32_t value, int32_t code) {
    // Unlisted codes pass unchanged; code 20 with value 0 stores 1, and code 7 with value 9 stores
    // 3.
    switch (code) {
        case 7: return std::clamp(value, 0, 3);      // orientation
        case 20: return std::clamp(value, 1, 65535); // repeat count
        case 40: return std::clamp(value, 0, 8);     // locate mode
        case 47: return std::clamp(value, 0, 5);     // raster scan
        default: return value;
    }
}

}  // namespace

// A null pointer or one outside the settings block is ignored without any error; otherwise the
// clamped value is stored and the settings are saved at once.
void __stdcall WriteIntItem(int32_t* item, int32_t value, int32_t code) {
    try {
        if (!item || !InsideSettings(item, sizeof *item))
            return;
        *item = ClampForCode(value, code);
        TheEngine().settings.Save();
    } catch (...) {
    }
}

void __stdcall WriteBoolItem(uint8_t* item, BOOL value, int32_t) {
    try {
        // The same bounds check as WriteIntItem, over the item's single byte.
        if (!item || !InsideSettings(item, sizeof *item))
            return;
        *item = value ? 1 : 0;
        TheEngine().settings.Save();
    } catch (...) {
    }
}

void __stdcall WriteJoinGap(double mm) {
    try {
        // NaN and infinities become 0, and finite values are held to 0 to 25.4 mm, so 30 gives
        // 25.4 and -1 gives 0.
        TheEngine().settings.Block().joinGapMm = std::isfinite(mm) ? std::clamp(mm, 0.0, 25.4) : 0;
        TheEngine().settings.Save();
    } catch (...) {
    }
}

void __stdcall ScaleFactorsForMm(double* ratio, const double*) {
    try {
        // The ratio comes from the current settings block.
        if (ratio)
            ScaleFactors(TheEngine().settings.Block(), ratio);
    } catch (...) {
    }
}

void __stdcall ScaleFactorsForPixels(double* ratio, const int32_t*) {
    try {
        if (ratio)
            ScaleFactors(TheEngine().settings.Block(), ratio);
    } catch (...) {
    }
}

void __stdcall PixelSizeToMm(double* sizeMm, int32_t width, int32_t height, BOOL isHpgl) {
    try {
        // Any nonzero isHpgl counts as true.
        if (sizeMm)
            PixelsToMm(TheEngine().settings.Block(), width, height, isHpgl != 0, sizeMm);
    } catch (...) {
    }
}

void __stdcall MmToPixelSize(int32_t* sizePixels, double widthMm, double heightMm) {
    try {
        if (sizePixels)
            MmToPixels(TheEngine().settings.Block(), widthMm, heightMm, sizePixels);
    } catch (...) {
    }
}

void __stdcall JobOriginFor(double* origin, double xMm, double yMm, int32_t) {
    try {
        if (!origin)
            return;
        const SettingsBlock& block = TheEngine().settings.Block();
        // Non-finite coordinates give 0, and finite ones are clamped to the bed, so x = 500 on a
        // 300 mm bed gives 300.
        origin[0] = std::isfinite(xMm) ? std::clamp(xMm, 0.0, block.bedMm[0]) : 0;
        origin[1] = std::isfinite(yMm) ? std::clamp(yMm, 0.0, block.bedMm[1]) : 0;
    } catch (...) {
    }
}

double __stdcall YStepMm() {
    try {
        // The qualified name calls the lumacarve helper instead of this exported function of the
        // same name; 0.0254 mm is the fallback when the settings cannot be read.
        return lumacarve::YStepMm(TheEngine().settings.Block());
    } catch (...) {
        return 0.0254;
    }
}

void __stdcall ReadCoordinateSystem(CoordinateSystem* system) {
    try {
        if (!system)
            return;
        const SettingsBlock& block = TheEngine().settings.Block();
        system->originCorner = block.originCorner;
        system->locateMode = block.locateMode;
    } catch (...) {
    }
}

int32_t __stdcall LocateModeOfIndex(int32_t index) {
    return LocateModeForIndex(index);
}

int32_t __stdcall IndexOfLocateMode() {
    try {
        // Maps the stored locate mode back to its list index, or 0 if the engine throws.
        return IndexForLocateMode(TheEngine().settings.Block().locateMode);
    } catch (...) {
        return 0;
    }
}

int32_t __stdcall PreviewRotation() {
    try {
        // Clamped on reading as well, so even an out-of-range stored value yields 0 to 3.
        return std::clamp(TheEngine().settings.Block().orientation, 0, 3);
    } catch (...) {
        return 0;
    }
}
