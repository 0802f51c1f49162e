// The link as the driver sees it: frames on the wire, replies collected and dispatched, the poll
// scheduler and the recovery from silence.
#include "Torvex2Fixture.h"
#include "gen2/program/MDItbl.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/HMon.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"
#include "platform/ComPorts.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <functional>

using namespace torvex2;
using platform::MsgAnswer;

namespace {

// Tests play the drive's side of the line: tick() runs the supervisor, transmit() lets the armed
// request go out, and reply() feeds bytes back, which arms the next request. Most tests start with
// identify() and then transmit(), so that a poll is in flight when the case begins. Requests
// posted meanwhile wait until that poll is answered or times out. What happened is read from the
// sent frames, the labels and the shared state in module(). Message boxes are answered from
// env.boxes, so an answer must be queued with expect() before the step that opens the box.
class LinkTest : public Torvex2Fixture {
protected:
    // Answers the request on the wire and sends the next one; returns it.
    QByteArray answerAndTransmit(const QByteArray& replyText) {
        // The reply must come first: it ends the exchange in flight and arms the request that
        // transmit() then sends.
        reply(Reply(replyText));
        transmit();
        return lastSent();
    }
    // Answers the request on the wire with a reply of its own name.
    QByteArray answerOwn() { return answerAndTransmit(WholePollReply(CommandWord(lastSent()))); }

    // The MDI area holds frames and not the tool windows themselves, so the frame is found by the
    // widget inside it.
    void activate(QWidget* toolWindow) {
        for (QMdiSubWindow* frame : windows().mdi->mdiArea->subWindowList())
            if (frame->widget() == toolWindow) windows().mdi->mdiArea->setActiveSubWindow(frame);
        // A failed ASSERT leaves just this helper; the calling test records the failure but runs
        // on.
        ASSERT_EQ(windows().mdi->mdiArea->currentSubWindow()->widget(), toolWindow);
    }
};

} // namespace

TEST_F(LinkTest, FirstTickOpensTheUsbPortAndIdentifiesTheDrive) {
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(env.serial.records()[0]->open) << "the port waits for the supervisor";
    tick();
    EXPECT_TRUE(env.serial.records()[0]->open);
    EXPECT_EQ(env.serial.records()[0]->openedPath,
              platform::ResolveComPort(1, platform::PortKind::UsbAdapter));
    EXPECT_EQ(env.serial.records()[0]->baud, 9600);
    ASSERT_TRUE(transmit());
    // The whole list is compared, so this also proves that nothing went out ahead of the
    // identification.
    EXPECT_EQ(sent(), QList<QByteArray>{Frame("CND")});

    // Numbers in the reply are hexadecimal: E0 is 224, shown as ROM 2.24. The last field, 24, is
    // 36 and names the output at LblIO 16, since the label index is the field index less two.
    reply(Reply("CND;2;E0;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;24"));
    EXPECT_TRUE(module().Drive.Identified);
    EXPECT_EQ(module().Drive.RomVersion, 224);
    EXPECT_EQ(titleBar().LblROMV->text(), "2.24");
    EXPECT_EQ(titleBar().LblMSEL->text(), "RQ5830K208B07");
    const auto& io = windows().ioMon->LblIO;
    EXPECT_EQ(io.at(0)->text(), "(SVON )");
    EXPECT_EQ(io.at(4)->text(), "(EMC  )");
    EXPECT_EQ(io.at(12)->text(), "(RDY  )");
    EXPECT_EQ(io.at(16)->text(), "(EPRW)") << "output code 36 from ROM 2.22 on";
    EXPECT_TRUE(windows().commComm->CmdSTPON[0]->isHidden());
    EXPECT_FALSE(windows().commComm->CmdSTEP[7]->isHidden());
    EXPECT_TRUE(windows().hmon->CmbSrc[0]->isEnabled());

    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("S"));
}

TEST_F(LinkTest, OlderRomShowsStepStartButtonsAndFixesTheWaveSources) {
    // Moves the selector off its fixed value first, so that finding 0 there afterwards proves that
    // the identification set it.
    windows().hmon->CmbSrc[0]->setCurrentIndex(2);
    // DD is 221, one below the 222 that output code 36 needs. The 24 stands at field index 14
    // here, so it belongs to LblIO 12.
    identify("7;DD;31;0;0;0;0;0;0;0;0;0;0;0;24;0;0;0;0");
    EXPECT_EQ(titleBar().LblROMV->text(), "2.21");
    EXPECT_EQ(titleBar().LblMSEL->text(), "RQ - -");
    EXPECT_EQ(windows().ioMon->LblIO.at(12)->text(), "(NOFNC)") << "output 36 needs ROM 2.22";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(windows().commComm->CmdSTPON[i]->isHidden());
    EXPECT_TRUE(windows().commComm->CmdSTEP[0]->isHidden());
    EXPECT_EQ(windows().hmon->CmbSrc[0]->currentIndex(), 0);
    EXPECT_EQ(windows().hmon->CmbSrc[1]->currentIndex(), 3);
    EXPECT_FALSE(windows().hmon->CmbSrc[1]->isEnabled());
}

TEST_F(LinkTest, StatusReplyDrivesRowsLampsAndStatusBar) {
    identify();
    // Identification has armed a poll but not sent it; it must be on the wire before a status
    // reply can answer it.
    transmit();
    // Bits 8 (in position), 15 (running), 23 (alarm) and 31 (servo on).
    reply(Reply("S;80808100;0;C;1"));
    const auto& rows = windows().mon2->LblSS;
    EXPECT_EQ(rows[1]->text(), ": ON");
    EXPECT_EQ(rows[8]->text(), ": ON");
    EXPECT_EQ(rows[0]->text(), ": ON");
    EXPECT_EQ(rows[6]->text(), ": ON");
    EXPECT_EQ(rows[14]->text(), ": ON");
    EXPECT_EQ(rows[3]->text(), ": OFF");
    EXPECT_EQ(rows[2]->text(), ": OFF") << "the ready row is not the status reply's";
    CommComm& comm = *windows().commComm;
    EXPECT_TRUE(CommComm::IsLampLit(*comm.LblON.at(1)));
    EXPECT_FALSE(CommComm::IsLampLit(*comm.LblON.at(12)));
    // LblON and LblOFF with the same index form a pair, so lighting one has to leave the other
    // dark.
    EXPECT_TRUE(CommComm::IsLampLit(*comm.LblON.at(50)));
    EXPECT_FALSE(CommComm::IsLampLit(*comm.LblOFF.at(50)));

    // The lamps follow on the next supervisor ticks; the alarm lamp blinks 2 ticks in 5.
    QList<bool> alarmLit;
    // Five ticks in a row span one full blink period, so the count is 2 wherever in the period the
    // loop starts.
    for (int i = 0; i < 5; ++i) {
        tick();
        alarmLit.append(titleBar().ShpRed->FillColor() == QColor(255, 0, 0));
    }
    EXPECT_EQ(alarmLit.count(true), 2);
    EXPECT_EQ(titleBar().ShpGreen->FillColor(), QColor(0, 255, 0));
    EXPECT_EQ(titleBar().LblSVON->palette().color(QPalette::Window), QColor(255, 0, 0));
}

// The repeated status guards against an update that is skipped, or undone, when the reply equals
// the one before; the change to zeros and back shows that rows and lamps do not stick.
TEST_F(LinkTest, RowsAndLampsFollowEachStatusReplyThroughRepeatsAndChanges) {
    identify();
    const auto& rows = windows().mon2->LblSS;
    CommComm& comm = *windows().commComm;
    // Servo on (bit 31) with input lamp 1 lit, twice; then off; then on again.
    for (const char* status : {"80000000;0;C;1", "80000000;0;C;1", "0;0;0;0", "80000000;0;C;1"}) {
        ASSERT_TRUE(transmit());
        ASSERT_EQ(lastSent(), Frame("S"));
        reply(Reply(QByteArray("S;") + status));
        // The view compares characters; comparing the bare const char pointers would compare
        // addresses.
        const bool on = QByteArrayView(status) != "0;0;0;0";
        EXPECT_EQ(rows[6]->text(), on ? ": ON" : ": OFF") << status;
        EXPECT_EQ(CommComm::IsLampLit(*comm.LblON.at(1)), on) << status;
    }
}

// Checks which request follows which for the tool windows. Windows with a poll of their own share
// the line with the status request turn by turn; the parameter and point table windows leave it to
// status alone.
TEST_F(LinkTest, PollsAlternateWithTheCurrentWindowsPoll) {
    identify();
    const struct {
        QWidget* window;
        QByteArray poll;
    } cases[] = {
        {windows().mon2, "VV;FFFF0000;FFFF0000;"},
        {windows().ioMon, "VV;FFFF0000;FFFF0000;"},
        {windows().alarm, "ALM"},
        {windows().commComm, "MON;0"},
        {windows().hmon, "T;0;F;0;A;D"},
        {windows().prmWrit, "S"},
        {windows().tblWrit, "S"},
    };
    for (const auto& c : cases) {
        activate(c.window);
        // Sends the request armed under the previous window, so that the four answers below
        // collect requests chosen for this one.
        transmit();
        QList<QByteArray> commands;
        for (int i = 0; i < 4; ++i)
            commands.append(CommandWord(answerOwn()) == "S" ? "S" : lastSent());
        // Puts the alternation back into the same phase before the next case; otherwise the
        // expected order, the window's poll first, would depend on the case before.
        module().Link.PollToggle = false;
        const QByteArray poll = Frame(c.poll);
        if (c.poll == "S")
            EXPECT_EQ(commands, (QList<QByteArray>{"S", "S", "S", "S"}))
                << c.window->windowTitle().toStdString();
        else
            EXPECT_EQ(commands, (QList<QByteArray>{poll, "S", poll, "S"}))
                << c.window->windowTitle().toStdString();
        // Answers the request still in flight, so that the next case starts with a newly armed
        // one.
        reply(Reply(WholePollReply(CommandWord(lastSent()))));
        clearSent();
    }
}

TEST_F(LinkTest, WithNoCurrentToolWindowThePollIsStatus) {
    identify();
    // Closing a monitor window only minimises it; hidden, no window is the one the user looks at.
    for (QMdiSubWindow* frame : windows().mdi->mdiArea->subWindowList())
        frame->hide();
    // Two status requests in a row show that the other turn of the alternation falls back to
    // status as well.
    EXPECT_EQ(CommandWord(answerAndTransmit("S;0;0;0;0")), "S");
    EXPECT_EQ(CommandWord(answerAndTransmit("S;0;0;0;0")), "S");
}

TEST_F(LinkTest, WindowRequestsGoBeforeAnyPollInTheOrderPostedAndLeaveTheToggle) {
    identify();
    transmit();
    // Read while the status poll is in flight, so the comparison below shows that two window
    // requests used up no turn of the alternation.
    const bool toggle = module().Link.PollToggle;
    post("TRST");
    post("ARST"); // a newer request waits behind the older, which it does not replace
    EXPECT_EQ(answerAndTransmit("S;0;0;0;0"), Frame("TRST"));
    EXPECT_EQ(answerAndTransmit("TRST"), Frame("ARST"));
    EXPECT_EQ(module().Link.PollToggle, toggle);
    // A count of one for both shows that neither request is sent again once it has been answered.
    EXPECT_EQ(sent().count(Frame("TRST")), 1);
    EXPECT_EQ(sent().count(Frame("ARST")), 1);
}

TEST_F(LinkTest, RequestFramedBeforeIdentificationIsDroppedAndReported) {
    QList<QByteArray> dropped;
    tick();
    transmit();
    // The request is posted while the identification is in flight. The callback receives the
    // complete frame, address included, which is how the poster learns what was dropped.
    post("R;00", [&](const QByteArray& frame) { dropped.append(frame); });
    // An error reply does not identify the drive, so the identification is asked again and the
    // waiting request may not go in its place.
    EXPECT_EQ(answerAndTransmit("ERR"), Frame("CND"));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped[0], Frame("R;00"));
}

TEST_F(LinkTest, UsbCollectorRules) {
    identify();
    ask("TRST");
    // A marker text: if it is still there after the noise, the empty reply was not shown.
    windows().commComm->LblRecv->setText(QStringLiteral("old"));
    // Noise before the reply is not collected; its terminator still dispatches.
    reply("xy\x04");
    EXPECT_EQ(windows().commComm->LblRecv->text(), "old") << "an empty reply answers nothing";
    ASSERT_TRUE(transmit()) << "the request is asked again";
    EXPECT_EQ(lastSent(), Frame("TRST"));
    // The characters ahead of the frame start are discarded, so the text shown begins with STX.
    reply("zz" + Reply("TRST;1"));
    EXPECT_EQ(windows().commComm->LblRecv->text(), "<STX>00;TRST;1<ETX>");
}

// With no transfer running the error is merely displayed. The next test sends the same reply with
// XferMode set and gets a question instead.
TEST_F(LinkTest, ErrorReplyOutsideAPointTransferOnlyShowsIt) {
    identify();
    transmit();
    reply(Reply("ERR"));
    EXPECT_EQ(windows().commComm->LblRecv->text(), "<STX>00;ERR<ETX>");
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

TEST_F(LinkTest, ErrorReplyDuringAPointTransferAsksRetryOrCancel) {
    identify();
    transmit();
    // Sets the transfer state by hand instead of starting one from a window; this is what turns
    // the error reply into a question.
    module().Transfer.XferMode = 9;
    post("TBLR2;5");
    ASSERT_EQ(answerAndTransmit("S;0;0;0;0"), Frame("TBLR2;5"));
    env.boxes.expect(QStringLiteral("通信エラーが発生しました"), MsgAnswer::Retry);
    // The box is answered within this call, so the frame returned is already the outcome of Retry.
    // The transfer mode must survive it, or the repeated step would belong to no transfer.
    EXPECT_EQ(answerAndTransmit("ERR"), Frame("TBLR2;5")) << "Retry sends the failed frame again";
    EXPECT_EQ(module().Transfer.XferMode, 9);

    // The repeated frame fails as well; Cancel now ends the transfer by setting its mode back to
    // 0.
    env.boxes.expect(QStringLiteral("通信エラーが発生しました"), MsgAnswer::Cancel);
    answerAndTransmit("ERR");
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_EQ(env.boxes.shown().back().title, "エラー");
    EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::Critical);
}

TEST_F(LinkTest, SilentTimeOutReidentifiesOnThe31stTick) {
    identify();
    transmit();
    // Thirty silent ticks are still within the wait; the single tick after them is the one that
    // gives up.
    tick(30);
    EXPECT_EQ(titleBar().LblROMV->text(), "2.24");
    tick();
    EXPECT_EQ(titleBar().LblROMV->text(), "-.--");
    EXPECT_EQ(titleBar().LblMSEL->text(), "RQ - -");
    EXPECT_FALSE(module().Drive.Identified);
    // The identification is armed but not yet sent, so the exchange still carries the name of the
    // poll that went unanswered.
    EXPECT_EQ(link().Exchange().Name(), "S");
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("CND"));
    reply(Reply("CND;" + kWholeCnd));
    EXPECT_TRUE(module().Drive.Identified);
}

TEST_F(LinkTest, AReplyWithAByteThatFailedParityIsAskedForAgainAtOnce) {
    tick();
    ASSERT_TRUE(transmit());
    // The line reads a byte that failed its parity check as NUL: here the "2" of the motor model.
    reply(Reply("CND;" + QByteArray(1, '\0') + kWholeCnd.mid(1)));
    // The frame arrived complete with its terminator, yet one bad byte is enough for none of its
    // fields to be used.
    EXPECT_FALSE(module().Drive.Identified);
    EXPECT_EQ(titleBar().LblROMV->text(), "-.--");
    // No tick() stands between the bad reply and this call, so the repeat was armed by the reply
    // itself.
    ASSERT_TRUE(transmit()) << "no time-out is waited for";
    EXPECT_EQ(lastSent(), Frame("CND")) << "asked again";
    reply(Reply("CND;" + kWholeCnd));
    EXPECT_TRUE(module().Drive.Identified);
}

TEST_F(LinkTest, TimedOutPollWithAWindowRequestWaitingSendsTheRequest) {
    identify();
    transmit();
    // Waits behind the poll in flight. Without it the same silence would lead to a new
    // identification, as in the time-out test above.
    post("TRST");
    tick(31);
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("TRST"));
}

TEST_F(LinkTest, AShortenedReplyWaitTimesOutOnTheFourthTick) {
    identify();
    transmit();
    // Called with the poll already in flight: it cuts short the wait that is running, from 31
    // ticks to 4.
    link().ShortenReplyWait();
    tick(3);
    EXPECT_TRUE(module().Drive.Identified);
    tick();
    EXPECT_FALSE(module().Drive.Identified);
}

// A request of the wave window counts as a transfer step even with XferMode untouched: its silence
// raises a question, where a silent status poll re-identifies without one.
TEST_F(LinkTest, TimedOutTransferStepAsksAndRetryKeepsTheDriveIdentified) {
    identify();
    activate(windows().hmon);
    transmit();
    // Answers the status poll so that the next turn goes to the wave window's own request.
    reply(Reply("S;0;0;0;0"));
    transmit();
    EXPECT_EQ(CommandWord(lastSent()), "T");

    env.boxes.expect(QStringLiteral("通信に失敗しました"), MsgAnswer::Retry);
    tick(31);
    EXPECT_EQ(env.boxes.shown().back().title, "エラー");
    ASSERT_TRUE(transmit());
    EXPECT_EQ(CommandWord(lastSent()), "T") << "Retry resends the frame unchanged";
    EXPECT_TRUE(module().Drive.Identified);
    EXPECT_EQ(titleBar().LblROMV->text(), "2.24");
    // The exchange completes and the next step is not turned into an identification.
    post("TRST");
    // TRST following directly shows that Retry left no identification pending behind the repeated
    // frame.
    EXPECT_EQ(answerAndTransmit("T;0"), Frame("TRST"));
}

TEST_F(LinkTest, CancelAfterATimeOutReenablesTheEditorsAndReidentifies) {
    identify();
    transmit();
    module().Transfer.XferMode = 9;
    module().Transfer.XferAbort = true;
    // Just bit 1 is set. After Cancel the second button of prmWrit comes back, while the second
    // one of tblWrit stays disabled.
    module().Transfer.ReadOkFlags = 0x02;
    // Both windows are disabled by hand, so that an enabled button afterwards can only come from
    // the cancel handling.
    for (auto* b : windows().prmWrit->CmdRW)
        b->setEnabled(false);
    for (auto* b : windows().tblWrit->CmdRW)
        b->setEnabled(false);
    post("TBLW2;0;0");
    // The write request has to be the one in flight when the silence begins; otherwise a mere poll
    // would time out and no question would come.
    ASSERT_EQ(answerAndTransmit("S;0;0;0;0"), Frame("TBLW2;0;0"));

    env.boxes.expect(QStringLiteral("通信に失敗しました"), MsgAnswer::Cancel);
    tick(31);
    EXPECT_TRUE(windows().prmWrit->CmdRW[0]->isEnabled());
    EXPECT_TRUE(windows().prmWrit->CmdRW[1]->isEnabled());
    EXPECT_TRUE(windows().tblWrit->CmdRW[0]->isEnabled());
    EXPECT_FALSE(windows().tblWrit->CmdRW[1]->isEnabled());
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_FALSE(module().Transfer.XferAbort);
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("CND"));
    EXPECT_NE(answerAndTransmit("CND;" + kWholeCnd), Frame("CND")) << "polling resumes after identification";
}

TEST_F(LinkTest, VanishedUsbAdapterIsOpenedAgain) {
    identify();
    transmit();
    env.boxes.expect(QStringLiteral("デバイスがありません"), MsgAnswer::Ok);
    env.serial.backend(0).vanish();
    // One tick notices the loss, reports it and opens the port again; the count is 2 because the
    // first opening was made for identify().
    tick();
    EXPECT_EQ(env.serial.records()[0]->openCount, 2);
    ASSERT_TRUE(transmit());
    // A reopened port starts from identification, although the drive had been identified before.
    EXPECT_EQ(lastSent(), Frame("CND"));
}

TEST_F(LinkTest, TransmissionWaitsWhileThePortIsClosed) {
    identify();
    // Closes the port behind the link's back. transmit() still returns true below, so its result
    // does not prove that a frame left; the request stays armed and DelayTimer tries it again.
    env.serial.backend(0).close();
    ASSERT_TRUE(transmit());
    EXPECT_TRUE(titleBar().DelayTimer.isActive()) << "tried again 20 ms later";
    EXPECT_EQ(nextToSend(), Frame("S"));
}

TEST_F(LinkTest, AxisSelectorReaddressesAndSaves) {
    identify();
    transmit();
    titleBar().LblAxis_Click();
    EXPECT_FALSE(titleBar().CmbAxis->isHidden());
    titleBar().CmbAxis->setCurrentIndex(15);
    // Key code 13 takes the choice and hides the list. Further down, losing the focus does the
    // same.
    titleBar().CmbAxis_KeyDown(13);
    EXPECT_TRUE(titleBar().CmbAxis->isHidden());
    EXPECT_EQ(titleBar().LblAxis->text(), "9A");
    EXPECT_EQ(module().Port.AxisIndex, 15);
    // The file keeps the list index, 15, and not the address 9A. Splitting at the line feed leaves
    // the carriage return on the value.
    EXPECT_EQ(readProgramFile("cp.dat").split('\n').value(3), " 15 \r");
    // The poll sent to the old address is answered first; the new address is then identified
    // before any polling.
    EXPECT_EQ(answerAndTransmit("S;0;0;0;0"), Frame("CND", "9A"));

    titleBar().LblAxis_Click();
    titleBar().CmbAxis->setCurrentIndex(10);
    titleBar().CmbAxis_LostFocus();
    EXPECT_EQ(titleBar().LblAxis->text(), "10");
    EXPECT_EQ(windows().portInp->CmbAxisNo->currentIndex(), 10);
}

// The reply carries address 03 although 9A was asked. It still has to be accepted, and later
// requests must keep to 9A instead of switching to the number in the reply.
TEST_F(LinkTest, ADriveAnsweringTheExtraAddressWithItsOwnNumberIsIdentified) {
    identify();
    transmit();
    titleBar().LblAxis_Click();
    titleBar().CmbAxis->setCurrentIndex(15);
    titleBar().CmbAxis_KeyDown(13);
    ASSERT_EQ(answerAndTransmit("S;0;0;0;0"), Frame("CND", "9A"));
    reply("\x02"
          "03;CND;2;DC;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5\x03");
    EXPECT_EQ(titleBar().LblROMV->text(), "2.20");
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("S", "9A")) << "polling goes on at the extra address";
}

namespace {

// Starts the program off line: the second entry of the settings is 1 here.
class OffLineTest : public Torvex2Fixture {
    QByteArray cpDat() const override { return " 1 \r\n 1 \r\n 0 \r\n 0 \r\nFalse\r\n 20 \r\n"; }
};

} // namespace

TEST_F(OffLineTest, NothingIsOpenedOrSentAndTheTitleSaysOffLine) {
    post("TRST");
    // Forty ticks go past the 31 of the silence time-out, so neither the opening of the port nor
    // the recovery can have slipped in a frame.
    tick(40);
    EXPECT_FALSE(env.serial.records()[0]->open);
    EXPECT_TRUE(nextToSend().isEmpty());
    EXPECT_FALSE(transmit());
    EXPECT_EQ(windows().mdi->windowTitle(), "Torvex2　（オフライン）");
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(LinkTest, SwitchingOffLineEmptiesTheMailboxAndDarkensTheLamps) {
    identify();
    transmit();
    reply(Reply("S;80008000;0;0;0"));
    // Sets the flag directly; the link notices on its next tick and clears the mailbox and the
    // identification then.
    module().Port.OffLine = 1;
    tick();
    EXPECT_TRUE(nextToSend().isEmpty());
    EXPECT_TRUE(module().Mailbox.LastSent.isEmpty());
    EXPECT_FALSE(module().Drive.Identified);
    // The lamps take one tick more, because they are painted from the state that the tick before
    // has cleared.
    tick();
    EXPECT_EQ(titleBar().ShpGreen->FillColor(), QColor(Qt::black));
    EXPECT_EQ(titleBar().LblSVON->palette().color(QPalette::Window), QColor(Qt::black));
}

// Losing the port must release a transfer completely: mode, buttons and progress window. Point and
// parameter transfers keep their state in different fields, so both run through the same steps.
TEST_F(LinkTest, TransferCutOffByAVanishedPortEndsWithTheLinksFailureMessage) {
    // The request in flight went down with the port; nothing will ever answer it.
    const struct {
        const char* name;
        // Looks the button up when called, in the windows of the running test.
        std::function<QAbstractButton*()> button;
        QByteArray firstRequest;
    } transfers[] = {
        {"points", [this] { return windows().tblWrit->CmdRW[0]; }, "TBLR2;0"},
        {"parameters", [this] { return windows().prmWrit->CmdRW[0]; }, "R;00"},
    };
    identify();
    transmit();
    for (const auto& t : transfers) {
        t.button()->click();
        // Answers whichever poll is in flight, so that the first request of the transfer goes out
        // and is the one lost with the port.
        ASSERT_EQ(answerAndTransmit(WholePollReply(CommandWord(lastSent()))), Frame(t.firstRequest))
            << t.name;
        ASSERT_TRUE(module().Transfer.XferMode != 0 || module().Transfer.ParamXfer != 0) << t.name;

        env.boxes.expect(QStringLiteral("デバイスがありません"), MsgAnswer::Ok);
        env.serial.backend(0).vanish();
        tick();
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("CND")) << t.name;
        EXPECT_EQ(env.boxes.shown().back().title, "エラー") << t.name;
        EXPECT_TRUE(t.button()->isEnabled()) << t.name;
        EXPECT_EQ(module().Transfer.XferMode, 0) << t.name;
        EXPECT_EQ(module().Transfer.ParamXfer, 0) << t.name;
        EXPECT_FALSE(windows().tblWrit->ProgressWindow().isVisible()) << t.name;
        // Identifies the drive again and puts a poll on the wire, which is the state the next
        // round starts from.
        reply(Reply("CND;" + kWholeCnd));
        transmit();
    }
}

TEST_F(LinkTest, ChangingTheAxisEndsAParameterTransferSoNoBlockGoesToTheOtherDrive) {
    identify();
    transmit();
    QAbstractButton* read = windows().prmWrit->CmdRW[0];
    read->click();
    ASSERT_EQ(answerAndTransmit("S;0;0;0;0"), Frame("R;00"));

    titleBar().LblAxis_Click();
    titleBar().CmbAxis->setCurrentIndex(3);
    titleBar().CmbAxis_KeyDown(13);
    // The transfer ends with the change of axis itself, without waiting for the block still in
    // flight. Otherwise that block's reply would ask the newly chosen drive for the next one.
    EXPECT_EQ(module().Transfer.ParamXfer, 0);
    EXPECT_TRUE(read->isEnabled());
    // The first block's reply still comes from the drive asked before; the next request
    // identifies the newly chosen one instead of reading on from it.
    EXPECT_EQ(answerAndTransmit("R;00;0;0;0"), Frame("CND", "03"));
}
