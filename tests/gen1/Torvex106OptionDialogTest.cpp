// The options dialog: the write choices by driver version, the retry time and the resend spacing
// that follows it, the real-time monitor switch, and the service layout.
#include "Torvex106Fixture.h"
#include "gen1/link/OptionDialog.h"
#include "gen1/link/SendCommand.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"

using namespace torvex106;

namespace {

// Opens the options dialog from the menu, edits its fields, leaves it by OK, Cancel or the close
// box, and checks what reached the settings, the retry timer and the line. startWithVersion first
// plays the driver's replies, because the write choices depend on the version it reports. Edits
// count only after OK; the tests therefore compare module settings and Timer1's interval, not just
// the dialog's fields. Several tests open the dialog repeatedly in one program, so what an earlier
// opening left behind matters too.
class Torvex106OptionDialogTest : public Torvex106Fixture {
protected:
    // On-line and linked to a driver of `version` (x 100; 0: none has answered yet).
    void startWithVersion(int version) {
        start();
        // With version 0 no reply is played, so RomVersion stays 0. Otherwise the monitor reply
        // comes first and the version reply second: 110 is sent as 0PR0000006E.
        if (version > 0) {
            reply(MonitorText(0));
            reply("0PR" + QStringLiteral("%1").arg(version, 8, 16, QLatin1Char('0')).toUpper());
        }
        clearSent();
    }
    OptionDialog& dialog() { return *f().optionDialog; }
    void openDialog() { f().mdiParent->mnuSystemItem[2]->trigger(); }
    void ok() { dialog().CmdOkCancel[0]->click(); }
    bool consoleEnabled() { return f().comConsole->CmdButton[2]->isEnabled(); }
};

} // namespace

TEST_F(Torvex106OptionDialogTest, WriteChoicesFollowTheDriverVersion) {
    struct Case {
        int version;
        bool choosable;
    };
    for (const Case c : {Case{0, false}, Case{109, false}, Case{110, true}}) {
        // The settings store outlives the program, so both write settings are put back for each
        // new start.
        program.reset();
        store("COMSetting", "PrmWrite", "False");
        store("COMSetting", "PtblWrite", "False");
        startWithVersion(c.version);
        ASSERT_EQ(m().link.RomVersion, c.version);
        openDialog();
        ASSERT_TRUE(dialog().isVisible());
        // The stored "False" shows as "RAM Only" from version 110 on; below that the list shows
        // "Memory Write" whatever is stored.
        EXPECT_EQ(dialog().CmbWriteSel[0]->currentText(), c.choosable ? "RAM Only" : "Memory Write")
            << c.version;
        EXPECT_EQ(dialog().CmbWriteSel[2]->currentText(), "Memory Write") << c.version;
        // A mixed choice, 0, 1, 0, tells the three lists apart: at 110 it arrives as false, true,
        // false, while at 0 and 109 the three settings become true regardless.
        for (QComboBox* list : dialog().CmbWriteSel)
            list->setCurrentIndex(0);
        dialog().CmbWriteSel[1]->setCurrentIndex(1);
        ok();
        EXPECT_FALSE(dialog().isVisible());
        const std::array<bool, 3> expected =
            c.choosable ? std::array<bool, 3>{false, true, false} : std::array<bool, 3>{true, true, true};
        EXPECT_EQ(m().settings.WriteSel, expected) << c.version;
    }
}

TEST_F(Torvex106OptionDialogTest, TheRetryTimeIsCheckedAndTheResendsFollowIt) {
    startWithVersion(110);
    openDialog();
    EXPECT_EQ(dialog().TxtRetryTime->text(), "250");
    // The time is kept within 200 to 2000: 50 is raised, 5000 lowered and 600 left alone. Text
    // that is no number gives 250.
    const std::pair<const char*, const char*> checks[] = {
        {"50", "200"}, {"5000", "2000"}, {"abc", "250"}, {"600", "600"}};
    for (const auto& [typed, shown] : checks) {
        dialog().TxtRetryTime->setText(typed);
        // Called directly, because setText moves no focus and would not start the check.
        dialog().TxtRetryTime_LostFocus();
        EXPECT_EQ(dialog().TxtRetryTime->text(), shown) << typed;
    }
    // OK has to apply the same limit itself, so the timer gets 2000 and not 5000.
    dialog().TxtRetryTime->setText("5000"); // Enter on OK: no focus loss
    ok();
    EXPECT_EQ(bar().Timer1.interval(), 2000);
    EXPECT_TRUE(bar().Timer1.isActive());

    openDialog();
    EXPECT_EQ(dialog().TxtRetryTime->text(), "2000");
    dialog().TxtRetryTime->setText("800");
    ok();
    EXPECT_EQ(bar().Timer1.interval(), 800);
    // A whole-table read now waits 2000 / 800 = 2.5, taken as 2 ticks, before each resend.
    SendCommand(context(), "0pa");
    // Drops the first sending of the request, so that the loop counts resends only.
    clearSent();
    std::vector<int> resends;
    for (int t = 1; t <= 9; ++t) {
        tick();
        if (!sent().isEmpty()) resends.push_back(t);
    }
    // Two ticks pass in waiting and the third resends, which repeats every three ticks.
    EXPECT_EQ(resends, (std::vector<int>{3, 6, 9}));
}

TEST_F(Torvex106OptionDialogTest, SwitchingTheMonitorOffUnlocksOnlyWhenOnLine) {
    startWithVersion(110);
    // Locks the console first, so that its unlocking by the dialog is visible; for the same reason
    // the link must be up before it is seen to drop.
    SetControlsEnabled(context(), false);
    EXPECT_TRUE(m().link.Linked);
    openDialog();
    EXPECT_TRUE(dialog().ChkRtmon->isChecked());
    dialog().ChkRtmon->setChecked(false);
    ok();
    EXPECT_FALSE(m().settings.RtMon);
    EXPECT_FALSE(m().link.Linked);
    EXPECT_TRUE(consoleEnabled());
    tick(4);
    EXPECT_TRUE(sent().isEmpty()) << "no polls without the monitor";

    openDialog();
    dialog().ChkRtmon->setChecked(true);
    ok();
    EXPECT_TRUE(sent().isEmpty()) << "switching it on sends nothing at once";
    // The next poll comes from the retry timer, within two ticks.
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0ma"});

    // A fresh program that is off-line from its start, so the console has not been unlocked by a
    // link before the monitor is switched off.
    program.reset();
    store("COMSetting", "Online", "False");
    start();
    EXPECT_FALSE(consoleEnabled());
    openDialog();
    dialog().ChkRtmon->setChecked(false);
    ok();
    EXPECT_FALSE(consoleEnabled()) << "off-line the controls stay off";
}

TEST_F(Torvex106OptionDialogTest, CancelAndTheCloseBoxDiscardTheEdits) {
    startWithVersion(110);
    // Both ways out run in one program, and the expected values are those in force before the
    // edits: true, 0 and 250.
    for (const bool closeBox : {false, true}) {
        openDialog();
        dialog().ChkAxisCtn->setChecked(false);
        dialog().CmbConnectSel->setCurrentIndex(2);
        dialog().TxtRetryTime->setText("1000");
        if (closeBox)
            dialog().close();
        else
            dialog().CmdOkCancel[1]->click();
        EXPECT_FALSE(dialog().isVisible());
        EXPECT_TRUE(m().settings.AxisCngCtn);
        EXPECT_EQ(m().settings.PrmCnctSel, 0);
        EXPECT_EQ(bar().Timer1.interval(), 250);
    }
    // The counterpart: the same kind of edits do arrive with OK. Index 1 differs from the
    // discarded 2, so a leftover of the cancelled edits would show.
    openDialog();
    dialog().ChkAxisCtn->setChecked(false);
    dialog().ChkPrmCngCtn->setChecked(false);
    dialog().CmbConnectSel->setCurrentIndex(1);
    ok();
    EXPECT_FALSE(m().settings.AxisCngCtn);
    EXPECT_FALSE(m().settings.PrmCnctCtn);
    EXPECT_EQ(m().settings.PrmCnctSel, 1);
}

// The window system shows the dialog again when a minimised program is restored: the edits not
// yet confirmed stay.
TEST_F(Torvex106OptionDialogTest, ARestoreFromMinimisedKeepsTheEdits) {
    startWithVersion(110);
    openDialog();
    dialog().ChkRtmon->setChecked(false);
    dialog().CmbConnectSel->setCurrentIndex(2);
    dialog().TxtRetryTime->setText("1000");
    // A dialog that reloaded its fields from the settings at each show event would lose the edits
    // here; loading belongs to the opening from the menu.
    dialog().setWindowState(Qt::WindowMinimized);
    dialog().setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(dialog().ChkRtmon->isChecked());
    EXPECT_EQ(dialog().CmbConnectSel->currentIndex(), 2);
    EXPECT_EQ(dialog().TxtRetryTime->text(), "1000");
    ok();
    EXPECT_FALSE(m().settings.RtMon);
    EXPECT_EQ(m().settings.PrmCnctSel, 2);
    EXPECT_EQ(bar().Timer1.interval(), 1000);
}

TEST_F(Torvex106OptionDialogTest, TheWriteChoicesShowOnlyInTheServiceLayout) {
    startWithVersion(110);
    openDialog();
    // isHidden() tests the frame's own hidden flag, so it does not depend on whether the dialog
    // around it is on screen.
    EXPECT_TRUE(dialog().Frame1->isHidden());
    const QSize shortSize = dialog().size();
    dialog().CmdOkCancel[1]->click();
    // The visibility of this button selects the layout. It is looked at when the dialog opens, so
    // the dialog is closed and opened again after each change.
    f().comConsole->CommandSend->show(); // the console's hidden free-text send is open
    openDialog();
    EXPECT_FALSE(dialog().Frame1->isHidden());
    EXPECT_GT(dialog().height(), shortSize.height());
    dialog().CmdOkCancel[1]->click();
    f().comConsole->CommandSend->hide();
    openDialog();
    EXPECT_TRUE(dialog().Frame1->isHidden());
}

TEST_F(Torvex106OptionDialogTest, JapaneseListsKeepTheirSelections) {
    // Stored before the start, so that the list has a selection other than its first entry to
    // keep.
    store("COMSetting", "PrmCnctSel", "2");
    startWithVersion(110);
    openDialog();
    EXPECT_EQ(dialog().CmbConnectSel->currentText(), "Not Connect");
    dialog().CmdOkCancel[1]->click();
    // The language changes while the dialog is closed. The lists get new texts, and the selected
    // entry must stay the same one: "Not Connect" reappears as its Japanese wording.
    f().mdiParent->mnuSystemLang_Click(1);
    openDialog();
    EXPECT_EQ(dialog().windowTitle(), "オプション");
    EXPECT_EQ(dialog().CmbConnectSel->currentText(), "連動しない");
    EXPECT_EQ(dialog().CmbWriteSel[0]->currentText(), "ﾒﾓﾘ書込み");
    EXPECT_EQ(dialog().ChkRtmon->text(), "リアルタイムモニタ");
    // Compared exactly, so the leading and inner spaces of the label are part of the expected
    // text.
    EXPECT_EQ(dialog().LblDataKind[2]->text(), "  速度/加減速/ トルク");
}
