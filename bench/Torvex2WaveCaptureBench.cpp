// How long Torvex2 takes for one whole waveform capture from the simulated drive over a
// pseudo-terminal at 115200 baud (Run, trigger, 16 "T" blocks), beside the least the line and the
// program's 20 ms deferral allow; and how long one redraw of a capture's three traces takes,
// beside the 100 ms supervisor tick. Reports only.
#include "bench/Torvex2OnLine.h"
#include "gen2/windows/HMon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 11; // start, 8 data, even parity, stop
constexpr double kDeferralSeconds = 0.020;
constexpr double kTickSeconds = 0.100;
constexpr int kBlocks = 16;
constexpr int kRuns = 3;
constexpr int kRedraws = 500;

// The bytes of one capture's exchanges: 16 trigger polls with their blocks, each after a status
// poll. A block's 48 sample fields take 1 to 4 hexadecimal digits each.
qint64 CaptureBytes(int digitsPerSample) {
    const qint64 triggerRequest = 1 + 3 + QByteArray("T;80;F;0;A;D").size() + 1;
    const qint64 statusRequest = 1 + 3 + 1 + 1;
    const qint64 statusReply = 1 + 3 + QByteArray("S;140;0;0;0").size() + 1;
    qint64 bytes = 0;
    for (int block = 1; block <= kBlocks; ++block) {
        const qint64 blockReply =
            1 + 3 + 2 + QByteArray::number(block, 16).size() + 48 * (1 + digitsPerSample) + 1;
        bytes += statusRequest + statusReply + triggerRequest + blockReply;
    }
    return bytes;
}

double LineSeconds(qint64 bytes) {
    return double(bytes) * kBitsPerByte / kBaud;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Torvex2OnLine torvex2({}); // COM1, axis 0, 115200 over the "USB" connection
    // The drive triggers on the first request that arms it.
    if (!torvex2.start({"trigger 0"})) return 1;
    torvex2::Module& module = torvex2.program().module();
    torvex2::HMon& hmon = *torvex2.program().windows().hmon;
    torvex2.rig.activate(&hmon);

    const double fewest = LineSeconds(CaptureBytes(1)) + 2 * kBlocks * kDeferralSeconds;
    const double most = LineSeconds(CaptureBytes(4)) + 2 * kBlocks * kDeferralSeconds;
    std::printf("one capture at %d baud: 32 exchanges, lower bound %.3f s to %.3f s by the samples' widths "
                "(%.3f s deferral)\n",
                kBaud, fewest, most, 2 * kBlocks * kDeferralSeconds);
    std::printf(
        "(a pseudo-terminal does not pace bytes at the baud rate, so runs can beat the wire's share;\n"
        " a click lands while an exchange is under way, which adds up to one exchange)\n");
    for (int run = 1; run <= kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        hmon.CmdRun->click();
        const bool ended = testing_support::WaitFor([&] { return module.Wave.CaptureRun == 0; }, 60000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::printf("run %d: %.3f s%s, %.2f x the bound for 4-digit samples\n", run, seconds,
                    ended ? "" : " (did not end)", seconds / most);
    }

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRedraws; ++i) {
        hmon.DrawChannelTrace(0);
        hmon.DrawChannelTrace(1);
        hmon.DrawStatusTrace();
    }
    const double redraw = clock.nsecsElapsed() / 1e9 / kRedraws;
    std::printf("redraw of the three traces (previous and current): %.3f ms, %.2f %% of a %.0f ms tick\n",
                redraw * 1e3, 100.0 * redraw / kTickSeconds, kTickSeconds * 1e3);
    return 0;
}
