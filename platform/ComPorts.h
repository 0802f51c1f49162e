#pragma once

#include <QString>

namespace platform {

// Which kind of device a port number stands for when no folder of links is configured.
enum class PortKind { Serial, UsbAdapter };

// Resolves the port number n of "COMn" to a device path. With TORVEX_COM_DIR set, the path is
// $TORVEX_COM_DIR/COMn (a folder of links). Otherwise COMn is /dev/ttyS{n-1} for a serial port and
// /dev/ttyUSB{n-1} for a USB adapter; numbers below 1 resolve to an empty path (no such port).
QString ResolveComPort(int portNumber, PortKind kind);

} // namespace platform
