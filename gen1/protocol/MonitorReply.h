#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace torvex106 {

// The fields of a monitor reply "ma" (text positions count from 1 after the STX).
struct MonitorReply {
    std::array<QString, 12> values; // the texts of LabelNumMon(0) to (11)
    std::int16_t ioWord = 0;
    std::uint32_t statusWord = 0;
    int alarmCode = 0;
    QString torquePeak; // LabelNumMon(12), shown only from driver version 1.10; empty when not sent
};

// Decodes a "ma" frame text; nothing unless it is exactly whole: the axis digit, the code, 72
// hexadecimal digits of fields, 19 characters not read and, from driver version 1.10, the torque
// peak's 4 hexadecimal digits (a reply without them ends after the characters not read).
std::optional<MonitorReply> DecodeMonitorReply(QStringView frame);

// A value in hundredths as the shortest decimal text ("12.5", "100", "-0.25").
QString HundredthsText(std::int32_t value);

// The captions of the status rows: ": ON"/": OFF" per bit, bit 10 ": 1"/": 0".
std::array<QString, 16> StatusCaptions(std::uint32_t statusWord);
// The captions of a terminal state: ": CLOSE" for a set bit, ": OPEN" for a clear one.
QString TerminalCaption(bool closed);

// What follows a monitor reply.
struct NextRequest {
    QString command;                  // empty: nothing is sent
    std::optional<bool> alarmPending; // the new alarm-pending flag, when it changes
    bool pendingTaken = false;        // the queued command was taken
};

// After a monitor reply: the driver version once when the link comes up, the alarm data while an
// alarm shows, else the queued command, else the next poll while the real-time monitor runs.
NextRequest ChooseNextRequest(int axis, bool rtMon, bool linked, int alarmCode,
                              const QString& pendingCommand);

} // namespace torvex106
