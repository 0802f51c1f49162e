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

QString PortFailureText(const Context& context, const SystemBar& bar) {
    const platform::SerialLine& line = bar.Line;
    const int reason = kFirstReasonText + int(platform::ReasonOf(line.LastOpenResult()));
    return context.Text(1702) + QStringLiteral("\r\n") +
           platform::PortFailurePlace(QStringLiteral("COM%1").arg(line.Port().number), line.DevicePath(),
                                      context.Text(reason));
}

bool ReopenAtRate(SystemBar& bar, bool rs232c, const QString& baud) {
    return OpenPortAt(bar, rs232c, bar.Line.Port().number, baud);
}

bool IsRefusedSerialPortNumber(int port) {
    return platform::ResolveComPort(port, platform::PortKind::Serial).isEmpty();
}

} // namespace torvex106
