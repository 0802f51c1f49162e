// Reads all 256 points of the simulated drive through a line that flips a bit of, drops or doubles
// a reply byte now and then, and compares every read that ends complete with the drive's table.
// The line never turns a digit into another (on a real line the parity check catches that, no reply
// layout can), so any difference is a wrong word taken as good. Beside that, how many values read
// outside their edit ranges were asked for again. Reports only.
#include "bench/BlockingWait.h"
#include "bench/Torvex2OnLine.h"
#include "gen2/link/Link.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kRunsPerRate = 3;
constexpr int kRatesPpm[] = {500, 1000};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Torvex2OnLine torvex2({.axis = 1}); // COM1, 115200 over the "USB" connection
    if (!torvex2.start()) return 1;
    torvex2::Module& module = torvex2.program().module();
    const torvex2::TransferReplies& transfers = torvex2.program().windows().link->Transfers();
    const std::vector<std::int32_t> drive = testing_support::SimulatedDrivePointTable();
    std::printf("read all 256 points through a noisy line; failure boxes are printed and cancelled\n");
    for (const int ppm : kRatesPpm) {
        torvex2.rig.drive.send("noise " + QByteArray::number(ppm));
        for (int run = 1; run <= kRunsPerRate; ++run) {
            std::fill(module.Points.PointData.begin(), module.Points.PointData.end(), 0);
            module.Points.PageLoaded.fill(false);
            // As a user would, after a failure box: the drive is identified again first.
            bench::WaitUntil([&] { return module.Drive.Identified; }, 10000);
            const int askedBefore = transfers.ValuesAskedAgain();
            QElapsedTimer clock;
            clock.start();
            const bool ended = torvex2.readAllPoints(600000);
            const bool complete = ended && module.Points.PageLoaded[7] && module.Points.PageLoaded[0];
            const double seconds = clock.nsecsElapsed() / 1e9;
            const int askedAgain = transfers.ValuesAskedAgain() - askedBefore;
            if (!complete) {
                std::printf(
                    "%d ppm, run %d: %.1f s, not complete; values outside their ranges asked again: %d\n",
                    ppm, run, seconds, askedAgain);
                continue;
            }
            int wrong = 0;
            for (std::size_t i = 0; i < drive.size(); ++i)
                wrong += module.Points.PointData[i] != drive[i];
            std::printf(
                "%d ppm, run %d: %.1f s, complete; words differing from the drive: %d; values outside "
                "their ranges asked again: %d\n",
                ppm, run, seconds, wrong, askedAgain);
        }
    }
    return 0;
}
