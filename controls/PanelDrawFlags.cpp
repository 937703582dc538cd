/*
 * Packs a panel's draw state into one flags word, builds the job-state word it carries, and sizes
 * the caption.
 */
#include "controls/PanelDrawFlags.h"

uint32_t PanelDrawFlags(int areaCode, const PanelDrawState& state) {
    uint32_t flags = static_cast<uint32_t>(state.drawingStyle) & 0xFFF;
    flags |= (static_cast<uint32_t>(areaCode) & 0x3F) << 12;
    // Area 0 is never marked pressed, even when pressedArea is 0.
    if (areaCode != 0 && areaCode == state.pressedArea)
        flags |= 0x40000;
    // Only the running, not-paused and progress bits of jobState pass through.
    flags |= state.jobState & (kJobNotPaused | kJobRunning | kJobProgressMask);
    flags |= (static_cast<uint32_t>(state.windowKind) & 3) << 21;
    if (state.rotary)
        flags |= 0x800000;
    return flags;
}

uint32_t PanelJobState(int progress, bool running, bool notPaused) {
    uint32_t state = (static_cast<uint32_t>(progress) << kJobProgressShift) & kJobProgressMask;
    if (running)
        state |= kJobRunning;
    if (notPaused)
        state |= kJobNotPaused;
    return state;
}

int PanelCaptionHeight(int pixelsPerInch) {
    int height = pixelsPerInch / 4;
    // At 120 ppi this gives 30, and at 100 ppi 25 is rounded up to 26.
    return height % 2 != 0 ? height + 1 : height;
}
