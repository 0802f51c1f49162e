/*
 * Finds the program's folder, where a non-empty environment variable wins over the executable's
 * own directory, and builds file paths inside it.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString ProgramFolder()
{
    const QByteArray overridden = qgetenv("TORVEX_PROGRAM_DIR");
    if (!overridden.isEmpty()) return QString::fromLocal8Bit(overridden);
    return QCoreApplication::applicationDirPath();
}

QString ProgramFile(const QString& name) { return QDir(ProgramFolder()).filePath(name); }

} // namespace platform
