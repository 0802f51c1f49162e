// How long Torvex106 takes to read the whole point table ("ta", a 1475-character reply) and to
// write all 64 points one by one ("TW" and its acknowledgement each) against the simulated drive
// over a pseudo-terminal, at 9600 and 115200 baud, beside the least the line allows: every byte
// both ways at 11 bits (start, 8 data, even parity, stop). Reports only.
#include "bench/BlockingWait.h"
#include "bench/RealPortServices.h"
#include "gen1/program/Program.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "gen1/state/StoredSettings.h"
#include "gen1/windows/PointTbl.h"
#include "platform/QtSerialBackend.h"
#include "platform/SettingsStore.h"
#include "tests/support/SimulatedDrive.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int kBitsPerByte = 11;
constexpr int kRuns = 3;

// A request frame (STX, text, EOT) and a reply frame (STX, text, ETX).
qint64 frameBytes(qint64 textLength) {
    return textLength + 2;
}

void report(const char* what, int baud, qint64 bytes, const std::function<bool()>& run) {
    const double bound = double(bytes) * kBitsPerByte / baud;
    std::printf("%s at %d baud: %lld bytes on the line, lower bound %.3f s\n", what, baud,
                static_cast<long long>(bytes), bound);
    for (int n = 1; n <= kRuns; ++n) {
        QElapsedTimer clock;
        clock.start();
        const bool ended = run();
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::printf("  run %d: %.3f s%s, %.2f x the lower bound\n", n, seconds, ended ? "" : " (did not end)",
                    seconds / bound);
    }
}

// One program at `baud`, the real-time monitor off so that each command goes out at once.
int measure(int baud) {
    QTemporaryDir programFolder, settingsFolder;
    platform::QtSettingsStore settings(settingsFolder.path());
    const QString section = QStringLiteral("COMSetting");
    settings.SaveSetting(torvex106::kSettingsApp, section, QStringLiteral("BaudRate"), QString::number(baud));
    settings.SaveSetting(torvex106::kSettingsApp, section, QStringLiteral("RtMon"), QStringLiteral("False"));
    bench::PrintedMessageBoxes boxes;
    platform::Services services = bench::RealPortServices(boxes);
    services.settings = &settings;
    services.programFolder = programFolder.path();
    torvex106::Program program(services);
    program.Start();
    torvex106::Module& m = program.module();
    torvex106::PointTbl& points = *program.forms().pointTbl;
    const auto idle = [&] { return !m.PtblXfer.Busy && points.Command[3]->isEnabled(); };
    // The first poll answered unlocks the windows.
    if (!testing_support::WaitFor(idle)) {
        std::fprintf(stderr, "the drive did not answer\n");
        return 1;
    }

    report("read the point table (\"ta\")", baud,
           frameBytes(3) + frameBytes(torvex106::kAllPointsReplyLength), [&] {
               points.Command_Click(3);
               return bench::WaitUntil([&] { return m.PtblXfer.Loaded && idle(); }, 60000);
           });

    qint64 writeBytes = 0;
    for (int p = 0; p < torvex106::kPointCount; ++p) {
        torvex106::PointRow& row = m.points.PointRows[std::size_t(p)];
        torvex106::PackPointMode(row);
        writeBytes +=
            frameBytes(torvex106::BuildPointRowWriteCommand(row, p, m.settings.AxisNumber, true).size()) +
            frameBytes(3);
    }
    report("write all 64 points (\"TW\")", baud, writeBytes, [&] {
        m.points.PointDirty.fill(true);
        points.Command_Click(2);
        return bench::WaitUntil([&] { return !m.points.PointDirty[63] && idle(); }, 120000);
    });
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing_support::ComLinkFolder ports;
    testing_support::SimulatedDrive drive(1, ports.path(), 1, 0);
    if (!drive.waitUntilReady()) {
        std::fprintf(stderr, "the simulated drive did not start\n");
        return 1;
    }
    std::printf(
        "(a pseudo-terminal does not pace bytes at the baud rate, so runs can beat the wire's share)\n");
    for (int baud : {9600, 115200})
        if (const int failed = measure(baud)) return failed;
    return 0;
}
