// Records exchanged with the engine. Their layouts are part of the interface: the program,
// the job thread and the engine's files all rely on these exact sizes and offsets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumacarve {

// Default parameters of one processing mode: speed in mm/s and power in percent.
struct ModeEntry {
    double value;
    double percent;
};

// Item 23 and the block handed with command 8: entry k belongs to processing mode k.
struct ModeParams {
    ModeEntry entry[3];
};

// Handed with commands 30 and 25: the size of a layer's dot image and its bands.
struct BandHeader {
    int32_t width;
    int32_t height;
    int32_t bands;
    int32_t lastBandRows;
};

// Handed with command 26: an HPGL job by file name.
struct HpglJobRecord {
    const wchar_t* path;
    int32_t pixelWidth;
    int32_t pixelHeight;
    int32_t unused;
    double widthPerStep;
    double heightPerStep;
    int32_t reserved0;
    int32_t reserved1;
};

// Settings items for GetEngineSetting: what the pointer points to.
enum EngineItem : int {
    ItemBedSize = 0,           // 2 doubles, mm
    ItemValueMaximum = 1,      // 2 doubles: largest speed in mode 0 and in other modes
    ItemJogSteps = 2,          // 2 doubles, mm (0 = one machine step)
    ItemJobPosition = 3,       // 2 doubles, mm
    ItemMachineStep = 5,       // double, millionths of a mm
    ItemJoinGap = 6,           // double, mm
    ItemHomeSwitches = 7,      // byte: the machine has home switches
    ItemMirror = 8,            // byte
    ItemKeepProportions = 9,   // byte
    ItemRotary = 10,           // byte: rotary attachment in use
    ItemHoldJobs = 11,         // byte
    ItemReturnToOrigin = 12,   // byte
    ItemWriteEngraveFile = 13, // byte
    ItemBoardCode = 15,        // int32
    ItemRepeat = 16,           // int32, 1 to 65535
    ItemOrientation = 17,      // int32, 0 to 3
    ItemLocateMode = 18,       // int32, 0 to 8
    ItemOriginCorner = 19,     // byte, 0 to 3
    ItemScanMode = 20,         // int32, 0 to 5
    ItemConnectionCode = 21,   // int32, cleared when the connection is lost
    ItemPixelSteps = 22,       // 2 int32: mode 0, other modes
    ItemModeDefaults = 23,     // ModeParams
    ItemSpeedUp = 24,          // double: the virtual machine's simulated seconds per second
    ItemOutputFolder = 25,     // 260 wide characters: the virtual machine's output folder
    ItemSettingsAccepted = 26, // byte: the machine settings were accepted once
    ItemRotaryDiameters = 27,  // 2 doubles, mm: object and roller diameter
};

// One colour layer of a document.
struct LayerEntry {
    uint8_t output;
    uint8_t reserved0[3];
    uint32_t color;
    int32_t mode;
    int32_t tenths;
    uint8_t engine0[8];
    double value;
    uint8_t engine1[8];
};

// Filled by ReadCoordinateSystem and handed back with command 3.
struct CoordinateSystem {
    int32_t originCorner;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    int32_t locateMode;    // 0 to 8
};

static_assert(sizeof(ModeEntry) == 16);
static_assert(sizeof(ModeParams) == 48);
static_assert(sizeof(BandHeader) == 16);
static_assert(sizeof(LayerEntry) == 40);
static_assert(offsetof(LayerEntry, output) == 0);
static_assert(offsetof(LayerEntry, color) == 4);
static_assert(offsetof(LayerEntry, mode) == 8);
static_assert(offsetof(LayerEntry, tenths) == 12);
static_assert(offsetof(LayerEntry, engine0) == 16);
static_assert(offsetof(LayerEntry, value) == 24);
static_assert(offsetof(LayerEntry, engine1) == 32);
static_assert(sizeof(CoordinateSystem) == 8);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(HpglJobRecord) == 40);
static_assert(offsetof(HpglJobRecord, pixelWidth) == 4);
static_assert(offsetof(HpglJobRecord, pixelHeight) == 8);
static_assert(offsetof(HpglJobRecord, widthPerStep) == 16);
static_assert(offsetof(HpglJobRecord, heightPerStep) == 24);
static_assert(offsetof(HpglJobRecord, reserved0) == 32);
static_assert(offsetof(HpglJobRecord, reserved1) == 36);
#endif

// Bytes of one row of a dot image: every row is padded to 32 bits.
constexpr int32_t DotRowBytes(int32_t width) {
    return ((width + 31) / 32) * 4;
}

// Engine notices, message 0x466: wParam is the code, lParam the parameter.
constexpr unsigned EngineNoticeMessage = 0x466;
enum EngineNotice : int {
    NoticeConnection = 0,    // connection state, an index into the status texts
    NoticeDevice = 1,        // 0: machine ready; other: identified device
    NoticeProgress = 2,      // 0 to 100
    NoticeJobEnded = 3,      // no parameter
    NoticeJobResult = 5,     // below 0 failed, 0 stopped, above 0 finished
    NoticeTransfer = 7,      // data transfer progress 0 to 100
    NoticeRefresh = 10,      // refresh the commands
    NoticeMessageBox = 11,   // show the engine's message
    NoticeLayerTaken = 12,   // the previous layer's dot image was taken
    NoticeDescription = 13,  // new board description code
};

// Connection states: the parameter of notice 0.
enum ConnectionState : int {
    StateNoMachine = 0,
    StateLooking = 1,
    StateReady = 2,
    StateReceiving = 3,
    StateRunning = 4,
    StatePaused = 5,
    StateStopping = 6,
    StateFinished = 7,
    StateHeld = 8,
    StateHoming = 9,
    StateMotorsReleased = 10,
    StateParking = 11,
    StateOutline = 12,
    StateConnectionLost = 13,
    StateNotResponding = 14,
    StateSettingsNeeded = 15,
    StateVirtualMachine = 16,
};

}  // namespace lumacarve
