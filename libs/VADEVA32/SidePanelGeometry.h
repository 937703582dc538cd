// Where the clickable areas of the side panels lie. Pure functions of the panel's size.
#pragma once

#include <windows.h>

namespace vadeva {

enum PanelKind { kSettingsPanel = 0, kLayersPanel = 1, kCommandPanel = 2 };

// Area numbers of the command panel (a machine control pad).
enum CommandArea {
    kReconnect = 1,
    kReleaseMotors = 2,
    kStopOrDiscard = 3,
    kPark = 5,
    kOutlineRun = 6,
    kOpenSettings = 8,
    kStart = 9,
    kJogUp = 10,
    kJogDown = 11,
    kJogLeft = 12,
    kJogRight = 13,
    kStepX = 14,
    kStepY = 15,
};
// Layers panel: move the selected layer.
constexpr int kLayerDown = 1;
constexpr int kLayerUp = 2;
// Settings panel: the button that closes it.
constexpr int kCloseSettings = 1;

constexpr int kHighestArea = 15;

// The area's rectangle in panel coordinates; empty (all zero) when the kind has no such area.
RECT PanelAreaRect(int kind, int area, int width, int height, int captionHeight);
// The area under (x, y), or 0.
int PanelAreaAt(int kind, int width, int height, int captionHeight, int x, int y);
// The width of a value column of the layer list that fills a panel this wide.
int PanelColumnWidth(int width, int captionHeight);

}  // namespace vadeva
