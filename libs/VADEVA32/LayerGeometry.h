// The columns of a layer item. Pure functions of the item's rectangle.
#pragma once

#include <windows.h>

namespace vadeva {

// 1 colour swatch and output, 2 mode, 3 power, 4 output switch, 5 speed.
enum LayerArea { kLayerSwatch = 1, kLayerMode = 2, kLayerPower = 3, kLayerOutput = 4, kLayerSpeed = 5 };

// The area's rectangle inside the item: [0, c) swatch, [c, c + h) mode, [c + h, 2c) power,
// [2c, 2c + h) output switch, [2c + h, right) speed, with c the column width and h the
// item's height.
RECT LayerAreaRect(const RECT& item, int columnWidth, int area);
// The area under (x, y), or 0 outside the item.
int LayerAreaAt(const RECT& item, int columnWidth, int x, int y);

}  // namespace vadeva
