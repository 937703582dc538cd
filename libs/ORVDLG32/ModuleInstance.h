// The library's own module, for its window classes and dialog resources.
#pragma once

#include <windows.h>

namespace lumacarve::dialogs {

inline HINSTANCE ModuleInstance() {
    static const char anchor = 0;
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&anchor), &module);
    return module;
}

}  // namespace lumacarve::dialogs
