// How long Torvex106 takes for one whole waveform capture from the simulated drive (the start
// "wm" and its answer, the unsolicited "wr" and the 3003-character "wd"), set to 9600 and to
// 115200 baud, beside the least the line allows: every byte at 11 bits (start, 8 data, even
// parity, stop) plus the drive's own delays before the trigger and the data. Then the time to
// redraw the traces of the two analog pictures and the logic picture. Reports only.
#include "bench/RealPortServices.h"
#include "gen1/program/Program.h"
#include "gen1/protocol/WaveAlarmDecoders.h"
#include "gen1/state/StoredSettings.h"
#include "gen1/windows/HMon.h"
#include "platform/QtSerialBackend.h"
#include "platform/SettingsStore.h"
#include "tests/support/SimulatedDrive.h"
#include "tools/drivesim/Gen1Capture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kBitsPerByte = 11;
constexpr int kRuns = 3;
constexpr int kRedraws = 200;

// The bytes of one capture on the line: the request "STX 0wm200080 EOT", its answer
// "STX 0wm ETX", "STX 0wr ETX" and the data "STX 0wd... ETX".
constexpr qint64 kCaptureBytes =
    (1 + 9 + 1) + (1 + 3 + 1) + (1 + 3 + 1) + (1 + torvex106::kWaveDataTextLength + 1);

int Capture(int baud) {
    testing_support::ComLinkFolder ports;
    QTemporaryDir settingsFolder;
    testing_support::SimulatedDrive drive(1, ports.path(), 1, 0);
    if (!drive.waitUntilReady()) {
        std::fprintf(stderr, "the simulated drive did not start\n");
        return 1;
    }
    platform::QtSettingsStore settings(settingsFolder.path());
    settings.SaveSetting(torvex106::kSettingsApp, "COMSetting", "BaudRate", QString::number(baud));
    bench::PrintedMessageBoxes boxes;
    platform::Services services = bench::RealPortServices(boxes);
    services.settings = &settings;
    torvex106::Program program(services);
    program.Start();
    torvex106::Module& module = program.module();
    if (!testing_support::WaitFor([&] { return module.link.Linked && module.link.RomVersion != 0; })) {
        std::fprintf(stderr, "the drive did not answer\n");
        return 1;
    }
    const double wire = double(kCaptureBytes) * kBitsPerByte / baud;
    const double delays =
        (drivesim::Gen1Capture::kTriggerDelayMs + drivesim::Gen1Capture::kDataDelayMs) / 1000.0;
    std::printf("one capture at %d baud: %lld bytes on the line, lower bound %.3f s (%.3f s on the wire + "
                "%.3f s the drive waits for its trigger and data)\n",
                baud, static_cast<long long>(kCaptureBytes), wire + delays, wire, delays);
    for (int run = 1; run <= kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        program.forms().hMon->CmdRun_Click();
        const bool armed = testing_support::WaitFor(
            [&] { return module.wave.CaptureState != torvex106::CaptureIdle; }, 20000);
        const bool ended =
            armed && testing_support::WaitFor(
                         [&] { return module.wave.CaptureState == torvex106::CaptureIdle; }, 20000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::printf("run %d: %.3f s%s, %.2f x the lower bound\n", run, seconds, ended ? "" : " (did not end)",
                    seconds / (wire + delays));
    }

    torvex106::HMon& monitor = *program.forms().hMon;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRedraws; ++i) {
        monitor.DrawAnalogTrace(0);
        monitor.DrawAnalogTrace(1);
        monitor.DrawLogicTrace();
        for (torvex106::WavePicture* picture : monitor.Picture1)
            picture->grab();
    }
    std::printf("redraw of the three pictures, current and previous trace each: %.3f ms\n",
                clock.nsecsElapsed() / 1e6 / kRedraws);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf(
        "(a pseudo-terminal does not pace bytes at the baud rate, so runs can beat the wire's share)\n");
    for (int baud : {9600, 115200})
        if (const int failed = Capture(baud)) return failed;
    return 0;
}
