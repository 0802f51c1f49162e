#pragma once

// One of the two executables, started as a user starts it but headless, with its serial ports,
// program folder and per-user settings in folders of the test's choosing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

namespace testing_support {

class HeadlessProgram {
public:
    // `executable` is "Torvex2" or "Torvex106"; `comDir` holds the COMn links. Without a
    // `programDir` the program folder is a fresh temporary one, as is the home folder always.
    // `extraEnvironment` adds to or overrides those variables (a settings folder of the caller's, say).
    HeadlessProgram(const QString& executable, const QString& comDir, QString programDir = QString(),
                    const QProcessEnvironment& extraEnvironment = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", home_.path());
        environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        environment.insert("TORVEX_COM_DIR", comDir);
        environment.insert("TORVEX_PROGRAM_DIR", programDir.isEmpty() ? programFolder_.path() : programDir);
        environment.insert(extraEnvironment);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TORVEX_BIN_DIR "/") + executable, {});
    }
    ~HeadlessProgram() {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished(5000);
    }

    qint64 pid() const { return process.processId(); }

    // Whether the program has its handler for `signal` installed (it ends cleanly on it).
    bool catchesSignal(int signal) const {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
        if (!status.open(QIODevice::ReadOnly)) return false;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1u;
        return false;
    }

    // Whether the program holds the file at `path` open (its serial port, say).
    bool holdsOpen(const QString& path) const {
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid()));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == path) return true;
        return false;
    }

    // Sends SIGTERM and waits for the end; true when the program ended by itself with code 0.
    bool terminatesCleanly(int ms) {
        ::kill(pid_t(pid()), SIGTERM);
        if (!process.waitForFinished(ms)) return false;
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QProcess process;

private:
    QTemporaryDir home_;
    QTemporaryDir programFolder_;
};

} // namespace testing_support
