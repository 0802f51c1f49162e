// Torvex106 finds the simulated first-generation drive by the automatic search, on an axis and at
// a rate it was not told, and the command console sends a command the drive acts on; the real
// program object on the real serial backend with real timers.
#include "Torvex106OnSimulatedDrive.h"
#include "gen1/link/CommSettings.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/NumMonitor.h"

namespace {

using platform::MsgAnswer;
using testing_support::WaitFor;

class Torvex106ConsoleSearchEndToEndTest : public Torvex106OnSimulatedDrive,
                                           public ::testing::WithParamInterface<bool> {
protected:
    // Long enough for a search through a few dozen candidates on a loaded machine; it only stops a
    // hung test.
    static constexpr int kPatienceMs = 90000;

    // The simulated drive on COM1 with `driveArguments`, the program on the connection of the
    // test's parameter, as a first start leaves it: axis 0, 9600 bit/s.
    void start(int axis, const QStringList& driveArguments) {
        env_.settings->SaveSetting(torvex106::kSettingsApp, "COMSetting", "RetryTime", "200");
        ASSERT_NO_FATAL_FAILURE(startProgram(GetParam(), axis, driveArguments));
        ASSERT_TRUE(m().link.PortOpened);
    }
};

} // namespace

TEST_P(Torvex106ConsoleSearchEndToEndTest, TheSearchFindsTheDriveAndOkPollsItThere) {
    start(3, {"--baud", "19200"});
    ASSERT_NO_FATAL_FAILURE(searchUntilFound(kPatienceMs));
    torvex106::CommSettings& dialog = *f().commSettings;
    EXPECT_EQ(dialog.TextAxisNum->text(), "3");
    EXPECT_EQ(dialog.ComboBaud->currentText(), "19200");
    EXPECT_EQ(drive_->count("3PR77"), 1) << "heard only at its own rate";

    dialog.Command[0]->click();
    EXPECT_EQ(m().settings.AxisNumber, 3);
    EXPECT_EQ(m().settings.BaudRate, "19200");
    ASSERT_TRUE(WaitFor([&] { return m().link.Linked && drive_->count("3ma") > 0; }, kPatienceMs))
        << "the poll runs on the found axis and rate";
    EXPECT_EQ(f().numMonitor->LabelStatus[0]->text(), ": ON");
}

TEST_P(Torvex106ConsoleSearchEndToEndTest, TheConsoleResetsTheDrivesAlarm) {
    start(0, {});
    ASSERT_TRUE(WaitFor([&] { return m().link.RomVersion == 110; }, kPatienceMs));
    drive_->send("alarm 3");
    ASSERT_TRUE(WaitFor([&] { return f().numMonitor->LabelStatus[1]->text() == ": ON"; }, kPatienceMs));
    QPushButton* alarmReset = f().comConsole->CmdButton[13];
    ASSERT_TRUE(WaitFor([&] { return alarmReset->isEnabled(); }, kPatienceMs));
    alarmReset->click();
    ASSERT_TRUE(WaitFor([&] { return drive_->count("0AR") > 0; }, kPatienceMs)) << "the command went out";
    EXPECT_TRUE(WaitFor([&] { return f().numMonitor->LabelStatus[1]->text() == ": OFF"; }, kPatienceMs))
        << "the drive has reset its alarm";
}

INSTANTIATE_TEST_SUITE_P(BothConnections, Torvex106ConsoleSearchEndToEndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rs232c" : "Usb"; });
