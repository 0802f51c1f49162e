#pragma once

// The simulated second-generation drive, run as its own process on a pseudo-terminal linked as
// COM<port> in a folder, with every request it receives traced to its standard output.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <functional>

namespace e2e {

// Processes events until `condition` holds or `ms` pass; generous by design, never a timing check.
inline bool WaitFor(const std::function<bool()>& condition, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

class SimulatedDrive {
public:
    SimulatedDrive(const QString& comDir, int port, int axis) {
        process_.setProgram(QStringLiteral(TORVEX_BIN_DIR "/drivesim"));
        process_.setArguments({"--gen", "2", "--com-dir", comDir, "--port", QString::number(port), "--axis",
                               QString::number(axis), "--trace"});
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
            buffer_ += process_.readAllStandardOutput();
            for (qsizetype nl; (nl = buffer_.indexOf('\n')) >= 0;) {
                lines_ << QString::fromLatin1(buffer_.left(nl));
                buffer_.remove(0, nl + 1);
            }
        });
        process_.start();
    }
    ~SimulatedDrive() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.write("quit\n");
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }

    bool waitUntilReady() {
        return WaitFor(
            [this] { return !lines_.isEmpty() && lines_.front().startsWith(QLatin1String("ready ")); });
    }
    // Requests received so far, as "address;command...".
    QStringList requests() const {
        QStringList out;
        for (const QString& line : lines_)
            if (line.startsWith(QLatin1String("rx "))) out << line.mid(3);
        return out;
    }
    qsizetype count(const QString& request) const { return requests().count(request); }
    void send(const QByteArray& command) { process_.write(command + '\n'); }

private:
    QProcess process_;
    QByteArray buffer_;
    QStringList lines_;
};

} // namespace e2e
