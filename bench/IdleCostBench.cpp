// What each program costs while it only polls: the executable, headless, on-line on COM1 against
// the simulated drive, which paces its replies at the line's rate (11 bits a character). After a
// warm-up, the program's CPU time (user + system, from /proc) over a fixed stretch, given per
// minute, beside the requests the drive received per second and the times a second the program
// woke. Beside it, over the same stretch, what a Qt thread costs that keeps up the same exchange with
// a drive of its own and does nothing else (the toolkit's share); after it, what a bare read loop
// woken as often costs on the same machine (the part that no program receiving those replies can
// avoid). It reports; it asserts nothing.
#include "BlockingWait.h"
#include "QtPollerFloor.h"
#include "WakeUpFloor.h"
#include "platform/SettingsStore.h"
#include "tests/support/HeadlessProgram.h"
#include "tests/support/Torvex2Rig.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

using testing_support::WaitFor;

constexpr int kWarmUpMs = 5000;
constexpr int kMeasureMs = 20000;
constexpr int kPatienceMs = 30000;

// The user and system time `pid` has used so far, in seconds.
std::optional<double> cpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return std::nullopt; // utime and stime are the 12th and 13th here
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

// How Torvex2 reaches the drive at `baud`: COM1, axis 1, on the "USB" connection.
testing_support::Torvex2Connection torvex2Connection(int baud) {
    return {.axis = 1, .baudIndex = baud == 115200 ? 4 : 0};
}

struct Program {
    const char* executable;
    int generation;
    int axis;
    QByteArray pollRequest; // the request the program repeats while it only polls
    int pauseMs;            // how long the program waits after a reply before it sends again
};

int fail(const char* program, int baud, const char* what) {
    std::fprintf(stderr, "idle cost benchmark, %s at %d baud: %s\n", program, baud, what);
    return 1;
}

QString MadeFolder(const QString& path) {
    QDir().mkpath(path);
    return path;
}

// A folder of its own with a simulated drive of `program`'s kind at `baud`, paced at the line's rate.
struct DriveFolder {
    DriveFolder(const Program& program, int baud)
        : drive(program.generation, ports, 1, program.axis, {"--baud", QString::number(baud)},
                testing_support::ReplyPace::LineRate) {}
    QString comPort() const { return QFileInfo(QDir(ports).filePath("COM1")).canonicalFilePath(); }

    QTemporaryDir folder;
    const QString ports = MadeFolder(folder.filePath("ports"));
    testing_support::SimulatedDrive drive;
};

int measure(const Program& program, int baud) {
    DriveFolder programDrive(program, baud);
    DriveFolder pollerDrive(program, baud);
    const QString programDir = programDrive.folder.filePath("program");
    const QString configHome = programDrive.folder.filePath("config");
    QDir().mkpath(programDir);
    if (program.generation == 2) {
        if (!testing_support::WriteTorvex2CommSettings(programDir, torvex2Connection(baud)))
            return fail(program.executable, baud, "cannot write cp.dat");
    } else {
        platform::QtSettingsStore(QDir(configHome).filePath("torvex"))
            .SaveSetting(QStringLiteral("Orvanta Electronics Torvex"), QStringLiteral("COMSetting"),
                         QStringLiteral("BaudRate"), QString::number(baud));
    }
    if (!programDrive.drive.waitUntilReady() || !pollerDrive.drive.waitUntilReady())
        return fail(program.executable, baud, "the simulated drives are not ready");

    QProcessEnvironment environment;
    environment.insert("XDG_CONFIG_HOME", configHome);
    testing_support::HeadlessProgram running(program.executable, programDrive.ports, programDir, environment);
    if (!running.process.waitForStarted(kPatienceMs)) return fail(program.executable, baud, "did not start");
    bench_support::QtPoller poller(pollerDrive.comPort(), baud, program.pollRequest, program.pauseMs);
    if (!poller.polling()) return fail(program.executable, baud, "the Qt poller could not open its drive's port");
    if (!WaitFor([&] { return programDrive.drive.requests().size() >= 3 && poller.replies() >= 3; }, kPatienceMs))
        return fail(program.executable, baud, "no polls reached the drives");
    bench::RunEventsFor(kWarmUpMs);

    const std::optional<double> cpuBefore = cpuSeconds(running.pid());
    const QString mainThreadStatus = QStringLiteral("/proc/%1/status").arg(running.pid());
    const std::optional<qint64> wakeUpsBefore = bench_support::WakeUps(mainThreadStatus);
    const std::optional<bench_support::PollerUse> pollerBefore = poller.used();
    const qsizetype requestsBefore = programDrive.drive.requests().size();
    QElapsedTimer clock;
    clock.start();
    bench::RunEventsFor(kMeasureMs);
    const std::optional<double> cpuAfter = cpuSeconds(running.pid());
    const std::optional<qint64> wakeUpsAfter = bench_support::WakeUps(mainThreadStatus);
    const std::optional<bench_support::PollerUse> pollerAfter = poller.used();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const qsizetype requests = programDrive.drive.requests().size() - requestsBefore;
    if (!cpuBefore || !cpuAfter || !wakeUpsBefore || !wakeUpsAfter)
        return fail(program.executable, baud, "ended while polling");
    // The poller has no resend: a reply it missed would leave it waiting, its cost near nothing.
    if (!pollerBefore || !pollerAfter || pollerAfter->replies == pollerBefore->replies)
        return fail(program.executable, baud, "the Qt poller stopped");

    const double perMinute = (*cpuAfter - *cpuBefore) * 60.0 / seconds;
    const double wakeUpsPerSecond = double(*wakeUpsAfter - *wakeUpsBefore) / seconds;
    const double pollerPerMinute = (pollerAfter->cpuSeconds - pollerBefore->cpuSeconds) * 60.0 / seconds;
    const double pollerWakeUps = double(pollerAfter->wakeUps - pollerBefore->wakeUps) / seconds;
    const double pollerReplies = double(pollerAfter->replies - pollerBefore->replies) / seconds;
    if (!running.terminatesCleanly(kPatienceMs)) return fail(program.executable, baud, "did not end on SIGTERM");
    const std::optional<double> floor = bench_support::BareWakeUpCpuPerMinute(wakeUpsPerSecond, kMeasureMs);
    if (!floor) return fail(program.executable, baud, "cannot open a pseudo-terminal for the bare read loop");
    std::printf("  %-9s at %6d baud: %.2f CPU s per minute (%.2f%% of a core), %.1f requests/s, "
                "%.0f wake-ups/s\n"
                "                            a Qt poller beside it: %.2f (%.2f%%), %.1f replies/s, %.0f wake-ups/s; "
                "the program costs %.2f times the poller\n"
                "                            a bare read loop woken as often as the program, after: %.2f (%.2f%%)\n",
                program.executable, baud, perMinute, perMinute / 60.0 * 100.0, double(requests) / seconds,
                wakeUpsPerSecond, pollerPerMinute, pollerPerMinute / 60.0 * 100.0, pollerReplies, pollerWakeUps,
                pollerPerMinute > 0 ? perMinute / pollerPerMinute : 0.0, *floor, *floor / 60.0 * 100.0);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::printf("CPU cost of polling, %d s after a %d s warm-up, against the simulated drive paced at the "
                "line's rate\n",
                kMeasureMs / 1000, kWarmUpMs / 1000);
    const Program programs[] = {{"Torvex2", 2, 1, QByteArray("\x02" "01;S\x04"), 20},
                                {"Torvex106", 1, 0, QByteArray("\x02" "0ma\x04"), 0}};
    // Given a program's name, only that program is measured.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const Program& program : programs) {
        if (!only.isEmpty() && only != QLatin1String(program.executable)) continue;
        for (int baud : {9600, 115200})
            if (const int failed = measure(program, baud)) return failed;
    }
    return 0;
}
