#pragma once

// What the toolkit alone costs to keep up the same exchange: a thread with its own event loop and
// one serial port on the drive, sending the program's polling request after each reply (after the
// same pause) and doing nothing else. Between it and the bare read loop lies what the event loop
// and the serial port cost; between it and a program, what the program's own work costs.
#include "WakeUpFloor.h"

#include <QByteArray>
#include <QEventLoop>
#include <QSerialPort>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

namespace bench_support {

struct PollerCost {
    double cpuPerMinute = 0;
    double wakeUpsPerSecond = 0;
};

// How often the calling thread has gone to sleep and been woken so far.
inline std::optional<qint64> ThreadWakeUps() {
    return WakeUps(QStringLiteral("/proc/self/task/%1/status").arg(::syscall(SYS_gettid)));
}

// Polls the drive on `portPath` with `request` for `warmUpMs` and then `ms` milliseconds; the CPU
// time and wake-ups of the polling thread over the second stretch. A reply ends with ETX.
// Called from a thread with an event loop, which keeps running while the poller polls.
inline std::optional<PollerCost> QtPollerCost(const QString& portPath, int baud, const QByteArray& request,
                                              int pauseMs, int warmUpMs, int ms) {
    std::optional<PollerCost> cost;
    QThread* thread = QThread::create([&] {
        QSerialPort port(portPath);
        port.setBaudRate(baud);
        port.setParity(QSerialPort::EvenParity);
        if (!port.open(QIODevice::ReadWrite)) {
            std::fprintf(stderr, "Qt poller: %s\n", qPrintable(port.errorString()));
            return;
        }
        QByteArray reply;
        QTimer pause;
        pause.setSingleShot(true);
        pause.setInterval(pauseMs);
        QObject::connect(&pause, &QTimer::timeout, [&] { port.write(request); });
        QObject::connect(&port, &QSerialPort::readyRead, [&] {
            reply += port.readAll();
            if (!reply.contains('\x03')) return;
            reply.clear();
            pause.start();
        });
        QEventLoop loop;
        double cpuBefore = 0;
        std::optional<qint64> wakeUpsBefore;
        QTimer::singleShot(warmUpMs, [&] {
            cpuBefore = ThreadCpuSeconds();
            wakeUpsBefore = ThreadWakeUps();
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        });
        port.write(request);
        loop.exec();
        const std::optional<qint64> wakeUpsAfter = ThreadWakeUps();
        if (!wakeUpsBefore || !wakeUpsAfter) return;
        cost = PollerCost{(ThreadCpuSeconds() - cpuBefore) * 60000.0 / ms,
                          double(*wakeUpsAfter - *wakeUpsBefore) * 1000.0 / ms};
    });
    // The calling thread goes on running its own event loop meanwhile (the drive's output is read there).
    QEventLoop waiting;
    QObject::connect(thread, &QThread::finished, &waiting, &QEventLoop::quit);
    thread->start();
    waiting.exec();
    thread->wait();
    delete thread;
    return cost;
}

} // namespace bench_support
