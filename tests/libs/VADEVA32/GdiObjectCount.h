// How many GDI objects the process holds, for leak tests.
#pragma once

// The system's count where it keeps one (GetGuiResources); under Wine, which does not, the
// live entries of the process's GDI handle table. -1 when neither is available.
int GdiObjectCount();
