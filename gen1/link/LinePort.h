#pragma once

#include "gen1/state/Context.h"

#include <QString>

namespace torvex106 {

class SystemBar;

// Closes the line's port.
void ClosePorts(SystemBar& bar);

// Closes the port, then opens the chosen connection's port with `port` and `baud` (the line is
// always even parity, 8 data bits, 1 stop bit). False when it does not open.
bool OpenPortAt(SystemBar& bar, bool rs232c, int port, const QString& baud);

// The line's port as a box names it, with its device and `reason` ("COM3 (/dev/ttyUSB2): ...").
QString LinePortPlace(const SystemBar& bar, const QString& reason);

// "Can't open COM port" with the port, its device and why the line's last opening failed
// ("COM3 (/dev/ttyUSB2): no such device").
QString PortFailureText(const Context& context, const SystemBar& bar);

// The same with the port number the line already has: the search tries rates on the port in use,
// whatever the dialog shows.
bool ReopenAtRate(SystemBar& bar, bool rs232c, const QString& baud);

// A port number that the "RS232C" control refuses outright (it names no device), as opposed to a
// port that exists and does not open.
bool IsRefusedSerialPortNumber(int port);

} // namespace torvex106
