// How long Torvex106 takes to read all 120 parameters with "Read Servo" (the 1083-character "pa")
// and to write all 120 one by one with "Write Servo", against the simulated drive over a
// pseudo-terminal at 9600 and 115200 baud, beside the least the line allows at that rate: every
// byte both ways at 11 bits (start, 8 data, even parity, stop). Then once against a drive that
// answers 600 ms late, later than the retry time, so that every request is resent and answered
// twice, beside the least the line and the drive's delay allow (each request answered once). It
// reports; it asserts nothing.
#include "bench/PrintedMessageBoxes.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/ParameterReplies.h"
#include "gen1/program/Program.h"
#include "gen1/state/StoredSettings.h"
#include "gen1/windows/PrmTbl.h"
#include "platform/QtSerialBackend.h"
#include "platform/SettingsStore.h"
#include "tests/support/SimulatedDrive.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kBitsPerByte = 11;
constexpr int kPatienceMs = 60000;

using testing_support::WaitFor;

// A frame on the wire: STX, the text, and EOT or ETX.
qint64 frameBytes(const QString& text) {
    return 1 + text.size() + 1;
}

qint64 readBytes() {
    return frameBytes(QStringLiteral("0pa")) +
           frameBytes(QString(torvex106::kAllParametersReplyLength, u'0'));
}

qint64 writeBytes(const torvex106::ParameterTable& table) {
    qint64 bytes = 0;
    for (int n = 0; n < torvex106::kParameterCount; ++n)
        bytes += frameBytes(torvex106::ParameterWriteCommand(0, true, n, table.ParamValue[std::size_t(n)])) +
                 frameBytes(QStringLiteral("0PW"));
    return bytes;
}

struct Times {
    double medianMs, minMs, maxMs;
};

Times summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// `exchanges` requests each answered `delayMs` late.
void report(const char* what, int baud, const Times& t, qint64 bytes, int exchanges, int delayMs) {
    const double wireMs = double(bytes) * kBitsPerByte * 1000.0 / baud;
    std::printf("  %s: median %.1f ms, min %.1f ms, max %.1f ms; the line's least: %lld bytes x %d bits / %d "
                "baud = %.1f ms",
                what, t.medianMs, t.minMs, t.maxMs, static_cast<long long>(bytes), kBitsPerByte, baud,
                wireMs);
    if (delayMs > 0)
        std::printf(", with the drive's delay: + %d x %d ms = %.1f ms", exchanges, delayMs,
                    wireMs + double(exchanges) * delayMs);
    std::printf("\n");
}

int fail(const char* what) {
    std::fprintf(stderr, "parameter benchmark: %s\n", what);
    return 1;
}

int runAt(int baud, int delayMs, int runs) {
    QTemporaryDir folder;
    testing_support::ComLinkFolder ports;
    const QStringList delay = delayMs > 0 ? QStringList{"--delay", QString::number(delayMs)} : QStringList{};
    testing_support::SimulatedDrive drive(1, ports.path(), 1, 0, delay);
    if (!drive.waitUntilReady()) return fail("the simulated drive is not ready");

    platform::QtSettingsStore settings(folder.filePath("settings"));
    const auto setting = [&](const char* key, const QString& value) {
        settings.SaveSetting(torvex106::kSettingsApp, QStringLiteral("COMSetting"), QString::fromLatin1(key),
                             value);
    };
    setting("BaudRate", QString::number(baud));
    setting("RtMon", QStringLiteral("False")); // the table's commands go out at once
    bench::PrintedMessageBoxes boxes;
    platform::Services services = platform::QtServices();
    services.messageBoxes = &boxes;
    services.settings = &settings;
    services.serialFactory = platform::QtSerialBackend::factory();
    torvex106::Program program(services);
    program.Start();
    torvex106::Module& m = program.module();
    torvex106::PrmTbl& table = *program.forms().prmTbl;
    // A write of 120 items to a slow drive takes minutes.
    const int patienceMs = kPatienceMs + torvex106::kParameterCount * 4 * delayMs;
    if (!WaitFor([&] { return table.Command[3]->isEnabled(); }, kPatienceMs))
        return fail("no answer to the poll");
    const auto transfer = [&](int button) {
        QElapsedTimer clock;
        clock.start();
        table.Command_Click(button);
        if (!WaitFor([&] { return !m.PrmXfer.Busy; }, patienceMs)) return -1.0;
        return double(clock.nsecsElapsed()) / 1e6;
    };

    std::vector<double> reads, writes;
    for (int run = 0; run < runs; ++run) {
        const double ms = transfer(3);
        if (ms < 0) return fail("a read did not end");
        reads.push_back(ms);
    }
    for (int run = 0; run < runs; ++run) {
        m.params.ParamDirty.fill(true); // the values just read, all inside the drive's limits
        const double ms = transfer(2);
        if (ms < 0) return fail("a write did not end");
        writes.push_back(ms);
    }
    std::printf(
        "Torvex106 parameters with the simulated drive at %d baud, answering %d ms late, %d run%s each\n",
        baud, delayMs, runs, runs == 1 ? "" : "s");
    report("Read Servo (\"pa\")", baud, summary(reads), readBytes(), 1, delayMs);
    report("Write Servo (120 x \"PW\")", baud, summary(writes), writeBytes(m.params),
           torvex106::kParameterCount, delayMs);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int baud : {9600, 115200})
        if (const int failed = runAt(baud, 0, kRuns)) return failed;
    // A drive whose reply wait (its parameter 44) is 600 ms, at the default retry time of 250 ms.
    if (const int failed = runAt(9600, 600, 1)) return failed;
    std::printf(
        "(a pseudo-terminal passes bytes without baud pacing, so the elapsed times show the program's\n"
        " and the simulated drive's own cost; on a real line the least above binds)\n");
    return 0;
}
