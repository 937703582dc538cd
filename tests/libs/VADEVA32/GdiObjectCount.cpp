/*
 * Counts the GDI objects the process holds for leak tests: the system's count from GetGuiResources
 * when that is nonzero, otherwise, only when ntdll exports Wine's version call, the used entries
 * of Wine's shared handle table found through the PEB. Returns -1 when neither applies.
 */
#include "GdiObjectCount.h"

#include <windows.h>

#include <cstdint>

namespace {

// Wine's layout of one entry of the table the PEB points to (GdiSharedHandleTable).
struct WineGdiHandleEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t userPointer;
};
static_assert(sizeof(WineGdiHandleEntry) == 24);
constexpr int kWineMaxGdiHandles = 0x4000;

bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

int WineTableCount() {
    const std::uint8_t* peb = nullptr;
    // fs:0x30 holds the PEB address on 32-bit x86, so this read works only on that target.
    asm("movl %%fs:0x30, %0" : "=r"(peb));
    const auto* table = *reinterpret_cast<const WineGdiHandleEntry* const*>(peb + 0x94);
    if (!table)
        return -1;
    int count = 0;
    for (int i = 0; i < kWineMaxGdiHandles; ++i)
        count += table[i].type != 0;
    return count;
}

}  // namespace

int GdiObjectCount() {
    const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (count)
        return static_cast<int>(count);
    return RunningUnderWine() ? WineTableCount() : -1;
}
