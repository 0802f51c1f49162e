// How long Torvex2 takes to read all three parameter blocks from the simulated drive over a
// pseudo-terminal at 115200 baud, beside the least the line and the program's send deferral
// allow. It reports; it asserts nothing.
#include "bench/Torvex2OnLine.h"
#include "gen2/protocol/PrmValues.h"
#include "gen2/windows/Prm_Writ.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 20;
constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 11; // start, 8 data, even parity, stop
constexpr int kDeferralMs = 20;  // the program sends each request 20 ms after choosing it

// The length of a reply field as the drive writes the value (a value of 32768 to 65535 needs a
// leading 0 so that it does not read as negative).
int fieldLength(std::int32_t value) {
    if (value >= 0x8000 && value <= 0xFFFF) return 5;
    if (value < 0 && value >= -0x8000) return 4;
    return int(QByteArray::number(std::uint32_t(value), 16).size());
}

// Bytes on the line for one read of the three blocks whose values the editor now shows.
int readBytes(const torvex2::PrmTexts& texts) {
    int bytes = 0;
    for (int block = 0; block < 3; ++block) {
        bytes += 1 + 3 + 4 + 1; // STX, "00;", "R;0b", EOT
        const torvex2::PrmBlock range = torvex2::PrmBlockOf(block);
        bytes += 1 + 3 + 1 + 1; // STX, "00;", "R", ETX
        std::uint16_t sum = 0;
        for (int n = range.first; n < range.first + range.count; ++n) {
            const std::int32_t value = torvex2::PrmTextValue(n, texts[std::size_t(n)]);
            sum = std::uint16_t(sum + std::uint32_t(value));
            bytes += 1 + fieldLength(value);
        }
        bytes += 1 + fieldLength(std::int16_t(sum));
    }
    return bytes;
}

int fail(const char* what) {
    std::fprintf(stderr, "parameter read benchmark: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Torvex2OnLine torvex2({}); // COM1, axis 0, 115200 over the "USB" connection
    if (!torvex2.start()) return 1;
    torvex2::Module& module = torvex2.program().module();

    torvex2::Prm_Writ& editor = *torvex2.program().windows().prmWrit;
    std::vector<double> elapsedMs;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        editor.CmdRW_Click(0);
        if (!testing_support::WaitFor([&] { return module.Transfer.ParamXfer == 0; }, 30000))
            return fail("a read did not end");
        elapsedMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(elapsedMs.begin(), elapsedMs.end());

    const int bytes = readBytes(editor.FieldTexts());
    const double wireMs = bytes * kBitsPerByte * 1000.0 / kBaud;
    const double boundMs = wireMs + 3 * kDeferralMs;
    std::printf("Torvex2 parameter read (R;00, R;01, R;02) from the simulated drive at %d baud, %d runs\n",
                kBaud, kRuns);
    std::printf("  elapsed: median %.1f ms, min %.1f ms, max %.1f ms\n", elapsedMs[elapsedMs.size() / 2],
                elapsedMs.front(), elapsedMs.back());
    std::printf("  lower bound: %d bytes x %d bits / %d baud = %.1f ms, + 3 x %d ms deferral = %.1f ms\n",
                bytes, kBitsPerByte, kBaud, wireMs, kDeferralMs, boundMs);
    std::printf("  (a pseudo-terminal passes bytes without baud pacing, so there only the deferral binds;\n"
                "   a read may also first wait for the status poll in flight when it is clicked)\n");
    return 0;
}
