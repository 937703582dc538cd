// Start and end of the GDI+ layer that raster loading and scaling use.
#include "engine/ORVIMG32.h"

#include <gdiplus.h>

namespace {
ULONG_PTR gdiplusToken = 0;
}

void __stdcall ImagingInitialize() {
    if (gdiplusToken)
        return;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr) != Gdiplus::Ok)
        gdiplusToken = 0;
}

void __stdcall ImagingFinalize() {
    if (!gdiplusToken)
        return;
    Gdiplus::GdiplusShutdown(gdiplusToken);
    gdiplusToken = 0;
}

void __stdcall NotifyStarted() {
    // Start-up touched many pages once (fonts, language pack, window classes); give them back.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
