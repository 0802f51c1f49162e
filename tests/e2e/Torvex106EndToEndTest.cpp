// Torvex106 against the simulated first-generation drive on a pseudo-terminal: the real program
// object on the real serial backend with real timers, and the executable itself.
#include "Torvex106OnSimulatedDrive.h"
#include "gen1/link/SystemBar.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/Controls.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"
#include "platform/WinUnits.h"
#include "support/HeadlessProgram.h"

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using testing_support::HeadlessProgram;
using testing_support::SimulatedDrive;
using testing_support::WaitFor;

// The fixture inherits a member of the same name, which its tests find first, so this constant
// serves the Torvex106ExecutableTest cases.
constexpr int kPatienceMs = 20000;

// The parameter chooses the "RS232C" connection.
class Torvex106EndToEndTest : public Torvex106OnSimulatedDrive, public ::testing::WithParamInterface<bool> {
protected:
    // startProgram asserts inside, and GoogleTest skips the test body after a fatal failure in
    // SetUp, so a test never reaches m() or f() without a program behind them.
    void SetUp() override { startProgram(GetParam()); }
    bool consoleEnabled() { return f().comConsole->CmdButton[2]->isEnabled(); }
};

} // namespace

TEST_P(Torvex106EndToEndTest, PollsAsksTheVersionAndShowsLiveValues) {
    ASSERT_TRUE(m().link.PortOpened);
    ASSERT_TRUE(WaitFor([&] { return m().link.RomVersion == 110; }, kPatienceMs))
        << "the version query was answered";
    // Taken as a reference and compared as text, so the test depends on no particular start
    // position.
    const QString first = f().numMonitor->LabelNumMon[0]->text();
    ASSERT_TRUE(WaitFor([&] { return f().numMonitor->LabelNumMon[0]->text() != first; }, kPatienceMs))
        << "the position moves with each poll";
    EXPECT_TRUE(m().link.Linked);
    EXPECT_EQ(f().numMonitor->LabelStatus[0]->text(), ": ON");
    EXPECT_EQ(f().numMonitor->LabelNumMon[6]->text(), "12.5");
    ASSERT_TRUE(WaitFor([&] { return consoleEnabled(); }, kPatienceMs));
}

TEST_P(Torvex106EndToEndTest, FetchesTheAlarmDataWhenAnAlarmShows) {
    ASSERT_TRUE(WaitFor([&] { return m().link.RomVersion == 110; }, kPatienceMs));
    drive_->send("alarm 3");
    ASSERT_TRUE(WaitFor([&] { return m().link.AlarmPending; }, kPatienceMs));
    // The pending flag does not show that the data have arrived, so the reply text is waited for
    // separately.
    ASSERT_TRUE(
        WaitFor([&] { return f().comConsole->ComText[1]->text().startsWith("0AD04;3"); }, kPatienceMs))
        << "the alarm data were asked for and answered";
    EXPECT_EQ(f().numMonitor->LabelStatus[1]->text(), ": ON");
    drive_->send("alarm 0");
    ASSERT_TRUE(WaitFor([&] { return !m().link.AlarmPending; }, kPatienceMs)) << "the alarm is over";
    EXPECT_TRUE(WaitFor([&] { return f().numMonitor->LabelStatus[1]->text() == ": OFF"; }, kPatienceMs));
}

TEST_P(Torvex106EndToEndTest, LosesTheLinkWhenTheDriveFallsSilentAndRecovers) {
    // The console must be enabled first, or finding it disabled after the silence would prove
    // nothing.
    ASSERT_TRUE(WaitFor([&] { return m().link.Linked && consoleEnabled(); }, kPatienceMs));
    drive_->send("silent on");
    ASSERT_TRUE(WaitFor([&] { return !m().link.Linked; }, kPatienceMs)) << "four unanswered polls";
    // Checked without a wait: the buttons must already be disabled when the link is seen as lost.
    EXPECT_FALSE(consoleEnabled());
    drive_->send("silent off");
    ASSERT_TRUE(WaitFor([&] { return m().link.Linked && consoleEnabled(); }, kPatienceMs))
        << "the next reply brings it back";
}

TEST_P(Torvex106EndToEndTest, ACaptureIsArmedTriggeredReceivedAndDrawn) {
    ASSERT_TRUE(WaitFor([&] { return m().link.Linked && m().link.RomVersion == 110; }, kPatienceMs));
    torvex106::HMon& monitor = *f().hMon;
    monitor.CmdRun_Click();
    // Leaving the idle state has to be seen first; otherwise the later wait for idle would succeed
    // at once, before a capture had begun.
    ASSERT_TRUE(WaitFor([&] { return m().wave.CaptureState != torvex106::CaptureIdle; }, kPatienceMs))
        << "the drive armed the capture";
    EXPECT_FALSE(monitor.PictYomitorichu->isHidden());
    ASSERT_TRUE(WaitFor([&] { return m().wave.CaptureState == torvex106::CaptureIdle; }, kPatienceMs))
        << "the trigger fired and the data arrived";
    EXPECT_TRUE(monitor.PictYomitorichu->isHidden());
    EXPECT_EQ(m().wave.WaveData[1][0][1], 800) << "the simulated torque starts at 80.0 %";
    EXPECT_EQ(m().wave.LogicData[1][100], 1);
    // Fatal on a mismatch, because the next line indexes the second path.
    ASSERT_EQ(monitor.Picture1[0]->Paths().size(), 2u);
    EXPECT_EQ(monitor.Picture1[0]->Paths()[1].points.size(), 250);
    EXPECT_GE(drive_->count("0wm200080"), 1);
    // Counted after the capture has ended. With 5 requests so far the wait needs 8, so one stray
    // request does not pass for resumed polling.
    const auto polls = drive_->count("0ma");
    EXPECT_TRUE(WaitFor([&] { return drive_->count("0ma") > polls + 2; }, kPatienceMs)) << "polling resumed";
}

TEST_P(Torvex106EndToEndTest, AnAlarmIsShownAndReset) {
    ASSERT_TRUE(WaitFor([&] { return m().link.Linked && m().link.RomVersion == 110; }, kPatienceMs));
    // Compares through WinColor, so lamps are named by their Windows values: 0xFF has only the low
    // byte set and gives pure red, while 0x80000003 has the top bit set and takes the palette's
    // Mid colour.
    const auto lampIs = [&](int alarm, std::uint32_t colour) {
        return torvex106::BackColor(f().alarmMon->LabelNowAlarm[alarm]) == platform::WinColor(colour);
    };
    drive_->send("alarm 5");
    // Lamps are indexed from 0 and alarms numbered from 1, so alarm 5 lights lamp 4.
    ASSERT_TRUE(WaitFor([&] { return lampIs(4, 0xFF); }, kPatienceMs)) << "the alarm lamp lights";
    EXPECT_EQ(f().alarmMon->LabelAlmHistory[0]->text(), "05：Over Current");
    f().alarmMon->CommandALM_Click(0);
    ASSERT_TRUE(WaitFor([&] { return drive_->count("0AR") == 1; }, kPatienceMs)) << "the reset went out";
    ASSERT_TRUE(WaitFor([&] { return lampIs(4, 0x80000003); }, kPatienceMs)) << "the lamp goes out";
    EXPECT_EQ(f().alarmMon->LabelAlmHistory[0]->text(), "05：Over Current") << "the history keeps it";
}

// Runs every test of the fixture twice, and the generator ends the test names in Usb for false and
// Rs232c for true.
INSTANTIATE_TEST_SUITE_P(BothConnections, Torvex106EndToEndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rs232c" : "Usb"; });

TEST(Torvex106ExecutableTest, RunsHeadlessOnTheSimulatedDriveAndEndsCleanlyOnSigterm) {
    QTemporaryDir comDir;
    // Generation 1 on COM1 as axis 0. The drive must be ready before the program starts, so that
    // the port exists when the program looks for it. Being declared between folder and program, it
    // is destroyed after the program and before the folder.
    SimulatedDrive drive(1, comDir.path(), 1, 0);
    ASSERT_TRUE(drive.waitUntilReady());
    HeadlessProgram program("Torvex106", comDir.path());
    ASSERT_TRUE(program.process.waitForStarted(kPatienceMs));
    // The program is a separate process here, so its link state cannot be read as in the fixture's
    // tests; holding the drive's terminal open is the sign visible from outside.
    EXPECT_TRUE(WaitFor([&] { return program.holdsOpen(drive.terminal()); }, kPatienceMs))
        << "the program opened COM1";
    EXPECT_EQ(program.process.state(), QProcess::Running);
    EXPECT_TRUE(program.terminatesCleanly(kPatienceMs));
}

TEST(Torvex106ExecutableTest, EndsOnSigtermWhileTheStartUpReportsAPortThatDoesNotOpen) {
    QTemporaryDir comDir; // no COM1: the "USB" port cannot open and the start-up says so
    HeadlessProgram program("Torvex106", comDir.path());
    ASSERT_TRUE(program.process.waitForStarted(kPatienceMs));
    // Until the program has its own handler, SIGTERM takes the default action and kills the
    // process, which would not be a clean end. Waiting for the handler keeps the signal from
    // arriving too early.
    ASSERT_TRUE(WaitFor([&] { return program.catchesSignal(SIGTERM); }, kPatienceMs));
    EXPECT_TRUE(program.terminatesCleanly(kPatienceMs))
        << "the box about the port must not hold the program up";
}
