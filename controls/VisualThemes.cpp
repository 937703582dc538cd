/*
 * True only when themes are active system-wide and for this application.
 */
#include "controls/VisualThemes.h"

#include <windows.h>

#include <uxtheme.h>

bool VisualThemesEnabled() {
    return IsThemeActive() && IsAppThemed();
}
