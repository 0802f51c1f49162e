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

bool ReopenAtRate(SystemBar& bar, bool rs232c, const QString& baud) {
    return OpenPortAt(bar, rs232c, rs232c ? bar.HKComm.PortNumber : bar.MSComm.CommPort(), baud);
}

bool IsRefusedSerialPortNumber(int port) {
    return platform::ResolveComPort(port, platform::PortKind::Serial).isEmpty();
}

} // namespace torvex106
