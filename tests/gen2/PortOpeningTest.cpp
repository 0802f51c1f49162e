// Opening the port through either serial control, its errors, the RS232C collector and the RTS
// window around each transmission.
#include "Torvex2Fixture.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/CommComm.h"

using namespace torvex2;
using platform::MsgAnswer;
using platform::OpenResult;

namespace {

// Checks how the port is opened, reported when it fails, and used for frames, with a fake serial
// layer in place of real devices. Record 0 belongs to the USB control and record 1 to the RS232C
// control; the stored connection type in each fixture's cp.dat decides which one opens. tick()
// makes the open attempt, transmit() sends the waiting request and reply() feeds received bytes to
// the collector. An error box has to be expected before the step that raises it, because it is
// answered inside that call.
class UsbOpeningTest : public Torvex2Fixture {
protected:
    // Port 3 over USB with speed index 4, the fifth USB speed, 115200.
    QByteArray cpDat() const override { return " 3 \r\n 0 \r\n 4 \r\n 0 \r\nFalse\r\n 20 \r\n"; }
};

class Rs232cTest : public Torvex2Fixture {
protected:
    // Port 2 over RS232C with speed index 0, 9600, and a switch time of 20, which the RTS tests
    // rely on.
    QByteArray cpDat() const override { return " 2 \r\n 0 \r\n 0 \r\n 0 \r\nTrue\r\n 20 \r\n"; }
    platform::FakeSerialRecord& port() { return *env.serial.records()[1]; }
};

} // namespace

// The settings string means even parity, 8 data bits and 1 stop bit. After the open the port
// number becomes the saved one, to which a later failed open returns.
TEST_F(UsbOpeningTest, OpensTheChosenPortAtTheChosenSpeed) {
    tick();
    EXPECT_EQ(titleBar().Line.UsbControl().Settings(), "115200,e,8,1");
    EXPECT_EQ(env.serial.records()[0]->openedPath,
              platform::ResolveComPort(3, platform::PortKind::UsbAdapter));
    EXPECT_EQ(env.serial.records()[0]->baud, 115200);
    EXPECT_FALSE(env.serial.records()[1]->open) << "the RS232C control stays closed";
    EXPECT_EQ(module().Port.SavedComPort, 3) << "a completed open is the new good pair";
    ASSERT_TRUE(transmit());
    EXPECT_FALSE(titleBar().RTSTimer.isActive()) << "no RTS window to end on the USB connection";
}

// The box text has three parts: the device, the reason for the open result, and an explanation by
// error number. InUse and PermissionDenied differ in the reason but share the explanation, and
// OtherError has none.
TEST_F(UsbOpeningTest, OpenErrorsNameTheDeviceAndTheReason) {
    const QString inUse = QStringLiteral("\rこのポートは既に使用されています。\r他のアプリケーションでポート"
                                         "を閉じてから\r設定し直して下さい。");
    const struct {
        OpenResult result;
        QString reason;
        QString partText; // what the control's error number says
    } cases[] = {
        {OpenResult::InvalidPort, QStringLiteral("デバイスがありません"),
         QStringLiteral("\rポート番号が不正です")},
        {OpenResult::InUse, QStringLiteral("他のプログラムが使用中です"), inUse},
        {OpenResult::PermissionDenied, QStringLiteral("アクセス権がありません"), inUse},
        {OpenResult::OtherError, QStringLiteral("デバイスを開けません"), QString()},
    };
    const QString device = platform::ResolveComPort(3, platform::PortKind::UsbAdapter);
    for (const auto& c : cases) {
        env.serial.records()[0]->nextOpenResult = c.result;
        env.boxes.expect(QStringLiteral("COMM3"), MsgAnswer::Ok);
        tick();
        ASSERT_FALSE(env.boxes.shown().isEmpty());
        const auto& box = env.boxes.shown().back();
        EXPECT_EQ(box.text, QStringLiteral("COMM3 (%1): ").arg(device) + c.reason + c.partText);
        EXPECT_EQ(box.title, "CommPort");
        EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
        // No open has succeeded in this test, so the saved port is still 1 and each failure falls
        // back to it.
        EXPECT_EQ(module().Port.PortNumber, 1) << "the last good port comes back";
        EXPECT_TRUE(windows().portInp->isVisible());
        EXPECT_FALSE(titleBar().DelayTimer.isActive()) << "nothing is framed";
        tick(3); // no new attempt while the settings dialog is up
        // OK with port 3 again: the next tick tries it.
        windows().portInp->TxtPortNo->setText(QStringLiteral("3"));
        // OK hides the dialog and stores port 3, which lets the next round's tick() attempt the
        // open again.
        windows().portInp->CmdOKCancel_Click(0);
    }
    // One box per case. A retry during tick(3) would have added more.
    EXPECT_EQ(env.boxes.shown().size(), 4);
}

// RTS goes up for the frame and is dropped when the timer fires. The 8 characters of the CND frame
// need about 9 ms at 9600, so the stored 20 ms sets the interval.
TEST_F(Rs232cTest, OpensTheSerialControlAndSwitchesRtsAroundEachFrame) {
    tick();
    EXPECT_TRUE(port().open);
    EXPECT_TRUE(module().Port.HkPortOpen);
    EXPECT_EQ(port().openedPath, platform::ResolveComPort(2, platform::PortKind::Serial));
    EXPECT_EQ(port().baud, 9600);
    // Forgets the changes made by opening, so that the list at the end holds just this
    // transmission.
    port().rtsChanges.clear();
    ASSERT_TRUE(transmit());
    EXPECT_EQ(port().writes, QList<QByteArray>{Frame("CND")});
    EXPECT_TRUE(port().rts);
    EXPECT_TRUE(titleBar().RTSTimer.isActive());
    EXPECT_EQ(titleBar().RTSTimer.interval(), 20);
    titleBar().RTSTimer_Timer();
    EXPECT_FALSE(port().rts);
    EXPECT_EQ(port().rtsChanges, (QList<bool>{true, false}));
}

TEST_F(Rs232cTest, RtsWindowCoversALongFrame) {
    tick();
    transmit();
    reply(Reply("CND;" + kWholeCnd));
    // The frame has 8 characters of command, 200 digits and 5 more for STX, "00;" and ETX. 213 *
    // 11 / 9600 is 244.06 ms, rounded up so that RTS does not drop before the last character is
    // out, and it outweighs the stored 20 ms.
    post("TBLW2;0;" + QByteArray(200, '1'));
    titleBar().DelayTimer_Timer();
    // 213 characters at 9600 bit/s, 11 bits each, take 245 ms.
    EXPECT_EQ(titleBar().RTSTimer.interval(), 245);
}

TEST_F(Rs232cTest, CollectorDropsNoiseAndKeepsOnlyTheFirstReply) {
    tick();
    transmit();
    reply(Reply("CND;" + kWholeCnd));
    ASSERT_TRUE(module().Drive.Identified);
    ask("TRST");
    // A marker that shows whether a read reached the display at all.
    windows().commComm->LblRecv->setText(QStringLiteral("old"));

    reply("z" + Reply("TRST;1"));
    EXPECT_EQ(windows().commComm->LblRecv->text(), "old") << "a read that starts with noise is dropped";
    EXPECT_FALSE(titleBar().DelayTimer.isActive());

    // Two replies in one read: the first is taken and the rest of the buffer is thrown away, so
    // the second can't be mistaken for the answer to a later request.
    reply(Reply("TRST;1") + Reply("TRST;2"));
    EXPECT_EQ(windows().commComm->LblRecv->text(), "<STX>00;TRST;1<ETX>");
    EXPECT_TRUE(module().Reply.RxText.isEmpty()) << "the second reply went with the receive buffer";

    ask("TRST");
    // The literal is split after \x02 because a hexadecimal escape takes all hex digits that
    // follow and would swallow the "00".
    reply("\x02"
          "00;TR");
    EXPECT_FALSE(titleBar().DelayTimer.isActive()) << "a partial reply waits";
    reply("ST;3\x03");
    EXPECT_EQ(windows().commComm->LblRecv->text(), "<STX>00;TRST;3<ETX>");
}

// The saved port is set to 1 beforehand, so that falling back to it can be told from keeping the
// failed port 2.
TEST_F(Rs232cTest, AFailedOpenIsReportedWithItsDeviceAndRestoresThePort) {
    port().nextOpenResult = OpenResult::InUse;
    module().Port.SavedComPort = 1;
    env.boxes.expect(
        QStringLiteral("COMM2 (%1): 他のプログラムが使用中です\rこのポートは既に使用されています。")
            .arg(platform::ResolveComPort(2, platform::PortKind::Serial)),
        MsgAnswer::Ok);
    tick();
    EXPECT_FALSE(module().Port.HkPortOpen);
    EXPECT_EQ(module().Port.PortNumber, 1);
    ASSERT_TRUE(windows().portInp->isVisible());
    tick(2);
    // The failed attempt is not counted here either; openCount counts completed opens.
    EXPECT_EQ(port().openCount, 0) << "no new attempt while the dialog is up";
    // OK with the port free again: the next tick opens it and identifies the drive.
    port().nextOpenResult = OpenResult::Opened;
    windows().portInp->TxtPortNo->setText(QStringLiteral("2"));
    windows().portInp->CmdOKCancel_Click(0);
    tick();
    EXPECT_TRUE(port().open);
    ASSERT_TRUE(transmit());
    EXPECT_EQ(port().writes.back(), Frame("CND"));
}

// The loss is reported and the port marked closed inside vanish(), before any tick. The next
// tick() then opens it again without the user, hence two opens in total.
TEST_F(Rs232cTest, VanishedPortIsOpenedAgain) {
    tick();
    transmit();
    env.boxes.expect(QStringLiteral("デバイスがありません"), platform::MsgAnswer::Ok);
    env.serial.backend(1).vanish();
    EXPECT_FALSE(module().Port.HkPortOpen);
    tick();
    EXPECT_TRUE(port().open);
    EXPECT_EQ(port().openCount, 2);
}
