#pragma once

// The records the shared module is made of: plain data, which every floor may know.

#include "gen1/protocol/PointTables.h"
#include "shared/TuningPresets.h"

#include <QString>
#include <array>
#include <cstdint>

namespace torvex106 {

// The persisted communication and language settings, named after their keys in the settings store.
struct RegistrySettings {
    bool Rs232cMode = false; // "USB-RS232C": True is the "RS232C" connection, False "USB"
    int PortNumber = 1;
    int AxisNumber = 0; // 0 to 14; 15 addresses all axes and gets no reply
    QString BaudRate = QStringLiteral("9600");
    bool Online = true;
    bool RtMon = true; // the real-time monitor: the "ma" poll cycle runs while set
    std::array<bool, 3> WriteSel{true, true, true}; // parameters, points, command table: non-volatile
    int PrmCnctSel = 0;
    bool AxisCngCtn = true;
    bool PrmCnctCtn = true;
    int Language = 0; // 0 English, 1 Japanese

    bool operator==(const RegistrySettings&) const = default;
};

// The state of the link to the selected driver.
struct DriveLinkState {
    bool PortOpened = false;
    bool Linked = false;
    int RomVersion = 0;           // driver version x 100, 0 until "PR77" has been answered
    std::uint32_t StatusWord = 0; // unsigned 16-bit status word of the last monitor reply
    bool AlarmPending = false;
    int TxTimeMs = 0;
    bool EchoReadCommands = false;
    bool InComDialogShown = false;
};

// The receive side of the status strip.
struct ReplyAssembly {
    static constexpr char FrameStx = '\x02';
    static constexpr char FrameEtx = '\x03';
    static constexpr char FrameEot = '\x04';
    QString RxBuffer; // one character per received byte
};

constexpr int kParameterCount = 120;

constexpr int kUserParameterCount = 60;

// The driver's 120 parameters (0 to 59 user, 60 to 119 system).
struct ParameterTable {
    std::array<std::int32_t, kParameterCount> ParamValue{};
    std::array<bool, kParameterCount> ParamDirty{};
    std::array<std::int32_t, kParameterCount> ParamMin{};
    std::array<std::int32_t, kParameterCount> ParamMax{};
    std::array<bool, kParameterCount> ParamRebootFlag{};
    bool KeepPrm45 = false;           // parameter 45 is written back after parameter 1, without a restart
    bool PrmFileHasSystem = false;    // the parameter file being read carries parameters 60 to 119
    bool PrmCompareAfterRead = false; // a parameter file waits for the driver's values to be compared
    QString RebootList;               // the restart-needing parameters written so far
    bool RebootNeeded = false;
};

// The values of parameters 11 to 16 for each tuning level 0 to 15 (the value of parameter 10).
constexpr int kTuningLevelCount = tuning::kLevelCount;
constexpr int kFirstTunedParameter = 11;
constexpr int kTunedParameterCount = tuning::kTunedParameterCount;
using PresetTuningTable = tuning::PresetTable;

// What a table transfer does: reads the table (whole, or one item at a time) or writes its marked
// items one per command.
enum class TransferKind { Read, Write };

// One table's transfer: the table holds data, a transfer runs, the item in flight, what it does.
struct TableTransferState {
    bool Loaded = false;
    bool Busy = false;
    int Index = 0;
    TransferKind Kind = TransferKind::Read;
};

enum CaptureStates { CaptureIdle = 0, CaptureTriggerWaiting = 1, CaptureTriggered = 2, CaptureReceiving = 3 };

struct WaveMonCapture {
    int TrgPosition = 128;                // 1/256 of the record
    std::array<int, 2> ZeroLevel{50, 50}; // percent of the picture height
    int CaptureState = CaptureIdle;
    bool StartPosted = false; // Run was clicked: the start waits for its turn or for its answer
    bool ComboRefill = false; // the lists are being refilled after a language switch
    // Buffer 0 receives a capture, 1 holds the current one, 2 the previous one; channel 0 is the
    // velocity, 1 the torque command.
    static constexpr int kBuffers = 3;
    static constexpr int kSamples = 250;
    std::array<std::array<std::array<std::int16_t, 2>, kSamples>, kBuffers> WaveData{};
    std::array<std::array<std::int16_t, kSamples>, kBuffers> LogicData{};
    // Retry-timer ticks without a new character while the data of a triggered capture are awaited.
    int StalledTicks = 0;
    qsizetype WatchedRxSize = 0;

    // A capture runs from the click on Run until its data, its cancel or its failure.
    bool Runs() const { return CaptureState != CaptureIdle || StartPosted; }
};

// The automatic search for the axis number and baud rate: one "PR77" per candidate.
struct ComSearchState {
    bool Searching = false;
    int SearchAxis = 0;                          // 0 to 14
    QString SearchBaud = QStringLiteral("9600"); // the rate under test
};

// The axis as it leads every command: one upper-case hexadecimal digit.
inline QChar AxisDigitCharacter(int axis) {
    return QChar(u"0123456789ABCDEF"[axis & 0xF]);
}
inline QString AxisDigit(int axis) {
    return QString(AxisDigitCharacter(axis));
}

} // namespace torvex106
