// The alarm data, the driver's error reply and the buttons of the numeric and alarm monitors, as
// the driver and the user see them.
#include "EveryTable.h"
#include "Torvex106Fixture.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/Controls.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"
#include "platform/WinUnits.h"

using platform::MsgAnswer;
using platform::WinColor;
using namespace torvex106;

namespace {

// Drives the alarm and numeric monitors from both ends: buttons are clicked, or their handlers
// called, on one side, and driver replies are fed in on the other. Most tests start with the link
// up, use ask() to leave a request outstanding and reply() to answer it, then compare labels,
// model values, boxes and the text on the wire. sent() gives only what went out since the last
// look, so the order of the checks matters. Error replies also have to end whatever the link was
// busy with, be it a table read or a capture.
class Torvex106AlarmMonitorTest : public Torvex106Fixture {
protected:
    AlarmMon& alarms() { return *f().alarmMon; }
    NumMonitor& monitor() { return *f().numMonitor; }
    QStringList history() {
        QStringList lines;
        for (QLabel* line : alarms().LabelAlmHistory)
            lines << line->text();
        return lines;
    }
};

} // namespace

TEST_F(Torvex106AlarmMonitorTest, AlarmDataColourThePresentAlarmsAndFillTheHistory) {
    startWithLinkUp(false);
    EXPECT_EQ(BackColor(alarms().LabelNowAlarm[0]), WinColor(0x8000000C));
    ask("0AD");
    // The 05 is hexadecimal with bits 0 and 2 set, so labels 0 and 2 turn red. The eight digits
    // after it are history codes: 3 and 1 get a number and a name, while 0 leaves its line blank.
    reply("0AD05;3;0;1;0;0;0;0;0");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(BackColor(alarms().LabelNowAlarm[i]), WinColor(i == 0 || i == 2 ? 0xFF : 0x80000003)) << i;
    EXPECT_EQ(history(), (QStringList{"03：System Error", "", "01：EEPROM Error", "", "", "", "", ""}));
    EXPECT_EQ(sent(), QStringList{}) << "the next poll comes from the timer";

    // No new reply comes between the switch and the check, so the lines must be rebuilt from the
    // codes already held.
    f().mdiParent->mnuSystemLang_Click(1);
    EXPECT_EQ(history(), (QStringList{"03：システム異常", "", "01：EEPROM異常", "", "", "", "", ""}));
    EXPECT_EQ(alarms().Label1[1]->text(), "アラーム履歴");
}

TEST_F(Torvex106AlarmMonitorTest, AnyCharacterSeparatesTheHistoryDigits) {
    startWithLinkUp(false);
    for (const QChar separator : {u',', u';', u' '}) {
        SCOPED_TRACE(QString(separator).toStdString());
        ask("0AD");
        reply(QStringLiteral("0AD04;2;0;1;0;0;0;0;0").replace(u';', separator));
        EXPECT_EQ(BackColor(alarms().LabelNowAlarm[2]), WinColor(0xFF));
        EXPECT_EQ(history(), (QStringList{"02：Encoder Error", "", "01：EEPROM Error", "", "", "", "", ""}));
        // Emptying the history between separators keeps the next pass from succeeding on lines
        // left over from this one.
        ask("0AD");
        reply("0AD00;0;0;0;0;0;0;0;0");
        EXPECT_EQ(history()[0], "");
    }
}

TEST_F(Torvex106AlarmMonitorTest, AnAlarmWithoutANameIsShownByItsNumber) {
    startWithLinkUp(false);
    ask("0AD");
    // Code 9 has no name and keeps just its number and colon. Code 8 beside it shows that an
    // unnamed entry does not stop the lines after it.
    reply("0AD00;9;8;0;0;0;0;0;0");
    EXPECT_TRUE(env.boxes.shown().isEmpty()) << "no failure";
    EXPECT_EQ(history(), (QStringList{"09：", "08：Ctrl Voltage Error", "", "", "", "", "", ""}));
    f().mdiParent->mnuSystemLang_Click(1);
    EXPECT_EQ(history()[0], "09：") << "also after a language switch";
    EXPECT_EQ(history()[1], "08：制御電源異常");
}

TEST_F(Torvex106AlarmMonitorTest, EveryHistoryLineHasRoomForEveryAlarmName) {
    startWithLinkUp(false);
    for (int language : {0, 1}) {
        f().mdiParent->mnuSystemLang_Click(language);
        ask("0AD");
        // Codes 1 to 8 put a different name in each line at once. Both languages are tried because
        // the widths of the names differ, and the minimum width is compared because a layout may
        // shrink a label down to it.
        reply("0AD00;1;2;3;4;5;6;7;8");
        for (QLabel* line : alarms().LabelAlmHistory)
            EXPECT_GE(line->minimumWidth(), line->sizeHint().width()) << line->text().toStdString();
    }
}

TEST_F(Torvex106AlarmMonitorTest, DamagedAlarmDataChangeNothingAndAreAskedForAgain) {
    startWithLinkUp(false);
    ask("0AD");
    reply("0AD05;3;0;1;0;0;0;0;0");
    const QStringList shownHistory = history();
    // Most of these carry 02 and the codes 1 and 2, which differ from the good data shown before,
    // so a reply taken even in part would change a label or a line. The last one has nine history
    // fields instead of eight.
    const char* damaged[]{
        "0AD02;1;2;4",           // cut short
        "0AD02;1;x;0;0;0;0;0;0", // a history character that is no digit
        "0AD0x;1;2;0;0;0;0;0;0", // present alarms that are not hexadecimal
        "0AD02;1;20;0;0;0;0;0",  // a separator lost
        "0AD02;1;2;0;0;0;0;0;0;0",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ask("0AD");
        reply(QString::fromLatin1(text));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(BackColor(alarms().LabelNowAlarm[i]), WinColor(i == 0 || i == 2 ? 0xFF : 0x80000003))
                << i;
        EXPECT_EQ(history(), shownHistory);
        // The stored codes are checked as well as the labels, since a language switch redraws the
        // history from them.
        EXPECT_EQ(m().AlarmHistoryCodes, (std::array<int, 8>{3, 0, 1, 0, 0, 0, 0, 0}));
        EXPECT_FALSE(alarms().CommandALM[0]->isEnabled()) << "the request still waits";
        tick(2);
        EXPECT_EQ(sent(), QStringList{"0AD"}) << "asked again";
    }
    // The last pass above already used the first resend. These four make five, each two ticks
    // apart, and the tick after them brings the time-out box.
    for (int resend = 1; resend < 5; ++resend) {
        reply(QString::fromLatin1(damaged[0]));
        tick(2);
    }
    EXPECT_EQ(sent().size(), 4);
    // Cancel gives the request up, which enables the buttons again while the last good history
    // stays on show.
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    tick();
    EXPECT_EQ(history(), shownHistory);
    EXPECT_TRUE(alarms().CommandALM[0]->isEnabled());
}

TEST_F(Torvex106AlarmMonitorTest, ResetAndClearAreSentOrQueuedAndTheirAnswersFetchTheAlarmData) {
    startWithLinkUp(false);
    alarms().CommandALM_Click(0);
    EXPECT_EQ(sent(), QStringList{"0AR"});
    reply("0AR");
    EXPECT_EQ(sent(), QStringList{"0AD"});
    ask("0AD");
    reply("0AD00;0;0;0;0;0;0;0;0");
    alarms().CommandALM_Click(1);
    EXPECT_EQ(sent(), QStringList{"0HC"});
    reply("0HC");
    EXPECT_EQ(sent(), QStringList{"0AD"});

    // Set in the model rather than by the switch, whose click would send a poll of its own. With
    // monitoring on, the same button queues its command instead of sending it.
    m().settings.RtMon = true;
    alarms().CommandALM_Click(0);
    EXPECT_EQ(exchange().Queued(), QStringList{"0AR"});
    EXPECT_EQ(sent(), QStringList{});
}

TEST_F(Torvex106AlarmMonitorTest, TheRealTimeSwitchPollsOnlyWhereADriveCanAnswer) {
    startWithLinkUp(false);
    monitor().LabelRtMon_Click(0);
    EXPECT_TRUE(m().settings.RtMon);
    EXPECT_EQ(BackColor(monitor().LabelRtMon[0]), WinColor(0x8080FF));
    EXPECT_EQ(BackColor(monitor().LabelRtMon[1]), WinColor(0xC0C0C0));
    EXPECT_EQ(sent(), QStringList{"0ma"});
    monitor().LabelRtMon_Click(0);
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "once more while it already runs";
    monitor().LabelRtMon_Click(1);
    EXPECT_FALSE(m().settings.RtMon);
    EXPECT_EQ(BackColor(monitor().LabelRtMon[0]), WinColor(0xC0C0C0));
    EXPECT_EQ(sent(), QStringList{});

    // The settings are changed while monitoring is off, so only the clicks could cause a poll.
    // sent() is not read until after the off-line click, so that one check covers axis 15 and
    // off-line together.
    m().settings.AxisNumber = 15;
    monitor().LabelRtMon_Click(0);
    EXPECT_TRUE(m().settings.RtMon);
    EXPECT_EQ(BackColor(monitor().LabelRtMon[0]), WinColor(0x8080FF));
    m().settings.AxisNumber = 0;
    m().settings.Online = false;
    monitor().LabelRtMon_Click(0);
    EXPECT_EQ(sent(), QStringList{}) << "nothing answers off-line or on all axes";

    m().settings.Online = true;
    monitor().LabelRtMon_Click(1);
    // The double-click turns monitoring on but neither recolours the switch nor polls, so label 1
    // keeps the colour its own click gave it.
    monitor().Frame2_DblClick();
    EXPECT_TRUE(m().settings.RtMon);
    EXPECT_EQ(BackColor(monitor().LabelRtMon[1]), WinColor(0x8080FF)) << "the colours stay";
    EXPECT_EQ(sent(), QStringList{});
}

TEST_F(Torvex106AlarmMonitorTest, TheTorquePeakResetIsOnlyEverQueued) {
    startWithLinkUp(false);
    // An entry already waiting shows that the resets line up behind it, and the two equal resets
    // show that duplicates are not merged. Nothing goes out although the link is idle.
    exchange().Post(platform::RequestKind::Command, "0AR");
    monitor().CmdTrqPeakReset_Click();
    monitor().CmdTrqPeakReset_Click();
    EXPECT_EQ(exchange().Queued(), QStringList({"0AR", "0QP", "0QP"})) << "each click goes once, in turn";
    EXPECT_EQ(sent(), QStringList{});
}

TEST_F(Torvex106AlarmMonitorTest, DriverErrorsAreReportedByKindWithTheReason) {
    startWithLinkUp(true);
    struct Case {
        const char* reply;
        const char* text;
    };
    // Kind 2 adds a hint below its text, and kind 7 has no text, so its box ends after the line
    // break.
    for (const Case& c : {Case{"0ER0", "Error 0:\r\nIllegal Command/String"},
                          Case{"0ER2", "Error 2:\r\nInput Method Error\r\n\r\nCheck Parameter 45."},
                          Case{"0ER7", "Error 7:\r\n"}}) {
        env.boxes.expect(QString::fromLatin1(c.text), MsgAnswer::Ok);
        ask("0SO");
        reply(QString::fromLatin1(c.reply));
        // An expected text may be just a part of the box, as "Error 1:" is further down, so the
        // whole text is compared here.
        EXPECT_EQ(env.boxes.shown().back().text, c.text);
        EXPECT_EQ(env.boxes.shown().back().title, "Error");
        EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::Critical);
        EXPECT_EQ(sent(), QStringList{"0ma"});
        EXPECT_TRUE(bar().Timer1.isActive());
    }
    // This answers the poll left over from the last case and puts the drive in alarm. Error 3 then
    // names that reason while monitoring runs; once RtMon is off, the same reply gives the plain
    // text.
    QString status = MonitorText(0);
    SetField(status, 70, "0002");
    reply(status);
    clearSent();
    env.boxes.expect("Command Execution Failure\r\n\r\nIn Alarm.", MsgAnswer::Ok);
    ask("0SO");
    reply("0ER3");
    m().settings.RtMon = false;
    env.boxes.expect("Error 3:\r\nCommand Execution Failure", MsgAnswer::Ok);
    ask("0SO");
    reply("0ER3");
    EXPECT_EQ(env.boxes.shown().back().text, "Error 3:\r\nCommand Execution Failure") << "no reason";

    f().mdiParent->mnuSystemLang_Click(1);
    env.boxes.expect("エラー 1:\r\n入力範囲外", MsgAnswer::Ok);
    ask("0SO");
    reply("0ER1");
}

TEST_F(Torvex106AlarmMonitorTest, ADriverErrorWithoutItsKindIsAskedForAgain) {
    startWithLinkUp(true);
    for (const char* damaged : {"0ER", "0ERx", "0ER;"}) {
        SCOPED_TRACE(damaged);
        ask("0SO");
        reply(QString::fromLatin1(damaged));
        EXPECT_TRUE(env.boxes.shown().isEmpty()) << "no box for a kind the driver did not send";
        // Monitoring is on, yet no poll goes out either, because the damaged reply leaves the
        // request waiting. The complete 0ER1 at the end answers the last resend.
        EXPECT_TRUE(sent().isEmpty());
        tick(2);
        EXPECT_EQ(sent(), QStringList{"0SO"}) << "asked again";
    }
    env.boxes.expect("Error 1:\r\nIllegal Data", MsgAnswer::Ok);
    reply("0ER1");
}

TEST_F(Torvex106AlarmMonitorTest, ADriverErrorEndsTheTableTransferItAnswers) {
    for (const EveryTable& t : kEveryTable) {
        startWithLinkUp(false);
        t.window(f()).Command[3]->click(); // Read Servo
        // These two must hold first, or the checks after the error would pass for a transfer that
        // never began.
        ASSERT_TRUE((m().*t.transfer).Busy) << t.table;
        ASSERT_TRUE(m().link.InComDialogShown) << t.table;
        env.boxes.expect("Error 1:", MsgAnswer::Ok);
        reply("0ER1");
        EXPECT_FALSE((m().*t.transfer).Busy) << t.table;
        EXPECT_FALSE(m().link.InComDialogShown) << t.table;
    }
}

TEST_F(Torvex106AlarmMonitorTest, ADriverErrorEndsTheCapture) {
    startWithLinkUp(false);
    f().hMon->CmdRun_Click();
    reply("0wm");
    env.boxes.expect("Error 1:", MsgAnswer::Ok);
    // The error answers 0SO, not a command of the capture, and still ends the capture and gives
    // the run button back.
    ask("0SO");
    reply("0ER1");
    EXPECT_EQ(m().wave.CaptureState, CaptureIdle);
    EXPECT_TRUE(f().hMon->PictYomitorichu->isHidden());
    EXPECT_TRUE(f().hMon->CmdRun->isEnabled());
}
