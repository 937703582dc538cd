// The indexed store: status values, commands and settings items. No exception leaves these.
#include "engine/Gravora.h"
#include "libs/Gravora/Engine.h"
#include "libs/Gravora/Geometry.h"
#include "libs/Gravora/HpglFile.h"

using namespace lumacarve;

namespace {

// Treats the value passed through the store as the address of a T.
template <typename T>
const T* As(intptr_t value) {
    return reinterpret_cast<const T*>(value);
}

// Sizes the dots from the record and the settings' x step, loads the file and rasterizes it. A
// record that cannot be sized, a file that does not load or an empty result hands nothing to the
// intake.
void TakeHpglJob(Engine& e, const HpglJobRecord* record) {
    int32_t size[2];
    if (!record || !HpglJobDots(*record, XStepMm(e.settings.Block()), size))
        return;
    const auto plot = LoadHpglFile(record->path);
    std::vector<uint8_t> dots = plot ? PlotDots(*plot, size[0], size[1]) : std::vector<uint8_t>();
    if (!dots.empty())
        e.intake.TakeDots(std::move(dots), size[0], size[1]);
}

// Maps command indexes to engine calls. Every case returns 0 except 30, which returns whatever
// LayerBuffer gives.
intptr_t Command(Engine& e, int32_t index, intptr_t value) {
    switch (index) {
        case 1:
            // The window is registered first, because WindowRegistered posts its notices to it.
            e.status.RegisterWindow(reinterpret_cast<HWND>(value));
            e.machine.WindowRegistered();
            return 0;
        case 6: e.intake.SetMode(static_cast<int32_t>(value)); return 0;
        case 8: e.intake.SetModeParams(As<ModeParams>(value)); return 0;
        case 16: e.intake.Run(); return 0;
        case 17: e.machine.TogglePause(); return 0;
        // A value of 1 means the program is closing.
        case 18: e.intake.Stop(value == 1); return 0;
        case 19: e.intake.SetOrigin(As<double>(value)); return 0;
        case 22: e.texts.Assign(As<wchar_t>(value)); return 0;
        case 24: e.intake.TakeBitmap(reinterpret_cast<HBITMAP>(value)); return 0;
        case 25: e.intake.LayerComplete(As<BandHeader>(value)); return 0;
        case 26: TakeHpglJob(e, As<HpglJobRecord>(value)); return 0;
        case 29: e.intake.SetEngraveFile(As<wchar_t>(value)); return 0;
        case 30:
            return reinterpret_cast<intptr_t>(e.intake.LayerBuffer(As<BandHeader>(value)));
        case 35: e.machine.ReleaseMotors(); return 0;
        case 36: e.intake.BeginLayer(); return 0;
        case 37: e.intake.BeginSingleJob(); return 0;
        case 38: e.intake.DiscardHeld(); return 0;
        case 104: e.machine.Park(); return 0;
        // 3, 7, 9, 11, 12, 14 and 40 hand back values the engine reads from its own items
        // when a job is made; nothing to do when they arrive.
        default: return 0;
    }
}

}  // namespace

// Two indexes are answered from the settings block and all others from the status values. An
// exception gives 0.
int32_t __stdcall GetEngineParam(int32_t index) {
    try {
        Engine& e = TheEngine();
        switch (index) {
            case StatusSettingsAccepted: return e.settings.Block().settingsAccepted ? 1 : 0;
            case StatusHomeSwitches: return e.settings.Block().homeSwitches ? 1 : 0;
            default: return e.status.Get(index);
        }
    } catch (...) {
        return 0;
    }
}

intptr_t __stdcall SetEngineParam(int32_t index, intptr_t value) {
    try {
        return Command(TheEngine(), index, value);
    } catch (...) {
        return 0;
    }
}

// Returns the address of the item that SettingsItem picks, or null on an exception.
void* __stdcall GetEngineSetting(int32_t item) {
    try {
        return SettingsItem(TheEngine().settings.Block(), item);
    } catch (...) {
        return nullptr;
    }
}
