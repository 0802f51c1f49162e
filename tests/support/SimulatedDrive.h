#pragma once

// The simulated drive (drivesim) as its own process on a pseudo-terminal linked as COM<port> in
// a folder. The includer defines TORVEX_BIN_DIR, where the build puts drivesim.
#include "WaitFor.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <optional>

namespace testing_support {

// How the drive hands over its replies: whole at once (fast tests), or at the line's character rate
// as a real driver does.
enum class ReplyPace { AtOnce, LineRate };

class SimulatedDrive {
public:
    // `extraArguments` are further drivesim options such as "--silent" or "--delay", "50".
    SimulatedDrive(int generation, const QString& comDir, int port, int axis,
                   const QStringList& extraArguments = {}, ReplyPace pace = ReplyPace::AtOnce) {
        process_.setProgram(QStringLiteral(TORVEX_BIN_DIR "/drivesim"));
        // Always traced, so that requests() sees what the drive received.
        process_.setArguments(QStringList{"--gen", QString::number(generation), "--com-dir", comDir, "--port",
                                          QString::number(port), "--axis", QString::number(axis), "--trace"} +
                              (pace == ReplyPace::AtOnce ? QStringList{"--at-once"} : QStringList{}) +
                              extraArguments);
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
            buffer_ += process_.readAllStandardOutput();
            for (qsizetype nl; (nl = buffer_.indexOf('\n')) >= 0;) {
                lines_ << QString::fromLocal8Bit(buffer_.left(nl));
                buffer_.remove(0, nl + 1);
            }
        });
        process_.start();
    }
    ~SimulatedDrive() {
        if (process_.state() == QProcess::NotRunning) return;
        send("quit");
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }
    SimulatedDrive(const SimulatedDrive&) = delete;
    SimulatedDrive& operator=(const SimulatedDrive&) = delete;

    // Whether the drive printed its "ready" line; gives up early if it did not start or ended.
    bool waitUntilReady() {
        WaitFor([this] { return ready() || process_.state() == QProcess::NotRunning; });
        return ready();
    }
    // The pseudo-terminal the drive serves, from its "ready" line; empty before that.
    QString terminal() const { return ready() ? lines_.front().mid(6) : QString(); }
    // Requests received so far, as "address;command...".
    QStringList requests() const {
        QStringList out;
        for (const QString& line : lines_)
            if (line.startsWith(QLatin1String("rx "))) out << line.mid(3);
        return out;
    }
    qsizetype count(const QString& request) const { return requests().count(request); }
    // Sends a console command that the drive answers with a line starting with `prefix` ("dump
    // points ", "faults ") and returns the rest of the first such line it prints after the command;
    // nothing when none came within `ms`.
    std::optional<QString> ask(const QByteArray& command, const QString& prefix, int ms = 5000) {
        const qsizetype seen = lines_.size();
        send(command);
        std::optional<QString> answer;
        WaitFor(
            [&] {
                for (qsizetype i = seen; i < lines_.size() && !answer; ++i)
                    if (lines_[i].startsWith(prefix)) answer = lines_[i].mid(prefix.size());
                return answer.has_value();
            },
            ms);
        return answer;
    }
    // Sends the drive's process a signal (SIGINT as Ctrl+C does, SIGTERM, SIGHUP).
    void signal(int number) { ::kill(pid_t(process_.processId()), number); }
    // Whether the drive's process has ended, by itself and cleanly, waiting a few seconds at most.
    bool endedCleanly() {
        return process_.waitForFinished(5000) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }
    // One line to the drive's console ("silent on", "alarm 3", ...), written before returning so
    // that the drive acts on it as soon as it can.
    void send(const QByteArray& command) {
        process_.write(command + '\n');
        process_.waitForBytesWritten(1000);
    }

private:
    bool ready() const { return !lines_.isEmpty() && lines_.front().startsWith(QLatin1String("ready ")); }

    QProcess process_;
    QByteArray buffer_;
    QStringList lines_;
};

// A folder for the drive's COMn link, which a program in this process finds through
// TORVEX_COM_DIR while this lives; the variable's earlier state comes back after.
class ComLinkFolder {
public:
    ComLinkFolder()
        : wasSet_(qEnvironmentVariableIsSet("TORVEX_COM_DIR")), previous_(qgetenv("TORVEX_COM_DIR")) {
        qputenv("TORVEX_COM_DIR", dir_.path().toLocal8Bit());
    }
    ~ComLinkFolder() { wasSet_ ? qputenv("TORVEX_COM_DIR", previous_) : qunsetenv("TORVEX_COM_DIR"); }
    ComLinkFolder(const ComLinkFolder&) = delete;
    ComLinkFolder& operator=(const ComLinkFolder&) = delete;

    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool wasSet_;
    QByteArray previous_;
};

} // namespace testing_support
