/*
 * Drives the serial controls MSComm and DUZave6 over a fake device and checks return codes, events
 * and the bytes that reach the wire. A test builds the backend through FakePort, gives it to the
 * control, then steers it through the shared record or the raw backend pointer. inject() and
 * vanish() raise OnComm before they return, so results are checked right after them with no event
 * loop. The two controls report success in opposite ways: MSComm returns 0, DUZave6 returns
 * nonzero.
 */
#include "platform/DUZave6.h"
#include "platform/FakeSerialBackend.h"
#include "platform/MSComm.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// The record is shared, so a test can script and read it after the control has taken over the
// backend. The backend pointer owns nothing: it is null until make() runs and valid only as long
// as the control keeps the backend.
struct FakePort {
    std::shared_ptr<FakeSerialRecord> record = std::make_shared<FakeSerialRecord>();
    FakeSerialBackend* backend = nullptr;
    std::unique_ptr<SerialBackend> make()
    {
        auto b = std::make_unique<FakeSerialBackend>(record);
        backend = b.get();
        return b;
    }
};

} // namespace

TEST(MSCommTest, SettingsTextAcceptsBothSpellingsAndRefusesOtherFormats)
{
    FakePort port;
    MSComm comm(port.make());
    struct Case {
        const char* text;
        int result;
    };
    // Case and blanks do not matter, but parity n and 7 data bits are refused, as are a rate that
    // is no number and an empty text.
    for (const Case& c : {Case{"9600,e,8,1", 0}, Case{"115200, E, 8, 1", 0}, Case{"38400,E,8,1", 0},
                          Case{"9600,n,8,1", MSComm::comInvalidPropertyValue},
                          Case{"9600,e,7,1", MSComm::comInvalidPropertyValue},
                          Case{"fast,e,8,1", MSComm::comInvalidPropertyValue}, Case{"", MSComm::comInvalidPropertyValue}})
        EXPECT_EQ(comm.setSettings(QString::fromLatin1(c.text)), c.result) << c.text;
    // The last texts of the table were refused, so a valid one is set before the port opens.
    comm.setSettings(QStringLiteral("115200,e,8,1"));
    comm.setCommPort(3);
    ASSERT_EQ(comm.setPortOpen(true), 0);
    EXPECT_EQ(port.record->baud, 115200);
}

TEST(MSCommTest, OpenErrorsTellAnInvalidPortFromOneInUse)
{
    struct Case {
        OpenResult backendResult;
        int error;
    };
    // InUse and PermissionDenied share one error code, so LastOpenResult() is what tells them
    // apart.
    for (const Case& c : {Case{OpenResult::InvalidPort, MSComm::comInvalidPort}, Case{OpenResult::InUse, MSComm::comPortAlreadyOpen},
                          Case{OpenResult::PermissionDenied, MSComm::comPortAlreadyOpen},
                          Case{OpenResult::OtherError, MSComm::comPortOpenFailed}}) {
        FakePort port;
        port.record->nextOpenResult = c.backendResult;
        MSComm comm(port.make());
        EXPECT_EQ(comm.setPortOpen(true), c.error);
        EXPECT_FALSE(comm.PortOpen());
        // Why, and which device, for the one who reports it.
        EXPECT_EQ(comm.LastOpenResult(), c.backendResult);
        EXPECT_EQ(comm.DevicePath(), platform::ResolveComPort(comm.CommPort(), platform::PortKind::UsbAdapter));
    }
}

TEST(MSCommTest, ClosedPortOutputFailsAndOpenPortSendsEveryByte)
{
    FakePort port;
    MSComm comm(port.make());
    // The literal is split after \x02 because the digits 0 and 1 would otherwise be read as part
    // of the hex escape.
    EXPECT_EQ(comm.Output("\x02" "01;S\x04"), MSComm::comPortNotOpen);
    ASSERT_EQ(comm.setPortOpen(true), 0);
    const QByteArray frame = QByteArray("\x02") + QByteArray(3000, 'A') + '\x04';
    EXPECT_EQ(comm.Output(frame), 0);
    EXPECT_EQ(port.record->written, frame);
}

TEST(MSCommTest, OneCharacterReadsRaiseOneEventPerCharacter)
{
    FakePort port;
    MSComm comm(port.make());
    // With one character per Input(), the four injected bytes take four events to drain.
    comm.InputLen = 1;
    QByteArray seen;
    QList<int> events;
    QObject::connect(&comm, &MSComm::OnComm, [&] {
        events.append(comm.CommEvent());
        if (comm.CommEvent() == MSComm::comEvReceive) seen += comm.Input();
    });
    ASSERT_EQ(comm.setPortOpen(true), 0);
    port.backend->inject("\x02OK\x03");
    EXPECT_EQ(seen, QByteArray("\x02OK\x03"));
    EXPECT_EQ(events, (QList<int>{2, 2, 2, 2}));

    port.backend->vanish();
    EXPECT_EQ(events.last(), MSComm::comEventPortLost);
    EXPECT_FALSE(comm.PortOpen());
}

TEST(MSCommTest, AHandlerThatReadsNothingDoesNotSpin)
{
    FakePort port;
    MSComm comm(port.make());
    int events = 0;
    QObject::connect(&comm, &MSComm::OnComm, [&] { ++events; });
    ASSERT_EQ(comm.setPortOpen(true), 0);
    // Three bytes arrive and none is read: one event, not a repeat for as long as bytes wait.
    port.backend->inject("abc");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(comm.InBufferCount(), 3);
}

TEST(DUZave6Test, SpooledBytesGoOutOnStartWithRtsSwitchedByTheProgram)
{
    FakePort port;
    DUZave6 control(port.make());
    // Set while the port is closed, so the change shows on the device once PortOpen() has run.
    control.setRTSEnable(1);
    ASSERT_NE(control.PortOpen(), 0);
    EXPECT_EQ(port.record->rtsChanges, (QList<bool>{true}));

    const QByteArray frame("\x02" "01;CND\x04");
    ASSERT_NE(control.SendSpoolClear(), 0);
    // Putting bytes only fills the spool, here 1 + 6 + 1 = 8 bytes; SendStart() writes them and
    // leaves the spool empty.
    ASSERT_NE(control.SendPutByte(frame, int(frame.size())), 0);
    EXPECT_EQ(control.SendSpoolSize(), frame.size());
    EXPECT_TRUE(port.record->written.isEmpty());
    ASSERT_NE(control.SendStart(), 0);
    EXPECT_EQ(port.record->written, frame);
    EXPECT_EQ(control.SendSpoolSize(), 0);

    control.setRTSEnable(0);
    EXPECT_EQ(port.record->rtsChanges, (QList<bool>{true, false}));
}

TEST(DUZave6Test, EveryMethodFailsOnAClosedPortWithoutCrashing)
{
    FakePort port;
    // The refused opening keeps the control closed for the calls below.
    port.record->nextOpenResult = OpenResult::InUse;
    DUZave6 control(port.make());
    EXPECT_EQ(control.PortOpen(), 0);
    EXPECT_EQ(control.SendSpoolClear(), 0);
    EXPECT_EQ(control.SendPutByte("abc", 3), 0);
    EXPECT_EQ(control.SendStart(), 0);
    QByteArray out;
    EXPECT_EQ(control.ReceiveGetByte(out, 10), 0);
    control.setRTSEnable(1); // remembered for the next open, not an error
    EXPECT_TRUE(port.record->rtsChanges.isEmpty());
}

TEST(DUZave6Test, ReceiveEventCarriesAllWaitingBytesAndReportsALostDevice)
{
    FakePort port;
    DUZave6 control(port.make());
    ASSERT_NE(control.PortOpen(), 0);
    QByteArray got;
    QList<int> errors;
    QObject::connect(&control, &DUZave6::OnComm, [&] {
        errors.append(control.CommError);
        // Bytes are fetched only when CommError is 0; the loss raises the same signal with an
        // error code instead.
        if (control.CommError == 0) control.ReceiveGetByte(got, control.ReceiveSpoolSize());
    });
    port.backend->inject("\x02S;1;2\x03");
    EXPECT_EQ(got, QByteArray("\x02S;1;2\x03"));
    EXPECT_EQ(errors, (QList<int>{0}));

    port.backend->vanish();
    EXPECT_EQ(errors.last(), DUZave6::kErrorPortLost);
    EXPECT_FALSE(control.IsOpen());
    EXPECT_EQ(control.SendStart(), 0);
}
