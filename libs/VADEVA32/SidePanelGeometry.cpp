// The side panels' areas. The command panel is a control pad: a jog cross with park in its
// middle on the left, six command buttons in two columns on the right, and the two jog
// steps as value fields along the bottom. The layers and settings panels have small buttons
// at the right end of their captions.
#include "SidePanelGeometry.h"

#include <algorithm>

namespace vadeva {
namespace {

RECT Box(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return RECT{0, 0, 0, 0};
    return RECT{left, top, right, bottom};
}

// The caption button `slot` places from the right edge (0 the rightmost).
RECT CaptionButton(int slot, int width, int captionHeight) {
    const int right = width - 1 - slot * captionHeight;
    return Box(right - captionHeight + 2, 2, right - 1, captionHeight - 2);
}

RECT CommandPadArea(int area, int width, int height, int captionHeight) {
    const int pad = std::max(2, captionHeight / 4);
    const int gap = std::max(2, pad / 2);
    const int left = pad;
    const int right = width - pad;
    const int top = captionHeight + pad;
    const int bottom = height - pad;
    const int fieldHeight = captionHeight;
    const int fieldTop = bottom - fieldHeight;
    const int middle = (left + right) / 2;
    if (area == kStepX)
        return Box(left, fieldTop, middle - gap / 2, bottom);
    if (area == kStepY)
        return Box(middle + (gap + 1) / 2, fieldTop, right, bottom);

    const int available = fieldTop - pad - top;
    const int cell = std::max(0, std::min(available / 3, (right - left) * 5 / 9 / 3));
    const int padLeft = left;
    const int padTop = top + (available - 3 * cell) / 2;
    const auto padCell = [&](int column, int row) {
        return Box(padLeft + column * cell + gap / 2, padTop + row * cell + gap / 2,
                   padLeft + (column + 1) * cell - gap / 2, padTop + (row + 1) * cell - gap / 2);
    };
    switch (area) {
        case kJogUp:
            return padCell(1, 0);
        case kJogLeft:
            return padCell(0, 1);
        case kPark:
            return padCell(1, 1);
        case kJogRight:
            return padCell(2, 1);
        case kJogDown:
            return padCell(1, 2);
        default:
            break;
    }

    // Two columns of three command buttons right of the pad.
    const int columnsLeft = padLeft + 3 * cell + pad;
    const int buttonWidth = (right - columnsLeft - gap) / 2;
    const int buttonHeight = (available - 2 * gap) / 3;
    const auto button = [&](int column, int row) {
        const int x = columnsLeft + column * (buttonWidth + gap);
        const int y = top + row * (buttonHeight + gap);
        return Box(x, y, x + buttonWidth, y + buttonHeight);
    };
    switch (area) {
        case kStart:
            return button(0, 0);
        case kStopOrDiscard:
            return button(1, 0);
        case kOutlineRun:
            return button(0, 1);
        case kReleaseMotors:
            return button(1, 1);
        case kReconnect:
            return button(0, 2);
        case kOpenSettings:
            return button(1, 2);
        default:
            return Box(0, 0, 0, 0);
    }
}

}  // namespace

RECT PanelAreaRect(int kind, int area, int width, int height, int captionHeight) {
    if (width <= 0 || height <= 0 || captionHeight <= 0)
        return Box(0, 0, 0, 0);
    switch (kind) {
        case kCommandPanel:
            return CommandPadArea(area, width, height, captionHeight);
        case kLayersPanel:
            if (area == kLayerDown)
                return CaptionButton(0, width, captionHeight);
            if (area == kLayerUp)
                return CaptionButton(1, width, captionHeight);
            return Box(0, 0, 0, 0);
        case kSettingsPanel:
            return area == kCloseSettings ? CaptionButton(0, width, captionHeight)
                                          : Box(0, 0, 0, 0);
        default:
            return Box(0, 0, 0, 0);
    }
}

int PanelAreaAt(int kind, int width, int height, int captionHeight, int x, int y) {
    for (int area = 1; area <= kHighestArea; ++area) {
        const RECT rect = PanelAreaRect(kind, area, width, height, captionHeight);
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
            return area;
    }
    return 0;
}

int PanelColumnWidth(int width, int captionHeight) {
    return std::max(0, (width - captionHeight) * 3 / 10);
}

}  // namespace vadeva
