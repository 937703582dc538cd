// The program's libraries are real DLLs in the program folder, with undecorated exports.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/ORVIMG32.h"

namespace {

TEST(Libraries, EveryLibraryLoadsFromTheProgramFolder) {
    for (const wchar_t* name : {L"Gravora.dll", L"Kalvex.dll", L"VADEVA32.dll", L"ORVDLG32.dll",
                                L"ORVIMG32.dll", L"Metafixa.dll"}) {
        // A bare name makes LoadLibraryW search the application's folder first. A null result
        // therefore means the DLL is not found beside the program.
        HMODULE library = LoadLibraryW(name);
        // The cast streams only the name's address, because a wide string cannot go into the
        // narrow failure message.
        EXPECT_NE(library, nullptr) << "cannot load " << static_cast<const void*>(name);
        if (library)
            FreeLibrary(library);
    }
}

TEST(Libraries, ImagingExportsAreUndecoratedAndCallable) {
    // GetModuleHandleW does not load anything, so the library must already be in the process.
    HMODULE imaging = GetModuleHandleW(L"ORVIMG32.dll");
    ASSERT_NE(imaging, nullptr);
    EXPECT_NE(GetProcAddress(imaging, "ImagingInitialize"), nullptr);
    // The name decorated with @0 must not be exported; only the plain name is.
    EXPECT_EQ(GetProcAddress(imaging, "ImagingInitialize@0"), nullptr);
    // Each call is made twice, which checks that repeated initialize and finalize calls are
    // accepted.
    ImagingInitialize();
    ImagingInitialize();
    ImagingFinalize();
    ImagingFinalize();
}

}  // namespace
