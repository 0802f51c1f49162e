// The real serial backend against a pseudo-terminal: what a USB adapter or serial port does,
// short of parity and modem lines, which a pseudo-terminal does not keep.
#include "platform/QtSerialBackend.h"

#include "platform/SerialLowLatency.h"
#include "support/WaitFor.h"
#include "tools/pty/PseudoTerminal.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

using namespace platform;

namespace {

// The pseudo-terminal answers at once; the limit only stops a hung test.
constexpr int kPatienceMs = 3000;

// The frames these tests send end with this byte. Waiting for it matters because one read may
// return only part of a frame.
bool endsWithEot(const QByteArray& b) {
    return b.endsWith('\x04');
}

} // namespace

// Follows one exchange both ways: a frame written by the backend is collected at the device end,
// then a reply written there comes back through onReadyRead.
TEST(QtSerialBackendTest, OpensWritesAndReadsThroughAPseudoTerminal) {
    pty::PseudoTerminal device;
    ASSERT_TRUE(device.isValid());
    QtSerialBackend backend;
    ASSERT_EQ(backend.open(device.slavePath(), LineSettings{115200}), OpenResult::Opened);
    EXPECT_TRUE(backend.setRts(true)) << "a device without modem lines is not an error";

    // The literal is split because a hex escape swallows every hex digit after it: joined, \x02
    // and 01 would be read as the single escape \x0201. The replies below are split for the same
    // reason, as C is a hex digit.
    const QByteArray frame("\x02"
                           "01;CND\x04");
    ASSERT_TRUE(backend.write(frame));
    QByteArray atDevice;
    ASSERT_TRUE(testing_support::WaitFor(
        [&] {
            // Appends rather than assigns, so a frame that arrives in pieces is put together over
            // several rounds of waiting.
            atDevice += device.read(0);
            return endsWithEot(atDevice);
        },
        kPatienceMs));
    EXPECT_EQ(atDevice, frame);

    QByteArray received;
    // Set before the device writes, so the reply cannot arrive with nobody listening.
    backend.onReadyRead = [&] { received += backend.read(backend.bytesAvailable()); };
    ASSERT_TRUE(device.write("\x02"
                             "CND;DE;1\x03"));
    ASSERT_TRUE(testing_support::WaitFor([&] { return received.endsWith('\x03'); }, kPatienceMs));
    EXPECT_EQ(received, QByteArray("\x02"
                                   "CND;DE;1\x03"));
}

// A pseudo-terminal cannot deliver a byte with bad parity, so the test inspects the terminal flags
// instead. With INPCK set and both IGNPAR and PARMRK clear, the terminal driver hands over a bad
// byte as a single NUL, which keeps the length of the frame. ISTRIP would cut off the eighth bit.
TEST(QtSerialBackendTest, InputParityIsCheckedAndABadByteReadsAsNul) {
    pty::PseudoTerminal device;
    ASSERT_TRUE(device.isValid());
    QtSerialBackend backend;
    // The second round also shows that one backend can be opened again after close.
    for (const int baud : {9600, 115200}) {
        ASSERT_EQ(backend.open(device.slavePath(), LineSettings{baud}), OpenResult::Opened);
        termios settings{};
        // The device side reads the terminal side's settings.
        ASSERT_EQ(::tcgetattr(device.masterFd(), &settings), 0);
        EXPECT_TRUE(settings.c_iflag & INPCK) << "parity checked";
        EXPECT_FALSE(settings.c_iflag & IGNPAR) << "a bad byte is not dropped unseen";
        EXPECT_FALSE(settings.c_iflag & PARMRK) << "nor marked with extra bytes";
        EXPECT_FALSE(settings.c_iflag & ISTRIP);
        ASSERT_TRUE(backend.setBaud(19200));
        // Read afresh, since the struct still holds the flags from before the change of rate.
        ASSERT_EQ(::tcgetattr(device.masterFd(), &settings), 0);
        EXPECT_TRUE(settings.c_iflag & INPCK) << "a change of rate keeps it";
        backend.close();
    }
}

TEST(QtSerialBackendTest, FramesTheDriverCannotTakeYetFollowInOrder) {
    pty::PseudoTerminal device;
    ASSERT_TRUE(device.isValid());
    QtSerialBackend backend;
    ASSERT_EQ(backend.open(device.slavePath(), LineSettings{115200}), OpenResult::Opened);

    // Far more than the driver queues while nobody reads the other end: some frames go straight to
    // the driver, the rest wait in the port and must follow in order.
    QByteArray sent;
    // Each frame is 62 bytes, 248,000 in all. The padded running number makes every frame
    // different, so a lost, doubled or swapped one shows up in the final comparison.
    for (int n = 0; n < 4000; ++n) {
        const QByteArray frame = "\x02" + QByteArray::number(n).rightJustified(60, '0') + "\x04";
        // A write counts as successful even when its bytes are still waiting in the port.
        ASSERT_TRUE(backend.write(frame)) << "frame " << n;
        sent += frame;
    }
    QByteArray atDevice;
    ASSERT_TRUE(testing_support::WaitFor(
        [&] {
            atDevice += device.read(0);
            // Waits for the full length, because the end byte closes every frame and would stop
            // the wait too early.
            return atDevice.size() >= sent.size();
        },
        10 * kPatienceMs));
    EXPECT_EQ(atDevice, sent);
}

// A name that does not exist and an empty name get the same answer. After the failed openings the
// backend must behave as closed: writes are refused, and reading gives nothing.
TEST(QtSerialBackendTest, MissingDeviceIsAnInvalidPortAndClosedWritesFail) {
    QTemporaryDir folder;
    QtSerialBackend backend;
    EXPECT_EQ(backend.open(folder.filePath("COM9"), LineSettings{9600}), OpenResult::InvalidPort);
    EXPECT_EQ(backend.open(QString(), LineSettings{9600}), OpenResult::InvalidPort);
    EXPECT_FALSE(backend.isOpen());
    EXPECT_FALSE(backend.write("abc"));
    EXPECT_EQ(backend.bytesAvailable(), 0);
    EXPECT_TRUE(backend.read(10).isEmpty());
}

// Both backends go through the same link. The last opening shows that the claim ends with close
// and that an earlier refusal does not stick to the second backend.
TEST(QtSerialBackendTest, ASecondOpenerSeesThePortInUse) {
    pty::PseudoTerminal device;
    QTemporaryDir folder;
    ASSERT_TRUE(device.linkAs(folder.filePath("COM2")));
    QtSerialBackend first, second;
    ASSERT_EQ(first.open(folder.filePath("COM2"), LineSettings{9600}), OpenResult::Opened);
    EXPECT_EQ(second.open(folder.filePath("COM2"), LineSettings{9600}), OpenResult::InUse);
    first.close();
    EXPECT_EQ(second.open(folder.filePath("COM2"), LineSettings{9600}), OpenResult::Opened);
}

TEST(QtSerialBackendTest, LowLatencyRequestIsRefusedQuietlyWhereTheDriverHasNone) {
    pty::PseudoTerminal device;
    ASSERT_TRUE(device.isValid());
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    const int fd = ::open(device.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(RequestLowLatency(fd)) << "a pseudo-terminal has no serial driver settings";
    ::close(fd);
    // -1 is what a failed open returns; it must be refused like an unsuitable device.
    EXPECT_FALSE(RequestLowLatency(-1));

    QtSerialBackend backend; // and the port opens all the same
    EXPECT_EQ(backend.open(device.slavePath(), LineSettings{9600}), OpenResult::Opened);
}
