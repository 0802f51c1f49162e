// How long Torvex2 takes to read all 256 points from the simulated drive over a pseudo-terminal at
// 115200 baud, beside the least the line allows: every byte both ways at 11 bits (start, 8 data,
// even parity, stop) plus the program's 20 ms deferral before each request. Reports only.
#include "bench/Torvex2OnLine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 11;
constexpr double kDeferralSeconds = 0.020;
constexpr int kRuns = 3;

// The bytes of the 256 exchanges: each request "STX 01;TBLR2;p EOT" and the drive's reply of 13
// words of 8 hexadecimal digits, "STX 01;TBLR2;w0;...;w12 ETX".
qint64 wireBytes() {
    qint64 bytes = 0;
    for (int point = 0; point < torvex2::kPointCount; ++point)
        bytes += 1 + 3 + 6 + QByteArray::number(point, 16).size() + 1;
    const qint64 replyBytes = 1 + 3 + 5 + torvex2::kWordsPerPoint * (1 + 8) + 1;
    return bytes + torvex2::kPointCount * replyBytes;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Torvex2OnLine torvex2({.axis = 1}); // COM1, 115200 over the "USB" connection
    if (!torvex2.start()) return 1;

    const qint64 bytes = wireBytes();
    const double bound = double(bytes) * kBitsPerByte / kBaud + torvex2::kPointCount * kDeferralSeconds;
    std::printf("read all 256 points at %d baud: %lld bytes on the line, lower bound %.3f s "
                "(%.3f s on the wire + %.3f s deferral)\n",
                kBaud, static_cast<long long>(bytes), bound, double(bytes) * kBitsPerByte / kBaud,
                torvex2::kPointCount * kDeferralSeconds);
    std::printf(
        "(a pseudo-terminal does not pace bytes at the baud rate, so runs can beat the wire's share)\n");
    for (int run = 1; run <= kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        const bool ended = torvex2.readAllPoints(120000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::printf("run %d: %.3f s%s, %.2f x the lower bound\n", run, seconds, ended ? "" : " (did not end)",
                    seconds / bound);
    }
    return 0;
}
