#include "gen1/link/LinePort.h"

#include "gen1/link/SystemBar.h"
#include "platform/ComPorts.h"

namespace torvex106 {

void ClosePorts(SystemBar& bar) {
    if (bar.MSComm.PortOpen()) bar.MSComm.setPortOpen(false);
    bar.HKComm.PortClose();
    bar.ForgetPollsOnTheirWay();
}

bool OpenPortAt(SystemBar& bar, bool rs232c, int port, const QString& baud) {
    ClosePorts(bar);
    if (rs232c) {
        bar.HKComm.PortNumber = port;
        bar.HKComm.BaudRate = baud.toInt();
        return bar.HKComm.PortOpen() != 0;
    }
    bar.MSComm.setCommPort(port);
    if (bar.MSComm.setSettings(baud + QStringLiteral(", E, 8, 1")) != 0) return false;
    return bar.MSComm.setPortOpen(true) == 0;
}

QString PortFailureText(const Context& context, const SystemBar& bar, bool rs232c) {
    using platform::OpenResult;
    const int port = rs232c ? bar.HKComm.PortNumber : bar.MSComm.CommPort();
    const QString device = rs232c ? bar.HKComm.DevicePath() : bar.MSComm.DevicePath();
    const OpenResult result = rs232c ? bar.HKComm.LastOpenResult() : bar.MSComm.LastOpenResult();
    int reason = 1763;
    if (result == OpenResult::InvalidPort) reason = 1760;
    if (result == OpenResult::PermissionDenied) reason = 1761;
    if (result == OpenResult::InUse) reason = 1762;
    const QString where = device.isEmpty() ? QStringLiteral("COM%1").arg(port)
                                           : QStringLiteral("COM%1 (%2)").arg(port).arg(device);
    return context.Text(1702) + QStringLiteral("\r\n") + where + QStringLiteral(": ") + context.Text(reason);
}

bool ReopenAtRate(SystemBar& bar, bool rs232c, const QString& baud) {
    return OpenPortAt(bar, rs232c, rs232c ? bar.HKComm.PortNumber : bar.MSComm.CommPort(), baud);
}

bool IsRefusedSerialPortNumber(int port) {
    return platform::ResolveComPort(port, platform::PortKind::Serial).isEmpty();
}

} // namespace torvex106
