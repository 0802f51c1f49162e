// The one road of every command: lock, reply wait, echo and the frame on the wire.
#include "Torvex106Fixture.h"
#include "gen1/link/SendCommand.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/PrmTbl.h"

using platform::MsgAnswer;
using namespace torvex106;

namespace {

// Checks what SendCommand() does with a command: whether it locks the controls, waits for a reply,
// shows the text in the console and puts the right frame on the wire. The tests send straight
// through it and read the result from the exchange state, the console and the fake port.
// transmit() lets a transmission finish, which is also the moment an all-axes command is
// announced. Refused writes and empty text cover the ways a send can come to nothing.
class Torvex106SendTest : public Torvex106Fixture {
protected:
    // On-line on axis 1 with the real-time monitor off, the controls unlocked.
    void SetUp() override {
        // With the monitor off no polls mix with the commands under test.
        store("COMSetting", "AxisNumber", "1");
        store("COMSetting", "RtMon", "False");
        start();
        transmit();
        clearSent();
        // No drive has answered, so nothing else would have unlocked the controls, and a lock
        // could not be told from the starting state.
        SetControlsEnabled(context(), true);
    }
    // Reads one button as a sign for the whole lock.
    bool locked() { return !f().comConsole->CmdButton[0]->isEnabled(); }
    QString sentText() { return f().comConsole->ComText[0]->text(); }
    QString receivedText() { return f().comConsole->ComText[1]->text(); }
};

} // namespace

TEST_F(Torvex106SendTest, LockWaitAndFrameByCommand) {
    struct Case {
        const char* text;
        bool locks;
        bool waits;
    };
    // The cases show that locking and waiting are decided separately: "wm" waits without locking,
    // "pa" and "SO" do both, "ma" and "RT" neither. The same "SO" sent to f or F, all axes,
    // neither locks nor waits.
    const Case cases[] = {{"1ma", false, false}, {"1pa", true, true}, {"1wm200080", false, true},
                          {"1RT", false, false}, {"1SO", true, true}, {"fSO", false, false},
                          {"FSO", false, false}};
    for (const Case& c : cases) {
        // An earlier case may have left the controls locked.
        SetControlsEnabled(context(), true);
        const QString text = QString::fromLatin1(c.text);
        SendCommand(context(), text);
        EXPECT_EQ(locked(), c.locks) << c.text;
        EXPECT_EQ(exchange().WaitReply(), c.waits) << c.text;
        EXPECT_EQ(exchange().LastCommand(), text);
        // The code is the two characters after the axis: "1wm200080" gives "wm".
        EXPECT_EQ(exchange().LastCode(), text.mid(1, 2));
        EXPECT_EQ(sentFrames(), QList<QByteArray>{"\x02" + text.toLatin1() + "\x04"}) << c.text;
        // Given up, so the next case starts idle: sending never ends what is awaited.
        exchange().GivenUp();
    }
}

TEST_F(Torvex106SendTest, AnEmptyCommandDoesNothing) {
    SendCommand(context(), "1SO");
    // Resends fall on ticks 2, 4 and 6.
    tick(6); // resent three times
    ASSERT_EQ(exchange().RetryCount(), 3);
    // Finishes the earlier transmission, so that the check on Timer2 below speaks for the empty
    // command alone.
    transmit();
    clearSent();
    SendCommand(context(), QString());
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(exchange().LastCommand(), "1SO");
    EXPECT_EQ(exchange().RetryCount(), 3);
    EXPECT_FALSE(bar().Timer2.isActive());
}

TEST_F(Torvex106SendTest, SendingResetsTheRetryCounters) {
    SendCommand(context(), "1SO");
    // Resends on ticks 2, 4, 6 and 8 make four; tick 9 leaves the tick count at 1.
    tick(9); // resent four times, and a tick towards the fifth
    ASSERT_EQ(exchange().RetryCount(), 4);
    ASSERT_EQ(exchange().TickCount(), 1);
    // Even the same text counts as a new command and gets its full series of resends.
    SendCommand(context(), "1SO");
    EXPECT_EQ(exchange().RetryCount(), 0);
    EXPECT_EQ(exchange().TickCount(), 0);
}

TEST_F(Torvex106SendTest, WhileAnAlarmIsPendingNoCommandWaits) {
    m().link.AlarmPending = true;
    SendCommand(context(), "1PW5;A");
    EXPECT_FALSE(exchange().WaitReply());
    // Only the wait is dropped; the lock still applies.
    EXPECT_TRUE(locked());
}

TEST_F(Torvex106SendTest, EchoInTheConsoleFollowsTheEchoSwitch) {
    f().comConsole->ComText[1]->setText("old reply");
    // With the switch off a read command such as "ta" leaves both console boxes alone, while "SO"
    // is shown and clears the old reply.
    SendCommand(context(), "1ta");
    EXPECT_EQ(sentText(), "");
    EXPECT_EQ(receivedText(), "old reply");
    SendCommand(context(), "1SO");
    EXPECT_EQ(sentText(), "1SO");
    EXPECT_EQ(receivedText(), "");

    m().link.EchoReadCommands = true;
    f().comConsole->ComText[1]->setText("old reply");
    // With the switch on the read command is shown, but the old reply still stays.
    SendCommand(context(), "1ta");
    EXPECT_EQ(sentText(), "1ta");
    EXPECT_EQ(receivedText(), "old reply");
}

TEST_F(Torvex106SendTest, ACommandToAllAxesIsAnnouncedOnceTransmitted) {
    m().settings.AxisNumber = 15;
    SendCommand(context(), "FSO");
    EXPECT_FALSE(exchange().WaitReply());
    EXPECT_FALSE(f().prmTbl->Command[3]->isEnabled()) << "drive actions are off for all axes";
    EXPECT_TRUE(f().prmTbl->Command[1]->isEnabled());
    // Expected only here because the box belongs to the end of the transmission, not to
    // SendCommand().
    env.boxes.expect("All axis command sent.\r\n(no repry)", MsgAnswer::Ok);
    transmit();
    ASSERT_EQ(env.boxes.shown().size(), 1);
    EXPECT_EQ(env.boxes.shown()[0].title, "Command sent");
    EXPECT_EQ(env.boxes.shown()[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(env.boxes.shown()[0].buttons, platform::MsgButtons::Ok);

    m().settings.AxisNumber = 1;
    SendCommand(context(), "fRT");
    // With one axis selected, a command addressed to f is still announced, but without the second
    // line.
    env.boxes.expect("All axis command sent.", MsgAnswer::Ok);
    transmit();
    SendCommand(context(), "1RT");
    transmit(); // no box for one axis
}

TEST_F(Torvex106SendTest, ASendThePortRefusesFailsQuietlyAndIsRetried) {
    f().hMon->PictYomitorichu->show();
    // A capture in progress is set up to show that a failed send ends it and hides its picture.
    m().wave.CaptureState = CaptureTriggerWaiting;
    record(kUsbBackend).refuseWrites = true;
    SendCommand(context(), "1SO");
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(m().wave.CaptureState, CaptureIdle);
    EXPECT_TRUE(f().hMon->PictYomitorichu->isHidden());
    // The wait has to survive the failure: it is what keeps the retry timer at work.
    EXPECT_TRUE(exchange().WaitReply()) << "the retry timer sends it again";
    EXPECT_FALSE(bar().Timer2.isActive());
    // All five resends are refused too, and the user hears of it only on tick 11.
    tick(10);
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    tick();
    EXPECT_FALSE(exchange().WaitReply());
}

TEST_F(Torvex106SendTest, Rs232cSendFailureReleasesRts) {
    program.reset();
    store("COMSetting", "USB-RS232C", "True");
    start();
    transmit();
    auto& rs232c = record(kRs232cBackend);
    // Makes sure the RS-232C port is the one in use before its writes are refused.
    ASSERT_TRUE(rs232c.open);
    rs232c.refuseWrites = true;
    clearSent();
    SendCommand(context(), "1SO");
    // A failed write must not leave RTS raised, as no end of transmission will come to drop it.
    EXPECT_FALSE(rs232c.rts);
    EXPECT_FALSE(bar().Timer2.isActive());
    EXPECT_TRUE(exchange().WaitReply());
}

TEST_F(Torvex106SendTest, ALongCommandGoesOutWholeOnBothConnections) {
    // 41 characters, or 43 bytes with the two frame characters. A single entry in sent() shows
    // that the command was not cut into several frames.
    const QString longCommand = "1" + QString(40, u'X');
    SendCommand(context(), longCommand);
    EXPECT_EQ(sent(), QStringList{longCommand});

    program.reset();
    store("COMSetting", "USB-RS232C", "True");
    start();
    clearSent();
    SendCommand(context(), longCommand);
    EXPECT_EQ(sent(), QStringList{longCommand});
}
