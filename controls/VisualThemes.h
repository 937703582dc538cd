// Whether the system draws standard controls with visual themes.
#pragma once

bool VisualThemesEnabled();
