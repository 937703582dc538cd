// The controls unit's start-up and what it provides to every form: the fixed edit height and
// the screen cursor slots.
#pragma once

#include "toolkit/Controls.h"

// Screen cursor slots filled at start-up.
constexpr TCursor kMoveCursorSlot = 1;
constexpr TCursor kWaitCursorSlot = 2;
constexpr TCursor kHandCursorSlot = 3;

// Measures the height of a one-line edit on a hidden form and stores it in the control
// library; 0 when the probe fails.
int MeasureFixedEditHeight();
// The height of every spin edit and combo box, measured on first need.
int FixedEditHeight();
// Once, before any form exists: the fixed edit height, then the three cursor slots.
void InitializeTesselGUI();
