// drivesim: a simulated servo driver on a pseudo-terminal, for trying the programs without
// hardware and for the end-to-end tests.
//
//   drivesim --gen 2|1 --com-dir DIR --port N [--axis A] [--baud B] [--at-once] [--silent] [--garble]
//            [--delay MS] [--trace] [--separator C]
//
// It links DIR/COMN to its pseudo-terminal, prints "ready <terminal path>" and answers requests;
// with --trace it also prints "rx <request>" for every request it receives. It sends its replies at
// the line's character rate, 11 bits a character at the rate the program set, as a real driver
// does; --at-once hands each reply over whole as soon as it is ready (tests that want speed). With
// --baud it has a line rate of its own: it hears only what is sent while the program has the line
// set to B (anything else is noise to it). --separator (first generation) separates the fields of
// its replies by C (one character, or "space") instead of ";".
// Commands on standard input change its behaviour while it runs: "silent on|off",
// "garble on|off", "delay MS", "quit", "unplug MS" (the device goes away for MS milliseconds, as an
// unplugged or re-enumerated USB adapter's does, and comes back as a new terminal under the same
// link, printing "ready <terminal path>" again), a noisy line's "noise PPM", "stray PERMILLE",
// "seed N" and "faults" (LineFaults), "dump WHAT" (what the drive holds) and whatever the chosen
// generation adds. SIGINT,
// SIGTERM and SIGHUP end it as "quit" does: its link goes with it.
#include "platform/TerminationSignalPipe.h"
#include "tools/drivesim/Gen1Drive.h"
#include "tools/drivesim/Gen2Drive.h"
#include "tools/drivesim/LineFaults.h"
#include "tools/pty/PseudoTerminal.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace {

struct Behaviour {
    bool silent = false;
    bool garble = false;
    int delayMs = 0;
    bool trace = false;
    int baud = 0; // 0: hears every rate
    bool atOnce = false;
    int unplugMs = 0; // asked for on the console, done by the loop
};

// The rate a reply goes out at: the line's, or none (at once).
int replyBaud(const Behaviour& behaviour, const pty::PseudoTerminal& terminal) {
    if (behaviour.atOnce) return 0;
    return behaviour.baud != 0 ? behaviour.baud : terminal.lineBaud();
}

// A reply as a line at `baud` delivers it: a few characters at a time, 11 bits each; at once
// without a rate.
bool writePaced(const pty::PseudoTerminal& terminal, const QByteArray& reply, int baud) {
    if (baud <= 0) return terminal.write(reply);
    const qsizetype chunk = std::max(1, baud / 1100); // about 10 ms of characters
    for (qsizetype at = 0; at < reply.size(); at += chunk) {
        const QByteArray piece = reply.mid(at, chunk);
        QThread::usleep(ulong(piece.size() * 11 * 1000000LL / baud));
        if (!terminal.write(piece)) return false;
    }
    return true;
}

QByteArray garbled(QByteArray reply) {
    // Noise a real line may bring: a byte flipped in the middle of the frame.
    if (reply.size() > 2) reply[reply.size() / 2] = char(reply[reply.size() / 2] ^ 0x5A);
    return reply;
}

bool applyCommand(const QString& line, Behaviour& behaviour, drivesim::SimDrive& drive,
                  drivesim::LineFaults& lineFaults, bool& quit) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return true;
    const bool on = words.value(1) == QLatin1String("on");
    if (words[0] == QLatin1String("silent"))
        behaviour.silent = on;
    else if (words[0] == QLatin1String("garble"))
        behaviour.garble = on;
    else if (words[0] == QLatin1String("delay"))
        behaviour.delayMs = words.value(1).toInt();
    else if (words[0] == QLatin1String("quit"))
        quit = true;
    else if (words[0] == QLatin1String("unplug"))
        behaviour.unplugMs = words.value(1).toInt();
    else
        return lineFaults.command(line) || drive.command(line);
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: drivesim --gen 2|1 --com-dir DIR --port N [--axis A] [--baud B] [--at-once] "
                         "[--silent] [--garble] [--delay MS] [--trace] [--separator C]\n");
    std::fprintf(stderr,
                 "commands on standard input, --gen 1 also: lose CC | damage CC (the next reply of code "
                 "CC loses or damages its middle byte) | outside CC (a value of the next reply of code CC "
                 "pushed out of range) | history D... (the alarm history, any digits) | separator C\n");
    std::fprintf(stderr, "--gen 2 also: damage REQUEST missing|extra|nonhex|joined|name | late REQUEST MS | "
                         "outside REQUEST (REQUEST as sent after the axis: TBLR2;5)\n");
    std::fprintf(stderr, "either: noise PPM | stray PERMILLE | seed N | faults (a noisy line) | dump "
                         "parameters|points (--gen 1 also: commands)\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    int generation = 2, port = 1, axis = 1;
    QString comDir, separator;
    Behaviour behaviour;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const auto value = [&] { return i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString(); };
        if (arg == QLatin1String("--gen"))
            generation = value().toInt();
        else if (arg == QLatin1String("--com-dir"))
            comDir = value();
        else if (arg == QLatin1String("--port"))
            port = value().toInt();
        else if (arg == QLatin1String("--axis"))
            axis = value().toInt();
        else if (arg == QLatin1String("--silent"))
            behaviour.silent = true;
        else if (arg == QLatin1String("--garble"))
            behaviour.garble = true;
        else if (arg == QLatin1String("--delay"))
            behaviour.delayMs = value().toInt();
        else if (arg == QLatin1String("--trace"))
            behaviour.trace = true;
        else if (arg == QLatin1String("--baud"))
            behaviour.baud = value().toInt();
        else if (arg == QLatin1String("--separator"))
            separator = value();
        else if (arg == QLatin1String("--at-once"))
            behaviour.atOnce = true;
        else
            return usage();
    }
    if (comDir.isEmpty() || (generation != 1 && generation != 2) || behaviour.baud < 0) return usage();

    // Stopped by a signal (Ctrl+C, a session or a test ending it), it still removes its link, so
    // that a program waiting for its lost port never opens a terminal a later simulator is given.
    // Watched before the link exists, so that no signal finds the link made and the watch not yet.
    const int signalFd = platform::TerminationSignalPipe();
    pty::PseudoTerminal terminal;
    if (!terminal.isValid()) {
        std::fprintf(stderr, "drivesim: no pseudo-terminal available\n");
        return 1;
    }
    QDir().mkpath(comDir);
    const QString link = QDir(comDir).filePath(QStringLiteral("COM%1").arg(port));
    if (!terminal.linkAs(link)) {
        std::fprintf(stderr, "drivesim: cannot create %s\n", qPrintable(link));
        return 1;
    }
    std::unique_ptr<drivesim::SimDrive> drive;
    if (generation == 2)
        drive = std::make_unique<drivesim::Gen2Drive>(axis);
    else
        drive = std::make_unique<drivesim::Gen1Drive>(axis);
    if (!separator.isEmpty() && !drive->command(QStringLiteral("separator ") + separator)) {
        QFile::remove(link);
        return usage();
    }
    drivesim::LineFaults lineFaults(
        [&drive](const QByteArray& frame) { return drive->fromAnotherAxis(frame); });
    std::printf("ready %s\n", qPrintable(terminal.slavePath()));
    std::fflush(stdout);

    QByteArray pending, console;
    bool quit = false;
    // Standard input closed (a drive started in the background) ends the console, not the drive:
    // it keeps serving until killed, no longer watching the closed input.
    int consoleFd = STDIN_FILENO;
    while (!quit) {
        pollfd fds[3] = {{terminal.masterFd(), POLLIN, 0}, {consoleFd, POLLIN, 0}, {signalFd, POLLIN, 0}};
        if (::poll(fds, 3, 200) < 0) continue;
        if (fds[2].revents & POLLIN) break;
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                consoleFd = -1;
            } else {
                console.append(buffer, n);
                for (qsizetype nl; (nl = console.indexOf('\n')) >= 0;) {
                    const QString line = QString::fromUtf8(console.left(nl)).trimmed();
                    console.remove(0, nl + 1);
                    if (!applyCommand(line, behaviour, *drive, lineFaults, quit))
                        std::fprintf(stderr, "drivesim: unknown command: %s\n", qPrintable(line));
                }
            }
        }
        if (behaviour.unplugMs > 0) {
            QFile::remove(link);
            terminal.renew(); // the program's terminal side hangs up now
            QThread::msleep(ulong(std::exchange(behaviour.unplugMs, 0)));
            pending.clear();
            if (!terminal.isValid() || !terminal.linkAs(link)) return 1;
            std::printf("ready %s\n", qPrintable(terminal.slavePath()));
            std::fflush(stdout);
        }
        if (auto own = drive->unsolicited(); own && !behaviour.silent)
            terminal.write(lineFaults.deliver(behaviour.garble ? garbled(*own) : *own));
        if (!(fds[0].revents & POLLIN)) continue;
        const QByteArray received = terminal.read(0);
        // Sent at another rate, a frame reaches a driver as garbage that it ignores.
        if (behaviour.baud != 0 && terminal.lineBaud() != behaviour.baud) {
            pending.clear();
            continue;
        }
        pending += received;
        // Requests run from STX to EOT; anything before an STX is line noise.
        for (;;) {
            const qsizetype stx = pending.indexOf('\x02');
            if (stx < 0) {
                pending.clear();
                break;
            }
            const qsizetype eot = pending.indexOf('\x04', stx);
            if (eot < 0) {
                pending.remove(0, stx);
                break;
            }
            const QByteArray request = pending.mid(stx + 1, eot - stx - 1);
            pending.remove(0, eot + 1);
            if (behaviour.trace) {
                std::printf("rx %s\n", request.constData());
                std::fflush(stdout);
            }
            auto reply = drive->answer(request);
            if (!reply || behaviour.silent) continue;
            if (behaviour.delayMs > 0) QThread::msleep(ulong(behaviour.delayMs));
            writePaced(terminal, lineFaults.deliver(behaviour.garble ? garbled(*reply) : *reply),
                       replyBaud(behaviour, terminal));
        }
    }
    QFile::remove(link);
    return 0;
}
