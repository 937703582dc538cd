/*
 * Splits a layer item's row into five side-by-side areas, using the column width and the row's own
 * height, and finds which area holds a point. LayerAreaAt tests each area's rectangle from
 * LayerAreaRect, so hit-testing and painting always agree on the same boundaries.
 */
#include "LayerGeometry.h"

#include <algorithm>

namespace vadeva {

// Example with c = 100 and item {10, 0, 400, 20}: mode is [110, 130), power [130, 210), output
// [210, 230), speed [230, 400). Right edges are clamped to the item. An area that ends up empty, a
// row with no height, or an unknown area number gives the zero rectangle.
RECT LayerAreaRect(const RECT& item, int columnWidth, int area) {
    const int h = item.bottom - item.top;
    const int c = columnWidth;
    int from = 0;
    int to = 0;
    switch (area) {
        case kLayerSwatch:
            from = 0, to = c;
            break;
        case kLayerMode:
            from = c, to = c + h;
            break;
        case kLayerPower:
            from = c + h, to = 2 * c;
            break;
        case kLayerOutput:
            from = 2 * c, to = 2 * c + h;
            break;
        case kLayerSpeed:
            from = 2 * c + h, to = item.right - item.left;
            break;
        default:
            return RECT{0, 0, 0, 0};
    }
    const int left = item.left + std::max(0, from);
    const int right = std::min<int>(item.right, item.left + to);
    if (right <= left || h <= 0)
        return RECT{0, 0, 0, 0};
    return RECT{left, item.top, right, item.bottom};
}

// Tests the areas in order with half-open bounds, so a point on a shared edge belongs to the area
// on its right. It returns 0 when no area contains the point.
int LayerAreaAt(const RECT& item, int columnWidth, int x, int y) {
    for (int area = kLayerSwatch; area <= kLayerSpeed; ++area) {
        const RECT rect = LayerAreaRect(item, columnWidth, area);
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
            return area;
    }
    return 0;
}

}  // namespace vadeva
