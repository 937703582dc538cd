// The engraving engine: status values and commands, persistent settings items, job intake,
// engrave files, previews and size conversions. Every function may be called from any
// thread; none waits on the machine's work.
#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/EngineTypes.h"


extern "C" {

// Status value by index; 0 for an unknown index.
int32_t __stdcall GetEngineParam(int32_t index);
// Command by index; the value is a number or a pointer the caller owns for the call. The
// result is the dot image buffer for command 30 and 0 otherwise.
intptr_t __stdcall SetEngineParam(int32_t index, intptr_t value);
// Pointer into the engine's settings for an item (see EngineItem); null for an unknown item.
void* __stdcall GetEngineSetting(int32_t item);

BOOL __stdcall InitializeEngraver(int32_t home, int32_t reserved);
BOOL __stdcall JobMayStart(HWND window);
void __stdcall ScaleFactorsForMm(double* ratio, const double* sizeMm);
void __stdcall ScaleFactorsForPixels(double* ratio, const int32_t* sizePixels);
void __stdcall PixelSizeToMm(double* sizeMm, int32_t width, int32_t height, BOOL isHpgl);
void __stdcall MmToPixelSize(int32_t* sizePixels, double widthMm, double heightMm);
BOOL __stdcall HpglPixelSize(int32_t* sizePixels, const wchar_t* path);

// A new bitmap owned by the caller, or null.
HBITMAP __stdcall RenderHpglPreview(const wchar_t* path, const int32_t* pixelSize, int32_t width,
                                    int32_t height);
HBITMAP __stdcall RenderPreviewBitmap(const wchar_t* path, int32_t width, int32_t height);
// The preview turned by item 17 and mirrored by item 8: a new bitmap owned by the caller, or
// the same handle when neither applies.
HBITMAP __stdcall OrientPreviewBitmap(HBITMAP bitmap);
int32_t __stdcall PreviewRotation();

void __stdcall JobOriginFor(double* origin, double xMm, double yMm, int32_t reserved);
double __stdcall YStepMm();
void __stdcall ReadCoordinateSystem(lumacarve::CoordinateSystem* system);
int32_t __stdcall LocateModeOfIndex(int32_t index);
int32_t __stdcall IndexOfLocateMode();
void __stdcall WriteIntItem(int32_t* item, int32_t value, int32_t code);
void __stdcall WriteBoolItem(uint8_t* item, BOOL value, int32_t code);
void __stdcall WriteJoinGap(double mm);

// Text of a description code (0, 1: panel labels; 2, 3: the board's two lines) into a
// buffer of 262 wide characters; returns the buffer.
wchar_t* __stdcall BoardDescription(int32_t code, wchar_t* buffer);
void __stdcall RelocateDevice();
BOOL __stdcall RunOutline(double widthMm, double heightMm, double xMm, double yMm, int32_t a,
                          int32_t b, int32_t c, int32_t d);

BOOL __stdcall LookupLayerColor(lumacarve::LayerEntry* layer);
void __stdcall AddLayerColor(const lumacarve::LayerEntry* layer);
void __stdcall StoreLayerParams(const lumacarve::LayerEntry* layer);

BOOL __stdcall ShowMachineSettings(HWND owner, int32_t imageIndex, const wchar_t* title,
                                   const wchar_t* caption, const wchar_t* languageFile);
BOOL __stdcall ShowRotarySettings(HWND owner, const wchar_t* languageFile);
BOOL __stdcall ShowLoadJobSettings(HWND owner, int32_t imageIndex, const wchar_t* languageFile);
int32_t __stdcall LoadJobFile(HWND owner, int32_t holdSelection, int32_t repeat);
void __stdcall GravoraDLL_ThemesUpdate();
}
