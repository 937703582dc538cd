// The running system's major version.
#include "engine/ORVIMG32.h"

namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);

}  // namespace

int __stdcall SystemMajorVersion() {
    // GetVersionEx answers what the program's manifest allows it to know; ntdll tells the truth.
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void*>(ntdll ? GetProcAddress(ntdll, "RtlGetVersion") : nullptr));
    if (rtlGetVersion && rtlGetVersion(&version) == 0)
        return static_cast<int>(version.dwMajorVersion);
    return static_cast<int>(LOBYTE(LOWORD(GetVersion())));
}
