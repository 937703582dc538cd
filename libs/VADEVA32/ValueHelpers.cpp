// Small value helpers the program shares with the library.
#include <windows.h>

#include <cstring>

#include "engine/VADEVA32.h"

// Compares case-insensitively over indexes 0 to highest inclusive and skips null entries. The
// first match wins, and no match or a null argument gives -1.
int __stdcall IndexOfText(const wchar_t* text, const wchar_t* const* entries, int highest) {
    if (!text || !entries)
        return -1;
    for (int index = 0; index <= highest; ++index) {
        if (entries[index] && lstrcmpiW(text, entries[index]) == 0)
            return index;
    }
    return -1;
}

int __stdcall Min(int a, int b) {
    return a < b ? a : b;
}

int __stdcall Max(int a, int b) {
    return a > b ? a : b;
}

void __stdcall MakeFloatPoint(double* point, double x, double y) {
    if (!point)
        return;
    point[0] = x;
    point[1] = y;
}

void __stdcall SwapValues(void* a, void* b, int byteCount) {
    unsigned char held[64];
    // Only 1 to 64 bytes are swapped, through the stack buffer; any other count, a null pointer or
    // the same address leaves both untouched.
    if (!a || !b || byteCount <= 0 || byteCount > static_cast<int>(sizeof(held)) || a == b)
        return;
    std::memcpy(held, a, byteCount);
    std::memmove(a, b, byteCount);
    std::memcpy(b, held, byteCount);
}
