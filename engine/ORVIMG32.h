// Imaging library: picture and metafile loading, bitmaps, thumbnails, the packed graphic.
#pragma once

#include <windows.h>

extern "C" {

// Starts the GDI+ layer the raster loading runs on; once at process start.
void __stdcall ImagingInitialize();
// Ends the GDI+ layer; once at process end, after every picture has been released.
void __stdcall ImagingFinalize();

}
