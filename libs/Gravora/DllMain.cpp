/*
 * Saves the engine's settings at process detach if the engine was ever made; per-thread
 * notifications are switched off.
 */
#include <windows.h>

#include "libs/Gravora/Engine.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    if (reason == DLL_PROCESS_DETACH)
        if (lumacarve::Engine* engine = lumacarve::EngineIfMade())
            engine->settings.SaveAtExit();
    return TRUE;
}
