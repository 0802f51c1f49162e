#pragma once

// The records the shared module is made of: plain data, which every floor may know.

#include "shared/TuningPresets.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace torvex2 {

// What the link last put on the line; what waits to go is the link's queue. Frames are bytes: one
// byte per character on the wire.
struct CommandMailbox {
    QByteArray LastSent; // the frame last handed to the serial control, resent by Retry
};

// The reply being collected and the fields of the last one parsed.
struct ReplyBuffer {
    static constexpr int kMinimumFields = 257;
    // Far beyond the longest reply a drive sends; an unterminated run this long is line noise and
    // is dropped, so noise cannot grow the buffer without end.
    static constexpr qsizetype kMaxReplyLength = 65536;
    QByteArray RxText;
    bool StxSeen = false;
    // Grows for a reply with more fields; fields beyond the last reply's count keep older values.
    std::vector<std::int32_t> Fields = std::vector<std::int32_t>(kMinimumFields, 0);
    int FieldCount = 0; // fields of the last reply when it was "TBLR2", else 0
    int Cursor = 0;     // 1-based parse position
    // Fields of the last reply, whatever its name.
    int ReceivedFields = 0;
    // Fields of the last reply that were not 1 to 8 hexadecimal digits and so read as 0: a sign
    // of a reply damaged on the line.
    int MalformedFields = 0;
    // Which fields of the last reply those were, by field index.
    std::vector<bool> Malformed;
    // The last reply's last field was empty: a ";" just before its terminator, which a drive may
    // send and which is no damage.
    bool EmptyLastField = false;
    bool MoreFields = false;
};

struct LinkState {
    std::int32_t StatusWord = 0;
    int BlinkPhase = 0;
    bool PollToggle = false; // false: next poll is "S"; true: the active window's poll
};

struct DriveInfo {
    std::int32_t RomVersion = 0;
    bool Identified = false;
};

struct PortSettings {
    int PortNumber = 1;
    int OffLine = 0;
    int BaudIndex = 0;
    int AxisIndex = 0;
    bool Rs232cMode = false;
    std::int32_t RtsTime = 0;
    bool HkPortOpen = false;
    // Off-line only because the port did not open and the user cancelled the settings: cp.dat keeps
    // on-line, so the next start tries the port again.
    bool OffLineThisRun = false;
    int SavedComPort = 1;
    int SavedOffLine = 0;
    int AxisAddressing = 0;
};

struct TransferState {
    int XferBlock = 0;
    int XferLastBlock = 0;
    int XferMode = 0; // 0 none; 9 all points; 10 + n page n
    bool XferAbort = false;
    bool XferReading = false; // the point transfer running is a read
    bool WriteAfterCnd = false;
    std::uint8_t ReadOkFlags = 0; // bit 0: all points read; bit 1: parameters read
    int ParamXfer = 0;            // 0 none; kParamRead or kParamWrite (a write waiting for CND included)
    static constexpr int kParamRead = 1;
    static constexpr int kParamWrite = 2;
    static constexpr int kParamFlash = 3; // the written service block is being saved to EEPROM
};

struct PointBuffer {
    static constexpr int kPoints = 256;
    static constexpr int kWordsPerPoint = 13;
    static constexpr int kPages = 8;
    std::vector<std::int32_t> PointData = std::vector<std::int32_t>(kPoints * kWordsPerPoint, 0);
    std::array<bool, kPages> PageLoaded{};
    int CurrentPage = 0;
};

// Ready-made settings of the parameter editor, filled once when it loads.
struct PrmPresets {
    // By the value of parameter 1 (0-2): the texts of parameters 60 and 61.
    std::array<std::array<QString, 2>, 3> InputPreset;
    // By the value of parameter 10 (0-15): the values of parameters 11 to 16.
    tuning::PresetTable GainPreset{};
};

struct WaveCapture {
    static constexpr int kTraces = 3;    // 0 being received, 1 current, 2 previous
    static constexpr int kSamples = 257; // 0 to 255 used
    static constexpr int kUsedSamples = 256;
    static constexpr int kChannels = 2; // CH1, CH2
    using ChannelSamples = std::array<std::array<std::int16_t, kChannels>, kSamples>;
    std::array<ChannelSamples, kTraces> WaveSamples{};
    std::array<std::array<std::int16_t, kSamples>, kTraces> StatusSamples{};
    std::array<int, 2> SourceCode{10, 13};   // data kind of CH1, CH2: list index + 10
    std::array<int, 3> ScaleCode{13, 13, 0}; // CH1, CH2: list index + 10; time scale: list index
    std::array<int, 2> ZeroPos{};            // zero line of CH1, CH2 in steps of 75 twips, -15 to 15
    int TrgPosition = 0;
    int CaptureRun = 0; // 1 while a capture is requested
    // Bit b - 1 set: block b of the capture being received has arrived. The drive never sends a
    // block twice, so a block missing here can no longer come.
    std::uint32_t BlocksReceived = 0;
};

} // namespace torvex2
