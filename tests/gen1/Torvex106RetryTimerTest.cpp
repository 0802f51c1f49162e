// The retry timer: resends, the failure box, the idle poll and the lost link.
#include "EveryTable.h"
#include "InsideLimits.h"
#include "Torvex106Fixture.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/SendCommand.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"
#include "platform/WinUnits.h"
#include "support/Torvex106Replies.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <functional>

using platform::MsgAnswer;
using platform::WinColor;
using namespace torvex106;

namespace {

// Drives the drive link by hand, tick by tick, and checks what the retry timer sends, locks and
// reports. Each test begins with an identified drive and an empty send log, then sends or queues a
// request and counts ticks until a resend, a poll, the failure box or the loss of the link.
// Answers for boxes are laid out before the tick that raises them. While a reply is awaited a tick
// works on the resends. Otherwise each second tick is an idle turn, which sends a queued request
// or a poll.
class Torvex106RetryTimerTest : public Torvex106Fixture {
protected:
    // Tests that need another connection or a fresh start drop this program and start their own.
    void SetUp() override { startIdentified(); }
    // A fresh program that has polled and identified the drive.
    void startIdentified() {
        // The order matters: the monitor reply answers the first poll, and the version reply then
        // completes the identification. clearSent() comes last, so the start-up traffic is not
        // counted by a test.
        start();
        reply(MonitorText(0));
        reply("0PR0000006E");
        clearSent();
    }
    // The ticks (counted from 1) on which the last command went out again.
    std::vector<int> resendTicks(int ticks) {
        // Works because sent() hands over only what went out since the previous call. If older
        // commands stayed in it, each tick after the first resend would be listed too. Tick
        // numbers start again at 1 with every call.
        std::vector<int> at;
        for (int t = 1; t <= ticks; ++t) {
            tick();
            if (!sent().isEmpty()) at.push_back(t);
        }
        return at;
    }
    // One button stands for the whole lock of the drive controls.
    bool unlocked() { return f().comConsole->CmdButton[0]->isEnabled(); }
    // Read Servo in a table window: with the real-time monitor on, the idle tick sends the read.
    void readServo(TableCommandWindow& window) {
        // The click only queues the read; the idle turn on the second tick puts it on the wire.
        // The ASSERT leaves just this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        window.Command[3]->click();
        tick(2);
        ASSERT_TRUE(exchange().WaitReply());
        clearSent();
    }
};

} // namespace

TEST_F(Torvex106RetryTimerTest, FiveResendsThenTheFailureBoxThenCancel) {
    SendCommand(context(), "0PW5;A");
    clearSent();
    // A plain command is sent again on every second tick, so the five resends use up ticks 2 to
    // 10.
    EXPECT_EQ(resendTicks(10), (std::vector<int>{2, 4, 6, 8, 10}));
    // The literal is split after \x02 because a hex escape takes in every hex digit that follows;
    // written in one piece, the 0 of "0PW5" would become part of it.
    EXPECT_EQ(port().writes.last(), QByteArray("\x02"
                                               "0PW5;A\x04"))
        << "resent unchanged";
    EXPECT_EQ(f().comConsole->ComText[0]->text(), "0PW5;A");
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    // No further wait follows the fifth resend: the very next tick raises the box.
    tick(); // tick 11
    EXPECT_FALSE(exchange().WaitReply());
    EXPECT_TRUE(unlocked());
    EXPECT_TRUE(m().settings.RtMon) << "the real-time monitor stays as it was";
    EXPECT_TRUE(bar().Timer1.isActive());
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Torvex106RetryTimerTest, CancelInTheFailureBoxEndsATableTransferAndItsBusyDialog) {
    for (const EveryTable& t : kEveryTable) {
        // A new start for each table, so that the cancelled transfer of one cannot colour the
        // next.
        startIdentified();
        ASSERT_NO_FATAL_FAILURE(readServo(t.window(f()))) << t.table;
        ASSERT_TRUE((m().*t.transfer).Busy) << t.table;
        env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
        // The number of ticks before the box depends on the request, so the loop runs until the
        // wait ends. The limit of 100 only keeps a broken retry from hanging the test; the
        // parameter table, for one, needs 46.
        for (int ticks = 0; ticks < 100 && exchange().WaitReply(); ++ticks)
            tick();
        EXPECT_FALSE(exchange().WaitReply()) << t.table;
        EXPECT_FALSE((m().*t.transfer).Busy) << t.table;
        EXPECT_TRUE(f().inComDialog->isHidden()) << t.table;
        EXPECT_FALSE(m().link.InComDialogShown) << t.table;
        EXPECT_TRUE(unlocked()) << t.table;
    }
}

TEST_F(Torvex106RetryTimerTest, RetryStartsANewSeriesAndShowsTheBusyDialogAgain) {
    ASSERT_NO_FATAL_FAILURE(readServo(*f().prmTbl)); // "0pa" behind the busy dialog
    ASSERT_TRUE(m().PrmXfer.Busy);
    // 250 ms: the whole-table read waits 8 ticks before each resend.
    EXPECT_EQ(resendTicks(45), (std::vector<int>{9, 18, 27, 36, 45}));
    env.boxes.expect("Communication Failure", MsgAnswer::Retry);
    tick(); // tick 46
    // Retry sends the same request at once, within the tick that showed the box, and sets the
    // count back to 0.
    EXPECT_EQ(sent(), QStringList{"0pa"});
    EXPECT_TRUE(exchange().WaitReply());
    EXPECT_EQ(exchange().RetryCount(), 0);
    EXPECT_FALSE(f().inComDialog->isHidden()) << "the transfer runs on behind the busy dialog";
    EXPECT_TRUE(m().link.InComDialogShown);
    // The new series keeps the long wait of a whole-table read: nine ticks again, not two.
    EXPECT_EQ(resendTicks(9), std::vector<int>{9});
    // Only a complete parameter reply ends the wait.
    reply(InsideLimitsParametersText([](int) { return 0; }));
    EXPECT_FALSE(exchange().WaitReply());
}

// A window's own request clicked while a console command's answer is awaited waits its turn: the
// command is still asked again and its failure box still comes; the window's request goes after.
TEST_F(Torvex106RetryTimerTest, AWindowsRequestLeavesTheAwaitedCommandsResendsAlone) {
    struct Case {
        const char* name;
        std::function<void(const Forms&)> click;
        QString request;
    };
    const Case cases[]{
        {"the numeric monitor switched on", [](const Forms& f) { f.numMonitor->LabelRtMon_Click(0); }, "0ma"},
        {"the wave monitor's Cancel", [](const Forms& f) { f.hMon->CmdCancel_Click(); }, "0wq"},
    };
    // Both requests go through the same steps: command sent, answer lost, window clicked, series
    // run out, request sent.
    for (const Case& c : cases) {
        program.reset();
        startWithLinkUp(false);
        // Unlocked by hand, as a disabled button would ignore the click below.
        SetControlsEnabled(context(), true);
        f().comConsole->CmdButton[2]->click();
        ASSERT_EQ(sent(), QStringList{"0SO"}) << c.name;
        tick(); // its answer is lost
        c.click(f());
        EXPECT_TRUE(sent().isEmpty()) << c.name << ": it waits for the command's turn to end";
        QStringList out;
        // One tick has already passed, so this loop covers ticks 2 to 10 and all five resends.
        for (int t = 2; t <= 10; ++t) {
            tick();
            out << sent();
        }
        // The exact comparison also proves that the window's request did not slip in between two
        // resends.
        EXPECT_EQ(out, QStringList(5, "0SO")) << c.name << ": asked again five times";
        env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
        tick();
        // Shows that the box really came up; without this check a missing box would go unnoticed
        // here.
        EXPECT_TRUE(env.boxes.allAnswered()) << c.name;
        // Two ticks make one idle turn, the first moment at which a waiting request may leave.
        tick(2);
        EXPECT_EQ(sent(), QStringList{c.request}) << c.name << ": then it goes";
    }
}

TEST_F(Torvex106RetryTimerTest, Rs232cCancelReleasesRts) {
    program.reset();
    // The connection is chosen at start-up, so the setting has to be stored before start().
    store("COMSetting", "USB-RS232C", "True");
    start();
    transmit();
    SendCommand(context(), "0SO");
    tick(10);
    // RTS is still raised after the fifth resend, so it is the cancelled box that drops it.
    EXPECT_TRUE(port().rts);
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    tick();
    EXPECT_FALSE(port().rts);
}

TEST_F(Torvex106RetryTimerTest, AReplyDuringTheSeriesEndsIt) {
    SendCommand(context(), "0SO");
    // Far enough for one resend, on tick 2, with the next one already being counted towards.
    tick(3);
    reply("0SO");
    clearSent();
    EXPECT_FALSE(exchange().WaitReply());
    // Twenty ticks are well past the eleventh, where an unfinished series would have raised its
    // box.
    tick(20); // idle polls now, and never the failure box
    EXPECT_EQ(sent().count("0SO"), 0);
}

TEST_F(Torvex106RetryTimerTest, IdlePollsOnEverySecondTickAndTheFourthUnansweredLosesTheLink) {
    // A poll still on its way is not doubled until even the slowest driver would have answered it
    // (its reply wait 999 ms and the frames' time: five ticks of 250 ms), but each second tick
    // without an answer counts.
    EXPECT_EQ(resendTicks(6), (std::vector<int>{2}));
    EXPECT_TRUE(m().link.Linked);
    EXPECT_TRUE(unlocked());
    // Tick 8 is six ticks after the poll, past the five it is given, so a second poll goes out
    // while the same turn gives up the link.
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0ma"});
    EXPECT_FALSE(m().link.Linked) << "the fourth idle turn without an answer";
    EXPECT_FALSE(unlocked());
    EXPECT_FALSE(f().comConsole->CmdButton[34]->isEnabled());
    EXPECT_EQ(exchange().MissedPolls(), 3);
    // Counted on from tick 8, the next poll again has to wait six ticks.
    EXPECT_EQ(resendTicks(6), (std::vector<int>{6})) << "the polls go on";

    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0PR77"}) << "the link is back: the version is asked again";
    EXPECT_EQ(exchange().MissedPolls(), 0);
    reply("0PR0000006E");
    // The controls come back only after the version reply, not with the monitor reply before it.
    EXPECT_TRUE(unlocked());
}

TEST_F(Torvex106RetryTimerTest, LosingTheLinkForgetsAPendingAlarm) {
    tick(2); // the idle tick's poll
    // An otherwise normal monitor reply with alarm 02 written at position 74; the 0AD reply below
    // carries the same number.
    QString alarm = MonitorText(0);
    SetField(alarm, 74, "02");
    reply(alarm);
    reply("0AD02;2;0;0;0;0;0;0;0");
    EXPECT_TRUE(m().link.AlarmPending);
    f().comConsole->ComText[0]->setText("0AR");
    // Four idle turns without an answer, the number that loses the link.
    tick(8);
    EXPECT_FALSE(m().link.Linked);
    EXPECT_FALSE(m().link.AlarmPending);
    EXPECT_TRUE(unlocked()) << "with an alarm pending the controls come back at once";
    EXPECT_EQ(f().comConsole->ComText[0]->text(), "");
    EXPECT_TRUE(f().inComDialog->isHidden());
}

TEST_F(Torvex106RetryTimerTest, TheIdleTickSendsAQueuedCommand) {
    exchange().Post(platform::RequestKind::Command, "0AR");
    tick(2);
    // The idle turn carries one request: the queued command takes the place of the poll, so no
    // "0ma" appears beside it.
    EXPECT_EQ(sent(), QStringList{"0AR"});
    EXPECT_TRUE(exchange().Queued().isEmpty());
    EXPECT_EQ(exchange().MissedPolls(), 0) << "a queued command is no poll";
}

TEST_F(Torvex106RetryTimerTest, WhatTheIdleTickLeavesAlone) {
    m().wave.CaptureState = CaptureTriggerWaiting;
    exchange().Post(platform::RequestKind::Command, "0AR");
    // Two idle turns pass and the command stays queued; it is the one that goes out once the
    // capture is idle.
    tick(4);
    EXPECT_TRUE(sent().isEmpty()) << "nothing goes out while a capture runs";

    m().wave.CaptureState = CaptureIdle;
    // 15 selects all axes, for which no single drive could answer a poll.
    m().settings.AxisNumber = 15;
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0AR"}) << "all axes: a queued command, but no poll";
    tick(4);
    EXPECT_TRUE(sent().isEmpty());

    m().settings.AxisNumber = 0;
    m().settings.RtMon = false;
    tick(4);
    EXPECT_TRUE(sent().isEmpty()) << "no poll with the monitor off";
    EXPECT_FALSE(m().link.Linked);
}

TEST_F(Torvex106RetryTimerTest, TheConnectionLampAndTheClock) {
    tick();
    EXPECT_EQ(BackColor(bar().LblCom), WinColor(0xFF));
    EXPECT_EQ(TextColor(bar().LblCom), WinColor(0xFFFFFF));
    EXPECT_FALSE(bar().LblDateTime->text().isEmpty());
    m().settings.RtMon = false;
    tick();
    tick();
    EXPECT_EQ(BackColor(bar().LblCom), WinColor(0));
}

TEST_F(Torvex106RetryTimerTest, ArrivingWaveDataShowTheirProgress) {
    HMon& wave = *f().hMon;
    wave.PictYomitorichu->show();
    m().wave.CaptureState = CaptureTriggered;
    // No closing \x04 is sent, so the reply stays unfinished in the buffer. The 3 characters of
    // "0wd" and the 1497 digits make up the 1500 used below.
    replyBytes("\x02"
               "0wd" +
               QByteArray(1497, '0')); // half of the data
    // The progress is drawn by the tick, not by the arrival of the bytes.
    tick();
    EXPECT_EQ(wave.LblJap->text(), "WaveData Receiving...");
    EXPECT_EQ(wave.LblT->text(), QString("##").repeated(9)) << "1500 / 187 = 8.02, taken as 8, plus 1";
    EXPECT_EQ(m().wave.CaptureState, CaptureReceiving);
    EXPECT_FALSE(unlocked());
    EXPECT_FALSE(wave.CmdCancel->isEnabled());

    wave.PictYomitorichu->hide();
    wave.LblT->clear();
    // The data are still incomplete, so only the hidden picture can keep the bar from being drawn
    // again.
    tick();
    EXPECT_EQ(wave.LblT->text(), "") << "shown only with the capture picture";
}

TEST_F(Torvex106RetryTimerTest, TheBusyDialogRefusesEscapeButNotTheProgramsOwnClose) {
    f().prmTbl->Command[3]->click(); // Read Servo, behind the busy dialog
    // The dialog comes up with the click itself, before any tick has sent the read.
    ASSERT_FALSE(f().inComDialog->isHidden());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f().inComDialog, &escape);
    EXPECT_FALSE(f().inComDialog->isHidden()) << "only the link ends the busy dialog";
    // The program ending closes every window; the busy dialog must not hold it up.
    EXPECT_TRUE(f().inComDialog->close());
    EXPECT_TRUE(f().inComDialog->isHidden());
    // The flag has to follow the window, or the link would go on believing that the dialog is up.
    EXPECT_FALSE(m().link.InComDialogShown);
}
