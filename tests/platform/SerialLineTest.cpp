// The line both programs talk over, on fake devices: what reaches the wire, RTS around a frame, what
// an owner is told when the port goes away.
#include "platform/SerialLine.h"

#include "platform/ComPorts.h"
#include "platform/FakeSerialBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// The fake devices a line creates, in creation order: 0 the "USB" control's, 1 the "RS232C" one's.
struct FakeDevices {
    // The factory's lambda keeps a pointer to this object, so the struct must stay in place for as
    // long as the factory can be called. Both vectors grow together, which lets one index name a
    // record and its backend.
    std::vector<std::shared_ptr<FakeSerialRecord>> records;
    std::vector<FakeSerialBackend*> backends;
    SerialBackendFactory factory() {
        return [this] {
            records.push_back(std::make_shared<FakeSerialRecord>());
            auto backend = std::make_unique<FakeSerialBackend>(records.back());
            // Taken before ownership moves on; the pointer is good only while the line keeps that
            // backend.
            backends.push_back(backend.get());
            return std::unique_ptr<SerialBackend>(std::move(backend));
        };
    }
};

constexpr std::size_t kUsb = 0;
constexpr std::size_t kRs232c = 1;
constexpr int kTxTimeOutMs = 500;

// Split so that the zeros after \x02 are not swallowed by the hex escape.
const QByteArray kFrame("\x02"
                        "00;S\x04");

class SerialLineTest : public ::testing::Test {
protected:
    // Must stand before line: members are built in this order, and the line is given a factory
    // that writes into devices. Destruction runs the other way, so the line goes first.
    FakeDevices devices;
    SerialLine line{devices.factory(), kTxTimeOutMs};
    int lost = 0;
    QByteArray received;

    void SetUp() override {
        QObject::connect(&line, &SerialLine::PortLost, [this] { ++lost; });
        // Takes the bytes at each signal, so nothing is left waiting in the line; a test that
        // wants waiting bytes has to disconnect this first.
        QObject::connect(&line, &SerialLine::Received, [this] { received += line.TakeReceived(); });
    }
    // at() throws when the line has created no device with that index. The reference stays good if
    // the vector grows, since the record lives behind a shared pointer.
    FakeSerialRecord& record(std::size_t device) { return *devices.records.at(device); }
};

} // namespace

TEST_F(SerialLineTest, OpensOnlyTheChosenConnectionWithItsDeviceAndRate) {
    struct Case {
        bool rs232c;
        std::size_t opened;
        PortKind kind;
    };
    // The second pass opens RS232C while USB is still open from the first, so it also shows that
    // opening one connection closes the other. 1 - c.opened turns index 0 into 1 and 1 into 0.
    for (const Case c : {Case{false, kUsb, PortKind::UsbAdapter}, Case{true, kRs232c, PortKind::Serial}}) {
        ASSERT_EQ(line.Open({c.rs232c, 3, 19200}), OpenResult::Opened);
        EXPECT_TRUE(line.IsOpen());
        EXPECT_TRUE(record(c.opened).open);
        EXPECT_FALSE(record(1 - c.opened).open) << "the other connection stays closed";
        EXPECT_EQ(record(c.opened).openedPath, ResolveComPort(3, c.kind));
        EXPECT_EQ(line.DevicePath(), ResolveComPort(3, c.kind));
        EXPECT_EQ(record(c.opened).baud, 19200);
    }
    EXPECT_EQ(line.Rs232cControl().TxTimeOut, kTxTimeOutMs);
    EXPECT_EQ(line.UsbControl().Settings(), "19200,e,8,1");
    line.Close();
    EXPECT_FALSE(line.IsOpen());
    EXPECT_FALSE(record(kUsb).open);
    EXPECT_FALSE(record(kRs232c).open);
}

TEST_F(SerialLineTest, AFailedOpeningSaysWhy) {
    for (const OpenResult result :
         {OpenResult::InvalidPort, OpenResult::InUse, OpenResult::PermissionDenied, OpenResult::OtherError}) {
        for (const bool rs232c : {false, true}) {
            record(rs232c ? kRs232c : kUsb).nextOpenResult = result;
            EXPECT_EQ(line.Open({rs232c, 5, 9600}), result);
            EXPECT_EQ(line.LastOpenResult(), result);
            EXPECT_FALSE(line.IsOpen());
            // Set back so that the device would accept the next opening; the check with baud rate
            // 0 below then fails because of the rate, not the device.
            record(rs232c ? kRs232c : kUsb).nextOpenResult = OpenResult::Opened;
        }
    }
    EXPECT_EQ(line.Open({false, 5, 0}), OpenResult::OtherError) << "no baud rate at all";
    EXPECT_FALSE(record(kUsb).open);
    EXPECT_EQ(lost, 0) << "a port that never opened is not lost";
}

TEST_F(SerialLineTest, Rs232cHoldsRtsFromBeforeTheFrameToTheEndOfTheWindow) {
    ASSERT_EQ(line.Open({true, 1, 9600}), OpenResult::Opened);
    FakeSerialRecord& device = record(kRs232c);
    // Brings RTS to a known low state and forgets what the opening did, so the list below holds
    // just the changes made for the frame.
    line.EndRtsWindow();
    device.rtsChanges.clear();

    ASSERT_TRUE(line.Send(kFrame));
    // Comparing the list of writes, not the joined bytes, shows that the frame left in a single
    // write.
    EXPECT_EQ(device.writes, QList<QByteArray>{kFrame});
    EXPECT_EQ(device.rtsChanges, QList<bool>{true}) << "raised for the frame";
    line.EndRtsWindow();
    EXPECT_EQ(device.rtsChanges, (QList<bool>{true, false})) << "dropped at the window's end";

    // After a refused write RTS has to drop within Send() itself; no EndRtsWindow() follows here.
    // The count of writes stays at 1 from the frame before.
    device.refuseWrites = true;
    EXPECT_FALSE(line.Send(kFrame));
    EXPECT_FALSE(device.rts) << "nothing went out: the bus is not held";
    EXPECT_EQ(device.writes.size(), 1);
}

TEST_F(SerialLineTest, UsbSendsWithoutTouchingRts) {
    ASSERT_EQ(line.Open({false, 1, 115200}), OpenResult::Opened);
    ASSERT_TRUE(line.Send(kFrame));
    // Ending the window is harmless on USB: the list of RTS changes stays empty.
    line.EndRtsWindow();
    EXPECT_EQ(record(kUsb).written, kFrame);
    EXPECT_TRUE(record(kUsb).rtsChanges.isEmpty());
    EXPECT_TRUE(record(kRs232c).written.isEmpty());

    line.Close();
    EXPECT_FALSE(line.Send(kFrame)) << "a closed port takes nothing";
}

TEST_F(SerialLineTest, ReceivedBytesComeOneCharacterAtATimeOnUsbAndAllAtOnceOnRs232c) {
    const QByteArray reply("\x02"
                           "00;S;1\x03");
    ASSERT_EQ(line.Open({false, 1, 9600}), OpenResult::Opened);
    int events = 0;
    // Connected after the fixture's slot, so the bytes are already taken when this one counts. The
    // reply has 1 + 6 + 1 = 8 bytes, giving 8 events on USB and 1 on RS232C. The connection lasts
    // into the second half, where only the counter is reset.
    QObject::connect(&line, &SerialLine::Received, [&] { ++events; });
    devices.backends[kUsb]->inject(reply);
    EXPECT_EQ(received, reply);
    EXPECT_EQ(events, reply.size());

    received.clear();
    events = 0;
    ASSERT_EQ(line.Open({true, 1, 9600}), OpenResult::Opened);
    devices.backends[kRs232c]->inject(reply);
    EXPECT_EQ(received, reply);
    EXPECT_EQ(events, 1);
}

TEST_F(SerialLineTest, BytesBehindAFrameAreDroppedOnRs232cAndKeptOnUsb) {
    for (const bool rs232c : {false, true}) {
        ASSERT_EQ(line.Open({rs232c, 1, 9600}), OpenResult::Opened);
        // The null receiver and slot remove every connection of this signal, the fixture's
        // included, so that "abc" stays in the line.
        QObject::disconnect(&line, &SerialLine::Received, nullptr, nullptr);
        FakeSerialBackend& device = *devices.backends[rs232c ? kRs232c : kUsb];
        device.inject("abc");
        line.DropBytesBehindFrame();
        // USB hands over one character per call, so "a" comes out and "b" and "c" are still
        // waiting; DiscardReceived() has to clear those. On RS232C the three are gone already.
        EXPECT_EQ(line.TakeReceived(), rs232c ? QByteArray() : QByteArray("a")) << rs232c;
        line.DiscardReceived();
        EXPECT_TRUE(line.TakeReceived().isEmpty()) << rs232c;
    }
}

TEST_F(SerialLineTest, ALostPortIsReportedOncePerOpening) {
    for (const bool rs232c : {false, true}) {
        lost = 0;
        ASSERT_EQ(line.Open({rs232c, 2, 9600}), OpenResult::Opened);
        FakeSerialBackend& device = *devices.backends[rs232c ? kRs232c : kUsb];
        device.vanish();
        EXPECT_EQ(lost, 1) << rs232c;
        EXPECT_FALSE(line.IsOpen());
        EXPECT_FALSE(line.Send(kFrame));
        device.vanish(); // gone already: nothing more to tell
        EXPECT_EQ(lost, 1);

        // Reopen() takes no settings: it uses those of the last Open(), and a successful opening
        // arms the loss report again. The count goes 1 at the first loss, stays 1 at the repeat,
        // and becomes 2 at the loss after reopening.
        ASSERT_EQ(line.Reopen(), OpenResult::Opened) << "the adapter is back";
        EXPECT_EQ(line.Port().rs232c, rs232c);
        device.vanish();
        EXPECT_EQ(lost, 2) << "lost again after the reopening";

        ASSERT_EQ(line.Reopen(), OpenResult::Opened);
        line.Close();
        EXPECT_EQ(lost, 2) << "closing is no loss";
    }
}

TEST_F(SerialLineTest, AReadErrorClearsTheSpoolAndIsReported) {
    ASSERT_EQ(line.Open({true, 1, 9600}), OpenResult::Opened);
    QList<bool> errors;
    QObject::connect(&line, &SerialLine::ReadError, [&](bool cleared) { errors.append(cleared); });
    DUZave6& control = line.Rs232cControl();
    // CommError is a public field, so the error is staged by setting it and emitting the signal by
    // hand. The line must reset it to 0 and report through ReadError, not as received bytes or a
    // lost port.
    control.CommError = DUZave6::kErrorReceive;
    emit control.OnComm();
    EXPECT_EQ(errors, QList<bool>{true});
    EXPECT_EQ(control.CommError, 0);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(lost, 0);
}

TEST_F(SerialLineTest, ALostPortOpensAgainWhenItsDeviceIsBack) {
    for (const bool rs232c : {false, true}) {
        const std::size_t device = rs232c ? kRs232c : kUsb;
        ASSERT_EQ(line.Open({rs232c, 4, 38400}), OpenResult::Opened);
        EXPECT_FALSE(line.ReopenWhenBack()) << "nothing lost";
        const int opens = record(device).openCount;
        // Set before the device vanishes, so that an attempt to reopen finds it away.
        record(device).nextOpenResult = OpenResult::InvalidPort;
        devices.backends[device]->vanish();
        EXPECT_TRUE(line.AwaitingDevice());
        for (int tick = 0; tick < 3; ++tick)
            EXPECT_FALSE(line.ReopenWhenBack()) << "the device is still away";
        EXPECT_TRUE(line.AwaitingDevice());
        // The counter is not reset between the passes: one loss after USB, two after RS232C, and
        // the failed ticks add none.
        EXPECT_EQ(lost, rs232c ? 2 : 1) << "told once";

        record(device).nextOpenResult = OpenResult::Opened;
        EXPECT_TRUE(line.ReopenWhenBack());
        EXPECT_TRUE(line.IsOpen());
        // The three ticks with the device away leave openCount as it was; one successful opening
        // adds 1.
        EXPECT_EQ(record(device).openCount, opens + 1);
        EXPECT_EQ(record(device).baud, 38400) << "with the same settings";
        EXPECT_FALSE(line.AwaitingDevice());
        EXPECT_FALSE(line.ReopenWhenBack());
    }
}

TEST_F(SerialLineTest, OpeningClosingOrAnotherPortEndsTheWaitForADevice) {
    // A failed ASSERT leaves this lambda only, not the test that calls it.
    const auto loseThePort = [this] {
        ASSERT_EQ(line.Open({false, 4, 9600}), OpenResult::Opened);
        devices.backends[kUsb]->vanish();
        ASSERT_TRUE(line.AwaitingDevice());
    };
    loseThePort();
    line.Close();
    EXPECT_FALSE(line.AwaitingDevice()) << "the owner closed it";
    loseThePort();
    // Port 5 differs from the lost port 4 and ends the wait; configuring port 4 again with the
    // same rate, further down, does not.
    line.Configure({false, 5, 9600});
    EXPECT_FALSE(line.AwaitingDevice()) << "set to another port";
    loseThePort();
    line.Configure({false, 4, 9600});
    EXPECT_TRUE(line.AwaitingDevice()) << "the same port: still awaited";
    ASSERT_EQ(line.Open({true, 1, 9600}), OpenResult::Opened);
    EXPECT_FALSE(line.AwaitingDevice()) << "another port opened";
    EXPECT_FALSE(line.ReopenWhenBack());
    EXPECT_FALSE(record(kUsb).open);
}

TEST_F(SerialLineTest, AUsbControlReadWholeHandsOverEveryWaitingCharacterAtOnce) {
    const QByteArray reply("\x02"
                           "0ma123\x03");
    // Chosen before the opening. The 8 characters of the reply then arrive with one event instead
    // of eight.
    line.ReadUsbWhole(true);
    ASSERT_EQ(line.Open({false, 1, 9600}), OpenResult::Opened);
    int events = 0;
    QObject::connect(&line, &SerialLine::Received, [&] { ++events; });
    devices.backends[kUsb]->inject(reply);
    EXPECT_EQ(received, reply);
    EXPECT_EQ(events, 1);
}

TEST_F(SerialLineTest, TheReceiveEpochMovesWheneverWaitingBytesAreDropped) {
    ASSERT_EQ(line.Open({false, 1, 9600}), OpenResult::Opened);
    quint64 epoch = line.ReceiveEpoch();
    // Compares with the last epoch seen and then takes the new one as the base, so each check
    // covers only the steps since the check before. Just a difference counts, not its size or
    // direction.
    const auto moved = [&] {
        const bool changed = line.ReceiveEpoch() != epoch;
        epoch = line.ReceiveEpoch();
        return changed;
    };
    devices.backends[kUsb]->inject("abc");
    line.TakeReceived();
    EXPECT_FALSE(moved()) << "taking bytes drops nothing";
    // The fixture's slot has emptied the line by now, so the epoch moves even when a discard finds
    // nothing to drop.
    line.DiscardReceived();
    EXPECT_TRUE(moved());
    ASSERT_EQ(line.Reopen(), OpenResult::Opened);
    EXPECT_TRUE(moved());
    devices.backends[kUsb]->vanish();
    EXPECT_TRUE(moved());
    // The port is lost and closed already, and Close() still moves the epoch.
    line.Close();
    EXPECT_TRUE(moved());
}
