/*
 * Exercises the owning handle wrappers with real GDI and kernel objects. A move leaves the source
 * empty, and the last owner deletes the object once. Release hands the object out undeleted, and
 * Reset deletes the object it replaces. SelectedObject must put a memory DC's previous brush back
 * when its scope ends, with a SavedDCState nested inside it.
 */
#include "libs/shared/Win32Handles.h"

#include <gtest/gtest.h>

namespace lumacarve {
namespace {

bool IsLiveGdiObject(HGDIOBJ object) {
    // GetObjectType gives 0 for a handle that no longer names a GDI object, which is how the tests
    // see that an object was deleted.
    return GetObjectType(object) != 0;
}

TEST(UniqueHandle, DeletesOnceAndMovesOwnership) {
    HBRUSH raw = CreateSolidBrush(RGB(1, 2, 3));
    {
        UniqueBrush first(raw);
        UniqueBrush second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Get(), raw);
        UniqueBrush third;
        third = std::move(second);
        // After the two moves only third owns the brush, and the brush stays live until that scope
        // closes.
        EXPECT_TRUE(IsLiveGdiObject(raw));
    }
    EXPECT_FALSE(IsLiveGdiObject(raw));
}

TEST(UniqueHandle, ReleaseHandsOverAndResetReplaces) {
    HPEN kept = CreatePen(PS_SOLID, 1, 0);
    HPEN replaced = CreatePen(PS_SOLID, 1, 0);
    HPEN replacement = CreatePen(PS_SOLID, 1, 0);
    {
        UniquePen owner(kept);
        // Release leaves owner empty, so the later Reset calls never delete kept. The test frees
        // kept by hand at the end.
        EXPECT_EQ(owner.Release(), kept);
        owner.Reset(replaced);
        // Resetting over replaced deletes it. The replacement is deleted later, when owner leaves
        // the scope.
        owner.Reset(replacement);
        EXPECT_FALSE(IsLiveGdiObject(replaced));
    }
    EXPECT_FALSE(IsLiveGdiObject(replacement));
    EXPECT_TRUE(IsLiveGdiObject(kept));
    DeleteObject(kept);
}

TEST(UniqueHandle, FileHandleTreatsInvalidValueAsEmpty) {
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null, so the file wrapper has to
    // count that value as empty.
    UniqueFile missing(CreateFileW(L"Z:\\no\\such\\folder\\file", GENERIC_READ, 0, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing);
    UniqueKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_TRUE(event);
}

TEST(SelectedObject, PutsThePreviousObjectBack) {
    UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    UniqueBrush brush(CreateSolidBrush(RGB(9, 9, 9)));
    HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_BRUSH);
    {
        SelectedObject selected(dc.Get(), brush.Get());
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), brush.Get());
        // It is built after the selection, so it is destroyed first. The DC state is therefore
        // restored before the brush is selected back.
        SavedDCState saved(dc.Get());
        SetTextColor(dc.Get(), RGB(1, 2, 3));
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), before);
}

TEST(WindowDC, GivesTheScreenDCBack) {
    WindowDC screen(nullptr);
    ASSERT_NE(screen.Get(), nullptr);
    EXPECT_GT(GetDeviceCaps(screen.Get(), LOGPIXELSX), 0);
}

}  // namespace
}  // namespace lumacarve
