// Imaging library: picture and metafile loading, bitmaps, thumbnails, the packed graphic.
// Every bitmap or metafile handle returned here belongs to the caller, who deletes it.
#pragma once

#include <windows.h>

extern "C" {

// Starts the GDI+ layer the raster loading runs on; once at process start.
void __stdcall ImagingInitialize();
// Ends the GDI+ layer; once at process end, after every picture has been released.
void __stdcall ImagingFinalize();
// Start-up has finished: the library gives back the memory that start-up alone needed.
void __stdcall NotifyStarted();

// Kinds returned by ClassifyImageFile.
enum ImageKind : int {
    kImageKindUnknown = -1,  // unreadable, empty or of no kind the program opens
    kImageKindRaster = 0,
    kImageKindPacked = 1,
    kImageKindHpgl = 2,
    kImageKindMetafile = 3,
    kImageKindSvg = 4,
};
// The kind of the file, judged by its first bytes; the extension decides only when the
// content says nothing. Reads at most a few kilobytes.
int __stdcall ClassifyImageFile(const wchar_t* path);

// Bits of the kind mask for ImageFilterText, one per file format.
enum ImageFormatBit : int {
    kFormatBmp = 0x4,
    kFormatJpeg = 0x8,
    kFormatPng = 0x10,
    kFormatGif = 0x20,
    kFormatTiff = 0x40,
    kFormatEmf = 0x80,
    kFormatIcon = 0x100,
    kFormatHpgl = 0x400,
    kFormatSvg = 0x800,
    kFormatPacked = 0x2000,
};
// Writes the open dialog filter ("text|patterns|text|patterns", "All supported" first) for
// the formats in kindMask into buffer (1026 wide characters, at most 1025 used plus the
// terminating zero). Returns the number of characters written.
int __stdcall ImageFilterText(int kindMask, wchar_t* buffer);

// A raster picture (BMP, PNG, JPEG, GIF, TIFF, icon) as a bottom-up 24-bit DIB section;
// transparent parts become white. Null when the file cannot be read.
HBITMAP __stdcall LoadRasterImage(const wchar_t* path);
// The metafile's size in hundredths of a millimetre (its frame). False, and size zeroed,
// when the file is not a readable metafile.
BOOL __stdcall MetafileSizeMm(SIZE* size, const wchar_t* path);
// The metafile at path, or null when it is not a readable metafile.
HENHMETAFILE __stdcall OpenMetafile(const wchar_t* path);

// Prepares *metafile for a job whose cutting colours are listed in colourList (a count, then
// that many COLORREF values): strokes in a cutting colour become lines one dot wide and fills
// in a cutting colour become their outline only. Replaces *metafile by the prepared one and
// deletes the old handle; on failure *metafile stays as it was and the result is false.
BOOL __stdcall PrepareCutColors(HENHMETAFILE* metafile, const LONG* colourList);

// A one-bit DIB section (palette black, white), filled white. Null for a size below 1.
HBITMAP __stdcall NewMonoBitmap(int width, int height);
// A bottom-up 24-bit DIB section whose bits can be read and written, filled white.
HBITMAP __stdcall NewRgbBitmap(int width, int height);

// The metafile at path drawn into a width x height 24-bit DIB section on white, fitted with
// its proportions kept and centred; its colours are the metafile's own (no smoothing).
// asDibSection is 1 for every caller; the result is always a DIB section.
HBITMAP __stdcall RenderMetafileThumb(const wchar_t* path, int width, int height, int asDibSection);

// A new 24-bit DIB section of width x height holding the bitmap smoothly scaled (area
// averaging when shrinking, linear when enlarging). Null on failure or when aborted.
HBITMAP __stdcall SmoothScaleBitmap(HBITMAP bitmap, int width, int height);
// Makes every SmoothScaleBitmap running at this moment, on any thread, return null at once.
void __stdcall AbortSmoothScale();

// The major version of the running system (6 for Windows 7 and 8, 10 for 10 and 11).
int __stdcall SystemMajorVersion();

// Writes the packed graphic: the metafile at metafilePath with its size (ten-thousandths of a
// millimetre), option flags, orientation, pixel step, join gap (ten-thousandths of a
// millimetre) and layerCount records of 40 bytes from layers. The previous file at target
// survives any failure. True when written.
BOOL __stdcall WritePackedGraphic(const wchar_t* target,
                                  const wchar_t* metafilePath,
                                  int width,
                                  int height,
                                  int optionFlags,
                                  int orientation,
                                  int pixelStep,
                                  int joinGap,
                                  int layerCount,
                                  const void* layers);
// Reads a packed graphic. With only packedPath (every other argument null) returns its layer
// count. Otherwise also fills every non-null out place, copies the layer records into layers
// (room for as many as the first call returned) and writes the metafile to metafileOut.
// A truncated, damaged or foreign file returns 0 and writes nothing.
int __stdcall ReadPackedGraphic(const wchar_t* metafileOut,
                                const wchar_t* packedPath,
                                SIZE* size,
                                BYTE* optionByte8,
                                BYTE* optionByte9,
                                int* orientation,
                                int* pixelStep,
                                int* joinGap,
                                void* layers);
}
