// Metafile helper: where to play a metafile so that its drawing fills a bitmap exactly.
#pragma once

#include <windows.h>

extern "C" {

// Fills rect with the rectangle to hand to PlayEnhMetaFile so that the metafile's frame (the
// extent that MetafileSizeMm reports) covers exactly the pixels 0..width-1 by 0..height-1,
// wherever the drawing lies inside its frame. False, with rect (0, 0, width, height), when
// the metafile has no usable frame or the size is below 1.
BOOL __stdcall MetafileFitRect(RECT* rect, HENHMETAFILE metafile, int width, int height);
}
