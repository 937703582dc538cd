// Drawing an HPGL plot with GDI into a DIB section, the plot's extent fitted to the bitmap.
#pragma once

#include <windows.h>

#include "libs/Gravora/HpglReader.h"
#include "libs/shared/Win32Handles.h"

namespace lumacarve {

// A top-down-agnostic DIB section (bottom-up rows, as GDI makes them) of width x height,
// white with the plot in black. bitsPerPixel 1 gives a dot image (bit 0 = black = a dot,
// rows padded to 32 bits); 24 gives a picture for the screen. *bits receives the pixels.
UniqueBitmap DrawPlot(const HpglPlot& plot, int32_t width, int32_t height, int bitsPerPixel,
                      void** bits);

}  // namespace lumacarve
