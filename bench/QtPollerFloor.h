#pragma once

// What the toolkit alone costs to keep up the same exchange: a thread with its own event loop and
// one serial port on a drive of its own, sending the program's polling request after each reply
// (after the same pause) and doing nothing else. Between it and the bare read loop lies what the
// event loop and the serial port cost; between it and a program, what the program's own work costs.
// It polls beside the program, over the same stretch of time, so that both pay the same machine:
// on a shared virtual machine the cost of a wake-up can double from one minute to the next.
#include "WakeUpFloor.h"

#include <QByteArray>
#include <QEventLoop>
#include <QSemaphore>
#include <QSerialPort>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace bench_support {

// What the polling thread has used so far.
struct PollerUse {
    double cpuSeconds = 0;
    qint64 wakeUps = 0;
    qint64 replies = 0;
};

class QtPoller {
public:
    // Opens `portPath` and starts polling with `request`; polling() tells whether the port opened.
    QtPoller(const QString& portPath, int baud, const QByteArray& request, int pauseMs)
        : thread_(QThread::create(
              [this, portPath, baud, request, pauseMs] { poll(portPath, baud, request, pauseMs); })) {
        thread_->start();
        started_.acquire();
    }
    ~QtPoller() {
        thread_->quit(); // ends the polling thread's event loop
        thread_->wait();
    }
    QtPoller(const QtPoller&) = delete;
    QtPoller& operator=(const QtPoller&) = delete;

    bool polling() const { return opened_; }
    qint64 replies() const { return replies_; }

    // The polling thread's CPU time, wake-ups and replies so far; nothing if it is not polling.
    std::optional<PollerUse> used() const {
        if (!opened_) return std::nullopt;
        timespec cpu{};
        if (::clock_gettime(cpuClock_, &cpu) != 0) return std::nullopt;
        const std::optional<qint64> wakeUps =
            WakeUps(QStringLiteral("/proc/self/task/%1/status").arg(threadId_));
        if (!wakeUps) return std::nullopt;
        return PollerUse{double(cpu.tv_sec) + double(cpu.tv_nsec) / 1e9, *wakeUps, replies_};
    }

private:
    void poll(const QString& portPath, int baud, const QByteArray& request, int pauseMs) {
        QSerialPort port(portPath);
        port.setBaudRate(baud);
        port.setParity(QSerialPort::EvenParity);
        if (!port.open(QIODevice::ReadWrite)) {
            std::fprintf(stderr, "Qt poller: %s\n", qPrintable(port.errorString()));
            started_.release();
            return;
        }
        threadId_ = qint64(::syscall(SYS_gettid));
        opened_ = ::pthread_getcpuclockid(::pthread_self(), &cpuClock_) == 0;
        started_.release();
        if (!opened_) return;
        QByteArray reply;
        QTimer pause;
        pause.setSingleShot(true);
        pause.setInterval(pauseMs);
        QObject::connect(&pause, &QTimer::timeout, [&] { port.write(request); });
        QObject::connect(&port, &QSerialPort::readyRead, [&] {
            reply += port.readAll();
            if (!reply.contains('\x03')) return; // a reply ends with ETX
            reply.clear();
            ++replies_;
            pause.start();
        });
        port.write(request);
        QEventLoop loop;
        loop.exec();
    }

    std::unique_ptr<QThread> thread_;
    QSemaphore started_;
    // Written by the polling thread before it releases `started_`, read after it.
    bool opened_ = false;
    qint64 threadId_ = 0;
    clockid_t cpuClock_{};
    std::atomic<qint64> replies_{0};
};

} // namespace bench_support
