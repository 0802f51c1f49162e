#pragma once

#include <QString>
#include <QStringView>

namespace torvex106 {

// The axis number that addresses every driver at once; nothing answers it.
constexpr int kAllAxes = 15;

// Characters 2 and 3 of a command or reply text: the two-letter code, a view of `text` (every
// frame and every send asks for it, so it is not copied).
inline QStringView CodeOf(const QString& text) {
    return QStringView(text).mid(1, 2);
}
QStringView CodeOf(QString&& text) = delete;

// A command to all axes: axis 15, or a free text whose first character is "f" or "F".
bool IsAllAxesCommand(const QString& text, int axis);
// Whether sending the command locks the user interface until its reply.
bool LocksInterface(const QString& text, int axis);
// Whether the command waits for a reply (and is resent when none comes).
bool AwaitsReply(const QString& text, int axis, bool alarmPending);
// Codes whose first letter lies strictly between "a" and "z" (polls, table reads, waveform
// commands) are echoed in the console only while the echo switch is on.
bool IsQuietCode(QStringView code);

// The frame on the wire: STX, the text, EOT.
QByteArray FrameRequest(const QString& text);
// Estimated time on the wire of a frame of `textLength` characters, in ms (halves to even);
// 0 for a baud rate that is not positive.
int TransmitTimeMs(int textLength, int baud);
// Ticks of the retry timer to wait before a resend: the whole-table reads get 2000 ms worth.
int RetryTickLimit(const QString& code, int intervalMs);

// A driver answers after its reply wait (its parameter 44, at most 999 ms) plus the time the two
// frames take on the line.
constexpr int kLongestReplyWaitMs = 999;
// Whole ticks of the retry timer after which even the slowest driver has answered a request of
// `requestLength` characters with a reply of `replyLength`.
int TicksToOutwaitSlowestDriver(int requestLength, int replyLength, int baud, int intervalMs);

} // namespace torvex106
