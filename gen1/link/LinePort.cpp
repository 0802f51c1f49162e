/*
 * Opens and closes the line's port and words its failures for the message boxes. Each opening goes
 * through ClosePorts first, and a close also forgets the polls on their way. The failure text is
 * built from what the line kept of its last opening, so it must be asked for before another one.
 */
#include "gen1/link/LinePort.h"

#include "gen1/link/SystemBar.h"
#include "platform/ComPorts.h"
#include "platform/PortFailure.h"

namespace torvex106 {

namespace {
constexpr int kFirstReasonText = 1760; // no such device, permission denied, in use, does not open
} // namespace

void ClosePorts(SystemBar& bar) {
    bar.Line.Close();
    bar.ForgetPollsOnTheirWay();
}

bool OpenPortAt(SystemBar& bar, bool rs232c, int port, const QString& baud) {
    ClosePorts(bar);
    return bar.Line.Open({rs232c, port, baud.toInt()}) == platform::OpenResult::Opened;
}

QString LinePortPlace(const SystemBar& bar, const QString& reason) {
    return platform::PortFailurePlace(QStringLiteral("COM%1").arg(bar.Line.Port().number),
                                      bar.Line.DevicePath(), reason);
}

QString PortFailureText(const Context& context, const SystemBar& bar) {
    // The reason's number is an offset from the first text, so the reasons and the texts must keep
    // the same order.
    const int reason = kFirstReasonText + int(platform::ReasonOf(bar.Line.LastOpenResult()));
    return context.Text(1702) + QStringLiteral("\r\n") + LinePortPlace(bar, context.Text(reason));
}

bool ReopenAtRate(SystemBar& bar, bool rs232c, const QString& baud) {
    return OpenPortAt(bar, rs232c, bar.Line.Port().number, baud);
}

bool IsRefusedSerialPortNumber(int port) {
    return platform::ResolveComPort(port, platform::PortKind::Serial).isEmpty();
}

} // namespace torvex106
