#pragma once

// What waking costs on this machine, whatever a program does once awake: a loop that only waits
// on a pseudo-terminal and reads what arrived, woken a given number of times a second by a writer.
// A program that must wake as often to take in its replies and keep its timing cannot cost less;
// on a virtual machine a single wake-up can cost a hundred microseconds or more.
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace bench_support {

// How often the thread whose /proc status file is `statusPath` has gone to sleep and been woken so
// far ("/proc/PID/status" is a process's main thread, where its event loop runs).
inline std::optional<qint64> WakeUps(const QString& statusPath) {
    QFile status(statusPath);
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:")) return line.mid(24).trimmed().toLongLong();
    return std::nullopt;
}

inline double ThreadCpuSeconds() {
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

// CPU seconds per minute of the waiting and reading thread, over `ms` milliseconds.
inline std::optional<double> BareWakeUpCpuPerMinute(double wakeUpsPerSecond, int ms) {
    if (wakeUpsPerSecond <= 0) return std::nullopt;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) return std::nullopt;
    const char* name = ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
    const int slave = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    if (slave < 0) {
        ::close(master);
        return std::nullopt;
    }
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);

    using Clock = std::chrono::steady_clock;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        const auto period = std::chrono::nanoseconds(std::int64_t(1e9 / wakeUpsPerSecond));
        for (auto next = Clock::now(); !done;) {
            next += period;
            std::this_thread::sleep_until(next);
            if (::write(master, "0", 1) != 1) break;
        }
    });
    const double before = ThreadCpuSeconds();
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    pollfd waiting{slave, POLLIN, 0};
    char received[256];
    while (Clock::now() < end)
        if (::poll(&waiting, 1, 100) > 0 && ::read(slave, received, sizeof received) < 0) break;
    const double used = ThreadCpuSeconds() - before;
    done = true;
    writer.join();
    ::close(slave);
    ::close(master);
    return used * 60000.0 / ms;
}

} // namespace bench_support
