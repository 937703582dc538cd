// The flags word with which the control library draws a side panel or one of its areas.
#pragma once

#include <cstdint>

// Area codes above this draw the area in its normal (not hovered) look.
constexpr int kNormalLookArea = 0x20;

// Job-state bits, as the library reads them in the drawing flags.
constexpr uint32_t kJobNotPaused = 0x80000;
constexpr uint32_t kJobRunning = 0x100000;
constexpr uint32_t kJobProgressMask = 0x7F000000;
constexpr int kJobProgressShift = 24;

struct PanelDrawState {
    int drawingStyle = 0;
    int pressedArea = 0;
    uint32_t jobState = 0;
    int windowKind = 0;
    bool rotary = false;
};

// Bits 0-11 the drawing style, 12-17 the area code, 0x40000 when the code is the pressed area,
// the running, not-paused and progress bits of the job state, 21-22 the window kind, 0x800000
// rotary.
uint32_t PanelDrawFlags(int areaCode, const PanelDrawState& state);

// The job-state word: progress in bits 24-30, running and not-paused bits.
uint32_t PanelJobState(int progress, bool running, bool notPaused);

// The caption's height at a screen's pixels per inch: a quarter of it, made even.
int PanelCaptionHeight(int pixelsPerInch);
