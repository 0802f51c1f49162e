// The simulated drive answers as a real driver does: its replies take the time the line needs for
// them at the rate the program set, 11 bits a character; it is not a drive that answers before
// the request could have crossed the line.
#include "platform/QtSerialBackend.h"
#include "support/SimulatedDrive.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::ReplyPace;
using testing_support::SimulatedDrive;
using testing_support::WaitFor;

constexpr int kReplyPatienceMs = 20000;

// How long the drive took to deliver the whole reply to `request`, sent on its line at `baud`,
// and the reply.
struct Exchange {
    qint64 elapsedMs = 0;
    QByteArray reply;
};

Exchange Exchanged(const QString& terminal, int baud, const QByteArray& request) {
    platform::QtSerialBackend port;
    Exchange exchange;
    if (port.open(terminal, platform::LineSettings{baud}) != platform::OpenResult::Opened) return exchange;
    port.onReadyRead = [&] { exchange.reply += port.read(port.bytesAvailable()); };
    QElapsedTimer clock;
    clock.start();
    port.write('\x02' + request + '\x04');
    WaitFor([&] { return exchange.reply.endsWith('\x03'); }, kReplyPatienceMs);
    exchange.elapsedMs = clock.elapsed();
    return exchange;
}

} // namespace

TEST(DriveSimPaceTest, RepliesTakeTheLinesTimeAtTheRateTheProgramSet) {
    testing_support::ComLinkFolder folder;
    SimulatedDrive drive(1, folder.path(), 1, 0, {}, ReplyPace::LineRate);
    ASSERT_TRUE(drive.waitUntilReady());
    constexpr int kBaud = 9600;
    // The whole parameter table: a long reply, whose line time dwarfs any scheduling noise.
    const Exchange exchange = Exchanged(drive.terminal(), kBaud, "0pa");
    ASSERT_TRUE(exchange.reply.endsWith('\x03')) << exchange.reply.toStdString();
    const qint64 lineTimeMs = exchange.reply.size() * 11 * 1000 / kBaud;
    ASSERT_GT(lineTimeMs, 200);
    // A lower bound only: a busy machine makes the reply later, never earlier.
    EXPECT_GE(exchange.elapsedMs, lineTimeMs - 1);
}
