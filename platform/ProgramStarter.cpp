#include "platform/ProgramStarter.h"

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace platform {

bool QtProgramStarter::Start(const QString& executableName)
{
    const QString path = ProgramFile(executableName);
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable()) return false;
    // startDetached runs the file itself with no shell, so the name cannot carry a command.
    return QProcess::startDetached(path, {}, ProgramFolder());
}

void QtProgramExit::End() { QCoreApplication::quit(); }

} // namespace platform
