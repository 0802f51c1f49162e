// Replies as the driver sends them: collecting on both connections, dispatch, the monitor reply
// in the windows, a damaged monitor reply and the version answer.
#include "Torvex106Fixture.h"
#include "gen1/link/SendCommand.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/IOStatus.h"
#include "gen1/windows/NumMonitor.h"
#include "platform/WinUnits.h"

using platform::MsgAnswer;
using platform::WinColor;
using namespace torvex106;

namespace {

// Most cases feed driver texts through reply() or raw bytes through replyBytes(), then check what
// went out with sent(), which windows changed and whether the exchange still waits. startLinked()
// gives a settled link on axis 0 with version 110. Cases about the first replies call start()
// themselves.
class Torvex106ReplyTest : public Torvex106Fixture {
protected:
    // On-line on axis 0, the link up and the driver's version known.
    void startLinked(bool rs232c = false) {
        // Stored ahead of start(), so that the program comes up on the RS-232C connection.
        if (rs232c) store("COMSetting", "USB-RS232C", "True");
        start();
        // The order matters: the first monitor reply sends the version query, and its answer sets
        // version 110 (hex 6E) but sends nothing. The tick then puts a poll on the line, so a
        // test's first monitor reply has a request to answer.
        reply(MonitorText(0));
        reply("0PR0000006E");
        tick(2); // the idle tick's poll
        clearSent();
    }
    // The lock is read from one console button, which is disabled while a command waits for its
    // answer.
    bool unlocked() { return f().comConsole->CmdButton[0]->isEnabled(); }
};

} // namespace

TEST_F(Torvex106ReplyTest, TheMonitorReplyFillsTheMonitorWindowsAndTheStatusStrip) {
    startLinked();
    QString text = MonitorText(0);
    // Fields are hex at fixed offsets, and signed ones are two's complement: FFFFFF9C is -100. The
    // three below are hundredths: FF9C is -100, shown as -1, 2710 is 10000, shown as 100, and 04E2
    // is 1250, shown as 12.5.
    SetField(text, 4, "FFFFFF9C");
    SetField(text, 44, "FF9C");
    SetField(text, 54, "2710");
    SetField(text, 66, "0109"); // OUT1, OUT4 and IN1 closed
    // Bits 0 and 15 are set, so the first and last status labels read ON and bit 0 lights the
    // servo-on lamp.
    SetField(text, 70, "8001");
    SetField(text, 95, "04E2");
    reply(text);
    const NumMonitor& monitor = *f().numMonitor;
    EXPECT_EQ(monitor.LabelNumMon[0]->text(), "-100");
    EXPECT_EQ(monitor.LabelNumMon[6]->text(), "-1");
    EXPECT_EQ(monitor.LabelNumMon[10]->text(), "100");
    EXPECT_EQ(monitor.LabelNumMon[12]->text(), "12.5");
    EXPECT_EQ(monitor.LabelStatus[0]->text(), ": ON");
    EXPECT_EQ(monitor.LabelStatus[15]->text(), ": ON");
    EXPECT_EQ(monitor.LabelStatus[1]->text(), ": OFF");
    EXPECT_EQ(monitor.LabelStatus[10]->text(), ": 0");
    EXPECT_EQ(m().link.StatusWord, 0x8001u);
    const IOStatus& io = *f().ioStatus;
    EXPECT_EQ(io.LblOutState[0]->text(), ": CLOSE");
    EXPECT_EQ(io.LblOutState[1]->text(), ": OPEN");
    EXPECT_EQ(io.LblOutState[3]->text(), ": CLOSE");
    EXPECT_EQ(io.LblInState[0]->text(), ": CLOSE");
    EXPECT_EQ(io.LblInState[4]->text(), ": OPEN");
    EXPECT_EQ(BackColor(bar().LblSVON), WinColor(0xFF00));
    EXPECT_EQ(TextColor(bar().LblSVON), WinColor(0));
    EXPECT_EQ(bar().ShpStatus[0]->FillColor(), WinColor(0)) << "not running";
    EXPECT_EQ(bar().ShpStatus[1]->FillColor(), WinColor(0)) << "no alarm";
    EXPECT_EQ(sent(), QStringList{"0ma"});

    // 0x0022 sets bits 1 and 5 and clears bit 0, so the same reply must also put the servo-on lamp
    // out.
    SetField(text, 70, "0022"); // alarm and run -
    reply(text);
    EXPECT_EQ(BackColor(bar().LblSVON), WinColor(0));
    EXPECT_EQ(TextColor(bar().LblSVON), WinColor(0xFFFFFF));
    // WinColor takes red in the low byte: 0x0200FF00 is green for running, 0x020000FF below is red
    // for the alarm.
    EXPECT_EQ(bar().ShpStatus[0]->FillColor(), WinColor(0x0200FF00));
    EXPECT_EQ(bar().ShpStatus[0]->BackColor(), WinColor(0x02C0FFC0));
    EXPECT_EQ(bar().ShpStatus[1]->FillColor(), WinColor(0x020000FF));
    EXPECT_EQ(bar().ShpStatus[1]->BackColor(), WinColor(0x02C0C0FF));
}

TEST_F(Torvex106ReplyTest, ADamagedMonitorReplyTouchesNoLampAndThePollIsAskedAgain) {
    startLinked();
    QString whole = MonitorText(0);
    // The whole text carries an alarm, so a damaged copy that was wrongly accepted would light the
    // lamp, change the status word and be noticed.
    SetField(whole, 70, "0022"); // alarm and run -
    SetField(whole, 74, "01");
    const QString damaged[]{
        // The first three copies have the wrong length: one character short at the end, one too
        // long, and one short from the middle, which shifts the later fields. The last two keep
        // the length but hold a character that is no hex digit.
        whole.chopped(1),
        whole + u'0',
        QString(whole).remove(40, 1),
        QString(whole).replace(71, 1, u'x'), // a status digit
        QString(whole).replace(74, 1, u' '), // an alarm digit
    };
    const auto servoOnColour = BackColor(bar().LblSVON);
    for (const QString& text : damaged) {
        SCOPED_TRACE(text.toStdString());
        reply(text);
        EXPECT_EQ(bar().ShpStatus[1]->FillColor(), WinColor(0)) << "no lamp touched";
        EXPECT_EQ(BackColor(bar().LblSVON), servoOnColour);
        EXPECT_EQ(m().link.StatusWord, 0u);
        EXPECT_FALSE(m().link.AlarmPending);
        EXPECT_TRUE(sent().isEmpty()) << "nothing follows a damaged reply";
        // This also puts a new poll on the line for the next damaged copy, and after the last one
        // for the whole reply.
        tick(2);
        EXPECT_EQ(sent(), QStringList{"0ma"}) << "the idle tick polls again";
    }
    reply(whole);
    EXPECT_EQ(bar().ShpStatus[1]->FillColor(), WinColor(0x020000FF));
    // Alarm code 01 makes the alarm data the next request instead of another poll.
    EXPECT_EQ(sent(), QStringList{"0AD"});
}

TEST_F(Torvex106ReplyTest, BeforeVersion110TheTorquePeakIsLeftAlone) {
    start();
    // A marker value: it survives only if the reply does not write this label. Version 110 would
    // show 12.5 for the same field.
    f().numMonitor->LabelNumMon[12]->setText("7");
    QString text = MonitorText(0);
    SetField(text, 95, "04E2");
    reply(text);
    EXPECT_EQ(f().numMonitor->LabelNumMon[12]->text(), "7");
    // Hex 6D is 109, one below the first version whose torque peak is shown.
    reply("0PR0000006D"); // 1.09
    reply(text);
    EXPECT_EQ(f().numMonitor->LabelNumMon[12]->text(), "7");
    EXPECT_EQ(m().link.RomVersion, 109);
}

TEST_F(Torvex106ReplyTest, TheNextRequestAfterAMonitorReply) {
    start();
    EXPECT_EQ(sent(), QStringList{"0ma"});
    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0PR77"}) << "the first reply asks for the driver version";
    reply("0PR0000006E");
    EXPECT_TRUE(sent().isEmpty()) << "the version answer sends nothing; the idle tick polls";
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0ma"});

    // The poll is still unanswered, so the command is queued rather than sent.
    exchange().Post(platform::RequestKind::Command, "0QP");
    QString alarm = MonitorText(0);
    SetField(alarm, 74, "03");
    reply(alarm);
    EXPECT_EQ(sent(), QStringList{"0AD"}) << "an alarm comes before the queued command";
    EXPECT_TRUE(m().link.AlarmPending);
    EXPECT_EQ(exchange().Queued(), QStringList{"0QP"});
    reply("0AD04;3;0;0;0;0;0;0;0");
    EXPECT_TRUE(sent().isEmpty());

    SendCommand(context(), "0SO");
    EXPECT_FALSE(exchange().WaitReply()) << "no command waits while an alarm is pending";
    // Nothing is on the line after the alarm data, so the test asks for the poll whose reply can
    // report alarm code 0 and release the queue.
    ask("0ma"); // a poll, as the numeric monitor's switch sends it
    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0QP"}) << "alarm code 0: the queued command goes out";
    EXPECT_TRUE(exchange().Queued().isEmpty());
    EXPECT_FALSE(m().link.AlarmPending) << "the alarm is over: commands wait for replies again";
    reply("0QP");
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "the default branch polls on";

    m().settings.RtMon = false;
    reply(MonitorText(0));
    EXPECT_TRUE(sent().isEmpty()) << "monitor off: nothing follows";
}

// A frame answers the request only by its code (or "ER") and from the axis the request names; any
// other frame leaves the wait and the lock alone. The write acknowledgements leave the lock to
// their handler (tested with the parameter write).
TEST_F(Torvex106ReplyTest, AFrameAnswersTheExchangeOnlyByItsCode) {
    startLinked();
    struct Case {
        const char* sentText;
        const char* replyText;
        bool answers;
    };
    // The cases cover a matching code, an error reply, other codes on the same axis, and replies
    // whose axis differs from the request's in either direction.
    for (const Case c : {Case{"0SO", "0SO", true}, Case{"0SO", "0ER0", true}, Case{"0SO", "0SF", false},
                         Case{"0SO", "0wq", false}, Case{"0SO", "5ma", false}, Case{"0SO", "0zz", false},
                         Case{"0SO", "3SO", false}, Case{"0SO", "3ER0", false}, Case{"3SO", "3SO", true},
                         Case{"3SO", "0SO", false}}) {
        // An error reply that answers the request opens a message box, so it must be expected
        // before the reply arrives. 3ER0 answers nothing here and opens none.
        if (c.answers && QByteArray(c.replyText).contains("ER"))
            env.boxes.expect("Illegal Command/String", MsgAnswer::Ok);
        SendCommand(context(), QString::fromLatin1(c.sentText));
        ASSERT_FALSE(unlocked());
        reply(QString::fromLatin1(c.replyText));
        EXPECT_EQ(exchange().WaitReply(), !c.answers) << c.replyText;
        EXPECT_EQ(unlocked(), c.answers) << c.replyText;
        // A reply that answers nothing leaves the controls locked. Without this, the next case's
        // check that SendCommand locks them would pass by itself.
        SetControlsEnabled(context(), true);
    }
}

TEST_F(Torvex106ReplyTest, RepliesAreEchoedByTheirKind) {
    startLinked();
    SendCommand(context(), "0SO");
    reply("0SO");
    EXPECT_EQ(f().comConsole->ComText[1]->text(), "0SO");
    reply(MonitorText(0));
    EXPECT_EQ(f().comConsole->ComText[1]->text(), "0SO") << "polls are quiet";
    // With this flag on, even a poll's reply is echoed.
    m().link.EchoReadCommands = true;
    reply(MonitorText(0));
    EXPECT_EQ(f().comConsole->ComText[1]->text(), MonitorText(0));
}

TEST_F(Torvex106ReplyTest, UsbFramesStartAtTheirStx) {
    startLinked();
    SendCommand(context(), "0SO");
    // The frame ends with 04 here and with 03 below; both end a USB frame.
    replyBytes("0SO\x04"); // the STX was lost: the frame is handled with what came
    EXPECT_FALSE(exchange().WaitReply());
    EXPECT_EQ(f().comConsole->ComText[1]->text(), "0SO");
    SendCommand(context(), "0SF");
    // The literal is split because a hex escape takes every hex digit after it: joined, \x020
    // would be one space and the axis digit would be lost.
    replyBytes("noise\x02"
               "0SF\x03");
    EXPECT_EQ(f().comConsole->ComText[1]->text(), "0SF");
}

TEST_F(Torvex106ReplyTest, Rs232cFramesArriveInPiecesAndExtraFramesAreDropped) {
    startLinked(true);
    // Sent as 20 bytes, 40 bytes and the rest, so only the last piece holds the terminator.
    const QByteArray frame = "\x02" + MonitorText(0).toLatin1() + "\x03";
    replyBytes(frame.left(20));
    replyBytes(frame.mid(20, 40));
    EXPECT_TRUE(sent().isEmpty());
    replyBytes(frame.mid(60));
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "dispatched once, when the terminator came";

    SendCommand(context(), "0SO");
    clearSent();
    // Both frames arrive in one event. Had the second been handled too, the console would show
    // 0SF.
    replyBytes("\x02"
               "0SO\x03\x02"
               "0SF\x03");
    EXPECT_EQ(f().comConsole->ComText[1]->text(), "0SO");
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "only the first frame is handled";

    // Unlike USB, which skips noise up to the STX, this connection drops the whole block, even
    // with a complete frame inside. A handled frame would have sent a poll.
    replyBytes("junk\x02"
               "0SO\x03");
    EXPECT_TRUE(sent().isEmpty()) << "bytes without a leading STX are dropped";

    // Long table and waveform replies come in one event with far more than 1024 bytes waiting.
    const QString longReply = "0QP" + QString(3000, u'A');
    // The request goes out first so that the 3003-character reply answers it and the poll follows.
    ask("0QP");
    reply(longReply);
    EXPECT_EQ(f().comConsole->ComText[1]->text(), longReply) << "every waiting byte is read";
    EXPECT_EQ(sent(), QStringList{"0ma"});
}

TEST_F(Torvex106ReplyTest, AReadErrorOnRs232cOnlyClearsTheSpool) {
    startLinked(true);
    SendCommand(context(), "0SO");
    platform::DUZave6& control = bar().Line.Rs232cControl();
    // The test plays the control's part: it sets the error and raises the event. The handler must
    // reset the error to 0 and leave the wait alone.
    control.CommError = platform::DUZave6::kErrorReceive;
    emit control.OnComm();
    EXPECT_EQ(control.CommError, 0);
    EXPECT_EQ(f().comConsole->ComText[1]->text(), "Receive spool clear OK.");
    EXPECT_TRUE(exchange().WaitReply()) << "the exchange stays unanswered";
}

TEST_F(Torvex106ReplyTest, RepliesWhileAddressingAllAxesAreDropped) {
    startLinked();
    // Axis 15 addresses all drivers at once, so even a sound monitor reply is dropped and no poll
    // follows it.
    m().settings.AxisNumber = 15;
    reply(MonitorText(0));
    EXPECT_TRUE(sent().isEmpty());
    m().settings.AxisNumber = 0;
    reply("0SO");
    EXPECT_EQ(f().comConsole->ComText[1]->text(), "0SO") << "nothing of the dropped frame lingers";
}

TEST_F(Torvex106ReplyTest, TheVersionQueryAnswerSetsTheVersionOnlyForPR77) {
    startLinked();
    SendCommand(context(), "0PR5");
    // Both queries are answered with the code PR, so only the request tells them apart. FF is 255,
    // and the version must stay 110, though the answer still ends the wait and unlocks the
    // controls.
    reply("0PR000000FF");
    EXPECT_EQ(m().link.RomVersion, 110);
    EXPECT_TRUE(unlocked());
    SendCommand(context(), "0PR77");
    // Hex 64 is 100, which replaces the 110 from startLinked().
    reply("0PR00000064");
    EXPECT_EQ(m().link.RomVersion, 100);
}
