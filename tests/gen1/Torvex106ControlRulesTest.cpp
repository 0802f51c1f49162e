// Enabling and disabling the action controls of every window.
#include "Torvex106Fixture.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/SprmTbl.h"
#include "platform/WinUnits.h"

using namespace torvex106;

namespace {

// Runs the control-rule functions against a started program and reads back which buttons and
// fields of its windows are enabled. The program starts off-line with the monitor off, so no link
// activity is needed to set the scene: the tests write the driver version and the tables' Loaded
// flags straight into the module. They then call SetControlsEnabled, DisableDriveActions or
// DisableAllControls with the context and look at the forms. The two gate helpers are also checked
// alone, without a program.
class Torvex106ControlRulesTest : public Torvex106Fixture {
protected:
    void SetUp() override {
        // Both values go into the store ahead of start(), since the program is built on what the
        // store holds. The stored RtMon is also what a later test expects to find unchanged.
        store("COMSetting", "Online", "False");
        store("COMSetting", "RtMon", "False");
        start();
    }
    // Order matters: parameter, point, communication table, the same order as the loaded[] array
    // they are compared with. It needs a started program, because f() goes through it.
    const std::array<const TableCommands*, 3> tables() {
        return {&f().prmTbl->Command, &f().pointTbl->Command, &f().comTbl->Command};
    }
};

} // namespace

TEST(ControlRuleHelpersTest, VersionAndLoadedGates) {
    struct Case {
        bool flag;
        int rom;
        bool expected;
    };
    // The limit is inclusive: 109 stays off and 110 goes on. Version 0 is off even with the flag
    // set, and a false flag wins over a sufficient version.
    for (const Case c : {Case{true, 0, false}, Case{true, 109, false}, Case{true, 110, true},
                         Case{false, 110, false}, Case{true, 250, true}})
        EXPECT_EQ(VersionGatedEnabled(c.flag, c.rom), c.expected) << c.flag << " " << c.rom;
    EXPECT_TRUE(LoadedGatedEnabled(true, true));
    EXPECT_FALSE(LoadedGatedEnabled(true, false));
    EXPECT_FALSE(LoadedGatedEnabled(false, true));
}

TEST_F(Torvex106ControlRulesTest, UnlockingFollowsDriverVersionAndLoadedTables) {
    struct Case {
        int rom;
        bool prmLoaded, ptblLoaded, comLoaded;
    };
    // Version and Loaded flags are mixed so that neither can stand in for the other: with 109 and
    // the point table loaded, the peak reset stays off while that table's writes go on.
    for (const Case c : {Case{0, false, false, false}, Case{110, true, false, true},
                         Case{109, false, true, false}, Case{120, true, true, true}}) {
        m().link.RomVersion = c.rom;
        m().PrmXfer.Loaded = c.prmLoaded;
        m().PtblXfer.Loaded = c.ptblLoaded;
        m().ComXfer.Loaded = c.comLoaded;
        SetControlsEnabled(context(), true);
        const bool peak = c.rom >= 110;
        EXPECT_EQ(f().numMonitor->CmdTrqPeakReset->isEnabled(), peak) << c.rom;
        // Buttons 31 to 34 share the version gate of the torque peak reset; 0 to 30 are unlocked
        // at version 0 too.
        for (int i = 31; i <= 34; ++i)
            EXPECT_EQ(f().comConsole->CmdButton[i]->isEnabled(), peak) << i;
        for (int i = 0; i <= 30; ++i)
            EXPECT_TRUE(f().comConsole->CmdButton[i]->isEnabled()) << i;
        EXPECT_TRUE(f().comConsole->CommandSend->isEnabled());
        const bool loaded[] = {c.prmLoaded, c.ptblLoaded, c.comLoaded};
        for (int t = 0; t < 3; ++t) {
            // The array is a temporary, but its pointers lead to members of the windows, so the
            // reference outlives it.
            const TableCommands& command = *tables()[t];
            EXPECT_TRUE(command[1]->isEnabled()) << "Read File of table " << t;
            EXPECT_TRUE(command[3]->isEnabled()) << "Read Servo of table " << t;
            EXPECT_EQ(command[0]->isEnabled(), loaded[t]) << "Write File of table " << t;
            EXPECT_EQ(command[2]->isEnabled(), loaded[t]) << "Write Servo of table " << t;
        }

        // Locking ignores version and Loaded flags: after the last case, 120 with three loaded
        // tables, the same buttons must go off.
        SetControlsEnabled(context(), false);
        EXPECT_FALSE(f().numMonitor->CmdTrqPeakReset->isEnabled());
        EXPECT_FALSE(f().comConsole->CmdButton[34]->isEnabled());
        for (const TableCommands* command : tables())
            for (QPushButton* button : *command)
                EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(f().prmTbl->TxtPrm[59]->isEnabled());
        EXPECT_FALSE(f().sprmTbl->TxtPrm[0]->isEnabled()) << "also while its window is hidden";
        EXPECT_FALSE(f().pointTbl->TextNextStart[63]->isEnabled());
        EXPECT_FALSE(f().comTbl->TextCom[27]->isEnabled());
        EXPECT_FALSE(f().alarmMon->CommandALM[1]->isEnabled());
        EXPECT_FALSE(f().hMon->CmdRun->isEnabled());
        EXPECT_FALSE(f().hMon->CmdFile[1]->isEnabled());
    }
}

TEST_F(Torvex106ControlRulesTest, DisablingDriveActionsLeavesFilesFieldsAndConsole) {
    // Without a loaded table its Command[0] would be off from the start, and the check that it
    // survives would fail.
    m().PrmXfer.Loaded = true;
    SetControlsEnabled(context(), true);
    // Capture state and notice are put in their active form first, so that the return to idle and
    // hidden below is a real change.
    m().wave.CaptureState = CaptureTriggered;
    f().hMon->PictYomitorichu->show();
    DisableDriveActions(context());
    for (const TableCommands* command : tables()) {
        EXPECT_FALSE((*command)[2]->isEnabled());
        EXPECT_FALSE((*command)[3]->isEnabled());
        EXPECT_TRUE((*command)[1]->isEnabled());
    }
    EXPECT_TRUE(f().prmTbl->Command[0]->isEnabled());
    EXPECT_TRUE(f().prmTbl->TxtPrm[0]->isEnabled());
    EXPECT_TRUE(f().comConsole->CmdButton[0]->isEnabled());
    EXPECT_FALSE(f().alarmMon->CommandALM[0]->isEnabled());
    EXPECT_FALSE(f().hMon->CmdRun->isEnabled());
    EXPECT_EQ(BackColor(f().numMonitor->LabelRtMon[0]), platform::WinColor(0xC0C0C0));
    EXPECT_EQ(BackColor(f().numMonitor->LabelRtMon[1]), platform::WinColor(0x8080FF));
    EXPECT_FALSE(m().settings.RtMon) << "as stored; the indicator does not change it";
    EXPECT_EQ(m().wave.CaptureState, CaptureIdle);
    EXPECT_TRUE(f().hMon->PictYomitorichu->isHidden());
}

TEST_F(Torvex106ControlRulesTest, DisablingAllControlsAlsoTakesTheConsoleUntilUnlocked) {
    SetControlsEnabled(context(), true);
    DisableAllControls(context());
    EXPECT_FALSE(f().comConsole->CommandSend->isEnabled());
    // The whole button array is checked here, whereas DisableDriveActions leaves the console's
    // buttons usable.
    for (QPushButton* button : f().comConsole->CmdButton)
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(f().prmTbl->Command[3]->isEnabled());
    // One unlocking call undoes the full lock, but still applies the version gate: button 31 stays
    // off.
    SetControlsEnabled(context(), true);
    EXPECT_TRUE(f().comConsole->CmdButton[0]->isEnabled());
    EXPECT_FALSE(f().comConsole->CmdButton[31]->isEnabled()) << "no driver version yet";
    EXPECT_TRUE(f().prmTbl->Command[3]->isEnabled());
}
