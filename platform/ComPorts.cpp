/*
 * Builds a device path from a port number by text alone: the environment variable is read on each
 * call, and whether the device exists is not checked.
 */
#include "platform/ComPorts.h"

#include <QDir>

namespace platform {

QString ResolveComPort(int portNumber, PortKind kind)
{
    const QByteArray folder = qgetenv("TORVEX_COM_DIR");
    if (!folder.isEmpty()) {
        if (portNumber < 0) return {};
        return QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("COM%1").arg(portNumber));
    }
    if (portNumber < 1) return {};
    const QString stem = kind == PortKind::Serial ? QStringLiteral("/dev/ttyS") : QStringLiteral("/dev/ttyUSB");
    return stem + QString::number(portNumber - 1);
}

} // namespace platform
