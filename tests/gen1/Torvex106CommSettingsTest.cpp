// The communication settings dialog: what it shows, its field checks, the reply wait, and what
// OK, Cancel, OffLine and the close box do to the port, the caption and the controls.
#include "Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/PrmTbl.h"

#include <QApplication>
#include <QKeyEvent>

using platform::MsgAnswer;
using platform::OpenResult;
using namespace torvex106;

namespace {

// The cases drive the dialog through its own widgets and handlers: open it from the menu, type,
// click, then compare the settings, the fake serial records and the caption. What store() writes
// before start() is what the program comes up with, so a stored value has to be set first. m() and
// the records can be changed after start() to set up a state directly.
class Torvex106CommSettingsTest : public Torvex106Fixture {
protected:
    CommSettings& dialog() { return *f().commSettings; }
    void openDialog() { f().mdiParent->mnuSystemItem[0]->trigger(); }
    // Reads the rates in list order, so a comparison covers their order as well as their presence.
    QStringList listed() {
        QStringList rates;
        for (int i = 0; i < dialog().ComboBaud->count(); ++i)
            rates << dialog().ComboBaud->itemText(i);
        return rates;
    }
    // Every frame ever written on one connection, as texts.
    QStringList textsOn(std::size_t which) {
        QStringList texts;
        // The first and last byte frame the text, so a five-byte frame gives mid(1, 3), for
        // example "3ma". Nothing is consumed here, unlike sent(), which hands over what was
        // written since it was last asked.
        for (const QByteArray& frame : record(which).writes)
            texts << QString::fromLatin1(frame.mid(1, frame.size() - 2));
        return texts;
    }
    QString caption() { return f().mdiParent->windowTitle(); }
    // One button stands for the whole console's lock; it is one that does not wait for the
    // driver's version.
    bool consoleEnabled() { return f().comConsole->CmdButton[2]->isEnabled(); }
};

} // namespace

TEST_F(Torvex106CommSettingsTest, ShowsTheStoredSettingsAndPausesTheMonitorUntilItCloses) {
    store("COMSetting", "USB-RS232C", "True");
    store("COMSetting", "PortNumber", "2");
    store("COMSetting", "AxisNumber", "3");
    store("COMSetting", "BaudRate", "19200");
    start();
    reply(MonitorText(3));
    // The first monitor reply makes the program ask for the driver's version, and 6E hex answers
    // 110. With both answered, clearSent() leaves a quiet line to measure the pause against.
    reply("3PR0000006E");
    clearSent();
    // Set straight in memory after the start: the dialog takes its reply wait from parameter 44
    // when it opens, not from the stored settings.
    m().params.ParamValue[44] = 120;
    openDialog();
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog().OpUsbRs232c[1]->isChecked());
    EXPECT_EQ(dialog().TxtCOMnum->text(), "2");
    EXPECT_EQ(dialog().TextAxisNum->text(), "3");
    EXPECT_EQ(dialog().ComboBaud->currentText(), "19200");
    EXPECT_EQ(dialog().TxtReplyWait->text(), "120");
    EXPECT_EQ(listed(), QStringList({"9600", "19200", "38400"}));
    EXPECT_EQ(dialog().windowTitle(), "Comm Settings");
    EXPECT_EQ(dialog().CmdSrch->text(), "Search");
    EXPECT_TRUE(dialog().CmdSrch->isEnabled());

    reply(MonitorText(3)); // the poll in flight is answered
    // Two ticks are enough to bring the poll back after Cancel below, so six would show one if the
    // pause failed. The answer just before matters: with a poll still outstanding, the silence
    // could come from waiting for its reply.
    tick(6);
    EXPECT_TRUE(sent().isEmpty()) << "no poll while the dialog is up";
    EXPECT_FALSE(m().settings.RtMon);

    dialog().Command[1]->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(m().settings.RtMon);
    EXPECT_EQ(caption(), "Torvex") << "Cancel with the port open changes nothing";
    tick(2);
    EXPECT_EQ(sent(), QStringList{"3ma"}) << "the idle tick resumes the poll";
}

// USB offers five rates and RS-232C the first three of them. The cases go back and forth to show
// which choice survives a change of list.
TEST_F(Torvex106CommSettingsTest, TheRateListFollowsTheConnection) {
    store("COMSetting", "BaudRate", "115200");
    start();
    openDialog();
    EXPECT_EQ(listed(), QStringList({"9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(dialog().ComboBaud->currentText(), "115200");
    // 115200 is not in the shorter list, so the choice falls back to the first rate, 9600.
    dialog().OpUsbRs232c[1]->click();
    EXPECT_EQ(listed(), QStringList({"9600", "19200", "38400"}));
    EXPECT_EQ(dialog().ComboBaud->currentText(), "9600");
    // Going back to USB keeps the 9600 now chosen; the earlier 115200 is not remembered.
    dialog().OpUsbRs232c[0]->click();
    EXPECT_EQ(dialog().ComboBaud->currentText(), "9600");
    dialog().ComboBaud->setCurrentText("57600");
    // Clicking the connection that is already chosen must not reset the rate, even one that only
    // the USB list has.
    dialog().OpUsbRs232c[0]->click();
    EXPECT_EQ(dialog().ComboBaud->currentText(), "57600");
    // 38400 is in both lists, so it survives the change to RS-232C.
    dialog().ComboBaud->setCurrentText("38400");
    dialog().OpUsbRs232c[1]->click();
    EXPECT_EQ(dialog().ComboBaud->currentText(), "38400");
    EXPECT_FALSE(dialog().ComboBaud->isEditable()) << "only the listed rates";
}

TEST_F(Torvex106CommSettingsTest, FieldChecksOnLeavingABox) {
    // Port 4, axis 2 and a wait of 300 differ from the limits of their boxes, so text that is no
    // number can be seen to bring back the current setting rather than a limit.
    store("COMSetting", "PortNumber", "4");
    store("COMSetting", "AxisNumber", "2");
    start();
    m().params.ParamValue[44] = 300;
    openDialog();
    struct Case {
        QLineEdit* box;
        // The check is called directly by member pointer, so the case does not depend on window
        // focus, which a test run may not get.
        void (CommSettings::*check)();
        const char* typed;
        const char* shown;
    };
    // A number outside the range goes to the nearer limit: 0 to 16 for the port, 0 to 15 for the
    // axis, 0 to 999 for the wait. So "20" becomes 16 and "-1" becomes 0, while "x" in the port
    // box gives back the stored 4 and "7" stays as typed.
    const Case cases[] = {
        {dialog().TxtCOMnum, &CommSettings::TxtCOMnum_LostFocus, "20", "16"},
        {dialog().TxtCOMnum, &CommSettings::TxtCOMnum_LostFocus, "-1", "0"},
        {dialog().TxtCOMnum, &CommSettings::TxtCOMnum_LostFocus, "x", "4"},
        {dialog().TxtCOMnum, &CommSettings::TxtCOMnum_LostFocus, "7", "7"},
        {dialog().TextAxisNum, &CommSettings::TextAxisNum_LostFocus, "16", "15"},
        {dialog().TextAxisNum, &CommSettings::TextAxisNum_LostFocus, "-3", "0"},
        {dialog().TextAxisNum, &CommSettings::TextAxisNum_LostFocus, "a", "2"},
        {dialog().TxtReplyWait, &CommSettings::TxtReplyWait_LostFocus, "1500", "999"},
        {dialog().TxtReplyWait, &CommSettings::TxtReplyWait_LostFocus, "-1", "0"},
        {dialog().TxtReplyWait, &CommSettings::TxtReplyWait_LostFocus, "ms", "300"},
    };
    for (const Case& c : cases) {
        c.box->setText(QString::fromLatin1(c.typed));
        (dialog().*c.check)();
        EXPECT_EQ(c.box->text(), c.shown) << c.typed;
    }
    // The lengths alone do not keep the ranges: two characters admit 20 and four admit 1500, which
    // is why the checks above are needed.
    EXPECT_EQ(dialog().TxtCOMnum->maxLength(), 2);
    EXPECT_EQ(dialog().TextAxisNum->maxLength(), 2);
    EXPECT_EQ(dialog().TxtReplyWait->maxLength(), 4);
}

TEST_F(Torvex106CommSettingsTest, TheReplyWaitIsWrittenToParameter44AtOnce) {
    store("COMSetting", "AxisNumber", "2");
    start();
    clearSent();
    openDialog();
    dialog().TxtReplyWait->setText("500");
    dialog().CmdReplyWait->click();
    // The numbers go out in hex after the axis digit: 2C is parameter 44 and 1F4 is 500.
    EXPECT_EQ(sent(), QStringList{"2PW2C;1F4"});
    // Memory and the parameter table's box take the new value at the click, before the driver has
    // acknowledged it.
    EXPECT_EQ(m().params.ParamValue[44], 500);
    EXPECT_EQ(f().prmTbl->TxtPrm[44]->text(), "500");
    // The write went straight to the line instead of waiting in the queue for a poll's answer.
    EXPECT_TRUE(exchange().Queued().isEmpty());
    reply("2PW");
    m().settings.WriteSel[0] = false;       // RAM only for the table: the reply wait still goes to memory
    dialog().TxtReplyWait->setText("1500"); // clicked without leaving the box
    dialog().CmdReplyWait->click();
    // The click makes the range check itself, so 1500 is cut to 999 and goes out as 3E7. The
    // command is the same PW as before, although WriteSel[0] is now off.
    EXPECT_EQ(dialog().TxtReplyWait->text(), "999");
    EXPECT_EQ(sent(), QStringList{"2PW2C;3E7"});
}

TEST_F(Torvex106CommSettingsTest, OkReopensThePortWithTheNewSettings) {
    start();
    openDialog();
    // The program came up on USB; changing the connection, port, axis and rate together shows that
    // one OK takes them all and moves the link from one backend to the other.
    dialog().OpUsbRs232c[1]->click();
    dialog().TxtCOMnum->setText("2");
    dialog().TextAxisNum->setText("5");
    dialog().ComboBaud->setCurrentText("19200");
    dialog().Command[0]->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(record(kUsbBackend).open);
    EXPECT_TRUE(record(kRs232cBackend).open);
    EXPECT_EQ(record(kRs232cBackend).baud, 19200);
    // The expected path comes from the same resolver the program's platform layer offers, so the
    // case does not hard-code how a system names its ports.
    EXPECT_EQ(record(kRs232cBackend).openedPath, platform::ResolveComPort(2, platform::PortKind::Serial));
    const RegistrySettings& s = m().settings;
    EXPECT_TRUE(s.Rs232cMode);
    EXPECT_EQ(s.PortNumber, 2);
    EXPECT_EQ(s.AxisNumber, 5);
    EXPECT_EQ(s.BaudRate, "19200");
    EXPECT_TRUE(s.Online);
    // Opening the dialog paused the monitor; OK gives it back the state it had before.
    EXPECT_TRUE(s.RtMon);
    EXPECT_TRUE(m().link.PortOpened);
    EXPECT_EQ(bar().LabelAxisNum->text(), "5");
    EXPECT_EQ(caption(), "Torvex");
    EXPECT_TRUE(consoleEnabled());
    tick(2);
    // textsOn() covers the connection's whole life, so this also shows that no frame for the old
    // axis 0 reached the new port.
    EXPECT_EQ(textsOn(kRs232cBackend), QStringList{"5ma"}) << "the poll resumes on the new port";
}

TEST_F(Torvex106CommSettingsTest, OkWithAxis15DisablesOnlyTheDriveActions) {
    start();
    // Unlocking everything first makes the disabled button below the work of OK and not a lock
    // left from the start.
    SetControlsEnabled(context(), true);
    openDialog();
    // 15 is F in hex, the prefix that addresses all axes. Reading from or acting on one drive
    // makes no sense there, so some buttons are locked while others and the console stay usable.
    dialog().TextAxisNum->setText("15");
    dialog().Command[0]->click();
    EXPECT_EQ(m().settings.AxisNumber, 15);
    EXPECT_FALSE(f().prmTbl->Command[3]->isEnabled());
    EXPECT_TRUE(f().prmTbl->Command[1]->isEnabled());
    EXPECT_TRUE(consoleEnabled());
}

TEST_F(Torvex106CommSettingsTest, OkTakesTheFieldChecksAgain) {
    start();
    openDialog();
    // setText() moves no focus, so the boxes still hold 16 and 20 at the click. OK has to bring
    // them to 15 and 16 before they reach the settings.
    dialog().TextAxisNum->setText("16"); // Enter on OK: no focus loss
    dialog().TxtCOMnum->setText("20");
    dialog().Command[0]->click();
    EXPECT_EQ(m().settings.AxisNumber, 15);
    EXPECT_EQ(m().settings.PortNumber, 16);
}

TEST_F(Torvex106CommSettingsTest, OffLineClosesThePortAndStopsEverything) {
    start();
    SetControlsEnabled(context(), true);
    openDialog();
    dialog().Command[2]->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(record(kUsbBackend).open);
    EXPECT_FALSE(record(kRs232cBackend).open);
    EXPECT_FALSE(m().settings.Online);
    // PortOpened stays true although both connections are closed, so it does not tell whether the
    // link is off-line; Online does.
    EXPECT_TRUE(m().link.PortOpened) << "left as it was";
    EXPECT_EQ(caption(), "Torvex(OffLine)");
    EXPECT_FALSE(consoleEnabled());
    // The monitor's switch is put back on, yet the six ticks below send nothing: being off-line is
    // what holds the polls, and they need no separate stop.
    EXPECT_TRUE(m().settings.RtMon);
    clearSent();
    tick(6);
    EXPECT_TRUE(sent().isEmpty());
    openDialog();
    EXPECT_FALSE(dialog().CmdSrch->isEnabled()) << "no search off-line";
    EXPECT_FALSE(dialog().CmdReplyWait->isEnabled());
    // OK with nothing changed is the way back on-line: it opens the stored USB port again.
    dialog().Command[0]->click();
    EXPECT_TRUE(m().settings.Online);
    EXPECT_TRUE(record(kUsbBackend).open);
    EXPECT_EQ(caption(), "Torvex");
}

TEST_F(Torvex106CommSettingsTest, AFailedOkReportsThePortAndLeavesTheLinkOffLine) {
    for (const bool rs232c : {false, true}) {
        // Each pass needs a fresh program, because the previous one ends off-line and its state
        // would carry over.
        program.reset();
        store("COMSetting", "PortNumber", "3");
        start();
        SetControlsEnabled(context(), true);
        openDialog();
        dialog().OpUsbRs232c[rs232c ? 1 : 0]->click();
        dialog().TxtCOMnum->setText("7");
        // Set after start(), which opens a port itself: the refusal is meant for the open that OK
        // makes.
        record(rs232c ? kRs232cBackend : kUsbBackend).nextOpenResult = OpenResult::InUse;
        // The answer has to be lined up before the click, since the message box comes up and is
        // answered inside it.
        env.boxes.expect("Can't open COM port", MsgAnswer::Ok);
        dialog().Command[0]->click();
        ASSERT_TRUE(env.boxes.allAnswered()) << rs232c;
        EXPECT_EQ(env.boxes.shown().back().title, "Error");
        EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::Critical);
        EXPECT_TRUE(dialog().isVisible()) << "the dialog stays for another try";
        // The refused 7 is dropped from both the box and the settings, and the stored 3 comes
        // back.
        EXPECT_EQ(dialog().TxtCOMnum->text(), "3");
        EXPECT_EQ(m().settings.PortNumber, 3);
        EXPECT_FALSE(m().link.PortOpened);
        EXPECT_FALSE(m().settings.Online);
        EXPECT_EQ(caption(), "Torvex(OffLine)");
        EXPECT_FALSE(consoleEnabled());
        EXPECT_FALSE(record(kUsbBackend).open);
        EXPECT_FALSE(record(kRs232cBackend).open);
        dialog().Command[1]->click();
        EXPECT_FALSE(dialog().isVisible());
        EXPECT_FALSE(m().settings.Online) << "Cancel stays off-line";
        EXPECT_EQ(caption(), "Torvex(OffLine)");
        EXPECT_TRUE(m().settings.RtMon);
    }
}

TEST_F(Torvex106CommSettingsTest, AnRs232cPortNumberThatNamesNoDeviceIsTriedOnceAsPort1) {
    // The variable belongs to the whole test process, so its value is kept here and put back at
    // the end for the cases that follow.
    const QByteArray comDir = qgetenv("TORVEX_COM_DIR");
    qunsetenv("TORVEX_COM_DIR"); // port 0 then names no device
    start();
    openDialog();
    dialog().OpUsbRs232c[1]->click();
    dialog().TxtCOMnum->setText("0");
    dialog().Command[0]->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(m().settings.PortNumber, 1);
    EXPECT_EQ(record(kRs232cBackend).openedPath, platform::ResolveComPort(1, platform::PortKind::Serial));
    // Port 0 resolves to no device, so that try does not get as far as the serial port. The one
    // open counted is the one for port 1, which is also the number kept in the settings.
    EXPECT_EQ(record(kRs232cBackend).openCount, 1);
    // A null array means the variable was not set at all, and then it is left unset.
    if (!comDir.isNull()) qputenv("TORVEX_COM_DIR", comDir);
}

TEST_F(Torvex106CommSettingsTest, AStartWhosePortDoesNotOpenShowsTheDialogAndCancelGoesOffLine) {
    store("COMSetting", "USB-RS232C", "True");
    store("COMSetting", "PortNumber", "5");
    // The start both creates the connection and opens it, so there is no moment between to set the
    // result; the hook does it as the record is made.
    env.serial.onCreate = [](std::size_t index, platform::FakeSerialRecord& record) {
        if (index == kRs232cBackend) record.nextOpenResult = OpenResult::InvalidPort;
    };
    start();
    ASSERT_TRUE(dialog().isVisible());
    // After the failed start the dialog offers port 1, not the stored 5.
    EXPECT_EQ(dialog().TxtCOMnum->text(), "1");
    // The failed open alone does not mark the caption; going off-line is decided by the Cancel
    // that follows.
    EXPECT_EQ(caption(), "Torvex");
    dialog().Command[1]->click();
    EXPECT_FALSE(m().settings.Online);
    EXPECT_EQ(caption(), "Torvex(OffLine)");
    EXPECT_FALSE(consoleEnabled());
}

TEST_F(Torvex106CommSettingsTest, EscapeAfterAFailedStartGoesOffLineForLaterStartsTooUntilAnOk) {
    store("COMSetting", "USB-RS232C", "True");
    env.serial.onCreate = [](std::size_t index, platform::FakeSerialRecord& record) {
        if (index == kRs232cBackend) record.nextOpenResult = OpenResult::InvalidPort;
    };
    start();
    ASSERT_TRUE(dialog().isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog(), &escape);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(m().settings.Online) << "Escape is Cancel";
    // Closing the main window is what puts the off-line state into the stored settings, where the
    // next start finds it.
    program->mainWindow().close();
    EXPECT_EQ(stored("COMSetting", "Online"), "False");

    // With the hook gone the port would open, so the untouched port below can only be due to the
    // stored Online value.
    env.serial.onCreate = nullptr;
    program.reset();
    start();
    EXPECT_FALSE(dialog().isVisible()) << "a later start neither tries the port nor asks";
    EXPECT_EQ(record(kRs232cBackend).openCount, 0);
    EXPECT_EQ(caption(), "Torvex(OffLine)");
    openDialog();
    dialog().Command[0]->click();
    EXPECT_TRUE(m().settings.Online) << "OK opens the port and goes on-line";
    EXPECT_TRUE(record(kRs232cBackend).open);
    EXPECT_EQ(caption(), "Torvex");
}

TEST_F(Torvex106CommSettingsTest, AStartWhoseUsbPortDoesNotOpenReportsItThenShowsTheDialog) {
    env.serial.onCreate = [](std::size_t index, platform::FakeSerialRecord& record) {
        if (index == kUsbBackend) record.nextOpenResult = OpenResult::InUse;
    };
    // Expected before start(), because the start itself raises the box when the USB port is
    // refused.
    env.boxes.expect("Can't open COM port", MsgAnswer::Ok);
    start();
    EXPECT_TRUE(dialog().isVisible());
    // Lets the second try through, as if the other user of the port had gone.
    record(kUsbBackend).nextOpenResult = OpenResult::Opened;
    dialog().Command[0]->click();
    EXPECT_TRUE(m().link.PortOpened);
    EXPECT_TRUE(record(kUsbBackend).open);
    EXPECT_EQ(caption(), "Torvex");
}

TEST_F(Torvex106CommSettingsTest, TheCloseBoxActsAsCancel) {
    start();
    openDialog();
    // A typed but unconfirmed axis: closing must drop it, so the settings keep 0 and the next
    // opening shows 0 again.
    dialog().TextAxisNum->setText("9");
    EXPECT_FALSE(m().settings.RtMon);
    dialog().close();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(m().settings.RtMon) << "the monitor resumes";
    EXPECT_EQ(m().settings.AxisNumber, 0);
    EXPECT_TRUE(m().settings.Online);
    openDialog();
    EXPECT_EQ(dialog().TextAxisNum->text(), "0") << "each showing reads the settings afresh";
}

TEST_F(Torvex106CommSettingsTest, JapaneseTexts) {
    // The language is read at the start, so the dialog is in Japanese from its first showing. The
    // half-width katakana are compared exactly as they are.
    store("Language", "Language", "1");
    start();
    openDialog();
    EXPECT_EQ(dialog().windowTitle(), "通信設定");
    EXPECT_EQ(dialog().Label4->text(), "COMﾎﾟｰﾄ番号");
    EXPECT_EQ(dialog().Label3->text(), "返信待時間(ms)");
    EXPECT_EQ(dialog().CmdSrch->text(), "条件検索");
    EXPECT_EQ(dialog().Command[2]->text(), "ｵﾌﾗｲﾝ");
}

// The window system shows the dialog again when a minimised program is restored: that show must
// not take back what the dialog shows, nor the monitor's state before it opened.
TEST_F(Torvex106CommSettingsTest, ARestoreFromMinimisedKeepsWhatTheDialogShowsAndTheSearch) {
    start();
    openDialog();
    // The found values are in the boxes only, not in the settings. A restore that read the
    // settings again would put axis 0 back over the 3.
    dialog().ShowFound(3, "19200"); // as a search hit shows it
    dialog().setWindowState(Qt::WindowMinimized);
    dialog().setWindowState(Qt::WindowNoState);
    EXPECT_EQ(dialog().TextAxisNum->text(), "3");
    EXPECT_EQ(dialog().ComboBaud->currentText(), "19200");
    dialog().Command[1]->click();
    // The monitor is paused while the dialog is up. Had the restore noted its state a second time,
    // it would have noted "off", and Cancel would have left the monitor stopped.
    EXPECT_TRUE(m().settings.RtMon) << "Cancel puts the monitor back as it was before the dialog";

    openDialog();
    // The same button starts and stops the search, so its text is "Cancel" meanwhile; a restore
    // that set the dialog up afresh would turn it back to "Search" and enable the other buttons.
    dialog().CmdSrch->click();
    ASSERT_TRUE(m().search.Searching);
    dialog().setWindowState(Qt::WindowMinimized);
    dialog().setWindowState(Qt::WindowNoState);
    for (QPushButton* button : dialog().Command)
        EXPECT_FALSE(button->isEnabled()) << "OK, Cancel and OffLine stay off while the search runs";
    EXPECT_EQ(dialog().CmdSrch->text(), "Cancel");
}

TEST_F(Torvex106CommSettingsTest, OkWithAxis15FromOffLineBringsTheConsoleBack) {
    store("COMSetting", "Online", "False");
    start();
    // An off-line start locks the console, and the case does not unlock it by hand, so OK has to
    // do so.
    ASSERT_FALSE(consoleEnabled());
    openDialog();
    dialog().TextAxisNum->setText("15");
    dialog().Command[0]->click();
    EXPECT_TRUE(m().settings.Online);
    EXPECT_TRUE(consoleEnabled()) << "the console is the one way to send to all axes";
    EXPECT_TRUE(f().comConsole->CommandSend->isEnabled());
    // Going on-line does not unlock everything: with axis 15, the table's button and the alarm
    // window's stay off.
    EXPECT_FALSE(f().prmTbl->Command[3]->isEnabled());
    EXPECT_FALSE(f().alarmMon->CommandALM[0]->isEnabled());
}

TEST_F(Torvex106CommSettingsTest, TheReplyWaitSendFollowsTheOnLineState) {
    start();
    openDialog();
    ASSERT_TRUE(dialog().CmdReplyWait->isEnabled());
    dialog().TxtCOMnum->setText("7");
    // The dialog stays up after a refused OK, so its buttons have to follow the new state in
    // place, without waiting for the next opening.
    record(kUsbBackend).nextOpenResult = OpenResult::InUse;
    env.boxes.expect("Can't open COM port", MsgAnswer::Ok);
    dialog().Command[0]->click();
    ASSERT_FALSE(m().settings.Online);
    EXPECT_FALSE(dialog().CmdReplyWait->isEnabled()) << "the port is closed";
    EXPECT_FALSE(dialog().CmdSrch->isEnabled());
}
