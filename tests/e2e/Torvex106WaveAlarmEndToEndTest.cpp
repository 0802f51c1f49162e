// Torvex106 against the simulated first-generation drive: a waveform captured and drawn, an
// alarm shown and reset, on both connections.
#include "gen1/shell/Controls.h"
#include "gen1/shell/Program.h"
#include "gen1/shell/StoredSettings.h"
#include "gen1/tools/AlarmMon.h"
#include "gen1/tools/HMon.h"
#include "platform/QtSerialBackend.h"
#include "platform/WinUnits.h"
#include "support/SimulatedDrive.h"
#include "support/TestDoubles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::SimulatedDrive;
using testing_support::WaitFor;

constexpr int kPatienceMs = 20000;

// Runs the whole program against a drive on COM1, axis 0, once per connection; the parameter is
// true for RS232C. SetUp puts the port folder, the drive and the stored connection setting in
// place before Start(), then waits until the link is up and the version is known.
class Torvex106WaveAlarmEndToEndTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        previousComDir_ = qgetenv("TORVEX_COM_DIR");
        qputenv("TORVEX_COM_DIR", comDir_.path().toLocal8Bit());
        drive_ = std::make_unique<SimulatedDrive>(1, comDir_.path(), 1, 0);
        ASSERT_TRUE(drive_->waitUntilReady());
        env_.settings->SaveSetting(torvex106::kSettingsApp, "COMSetting", "USB-RS232C",
                                   GetParam() ? "True" : "False");
        platform::Services services = env_.services();
        services.serialFactory = platform::QtSerialBackend::factory();
        program_ = std::make_unique<torvex106::Program>(services);
        program_->Start();
        ASSERT_TRUE(WaitFor([&] { return m().link.Linked && m().link.RomVersion == 110; }, kPatienceMs));
    }
    // The program goes before the drive, so it never runs against a port whose drive has ended.
    // GoogleTest calls this after a failed SetUp too, when either pointer may still be null;
    // reset() allows that.
    void TearDown() override {
        program_.reset();
        drive_.reset();
        qputenv("TORVEX_COM_DIR", previousComDir_);
        env_.boxes.verifyAllAnswered();
    }

    torvex106::Module& m() { return program_->module(); }
    const torvex106::Forms& f() { return program_->forms(); }
    // Lamps count from 0 and alarms from 1, so alarm 5 is lamp 4.
    bool lampIs(int alarm, std::uint32_t colour) {
        return torvex106::BackColor(f().alarmMon->LabelNowAlarm[alarm]) == platform::WinColor(colour);
    }

    QTemporaryDir comDir_;
    QByteArray previousComDir_;
    testing_support::TestServices env_;
    std::unique_ptr<SimulatedDrive> drive_;
    std::unique_ptr<torvex106::Program> program_;
};

} // namespace

TEST_P(Torvex106WaveAlarmEndToEndTest, ACaptureIsArmedTriggeredReceivedAndDrawn) {
    torvex106::HMon& monitor = *f().hMon;
    monitor.CmdRun_Click();
    // Idle is also the state before the capture, so leaving it must be seen first; otherwise the
    // next wait for idle would succeed at once, with no data received.
    ASSERT_TRUE(WaitFor([&] { return m().wave.CaptureState != torvex106::CaptureIdle; }, kPatienceMs))
        << "the drive armed the capture";
    EXPECT_FALSE(monitor.PictYomitorichu->isHidden());
    ASSERT_TRUE(WaitFor([&] { return m().wave.CaptureState == torvex106::CaptureIdle; }, kPatienceMs))
        << "the trigger fired and the data arrived";
    EXPECT_TRUE(monitor.PictYomitorichu->isHidden());
    // Torque is held in tenths of a percent: 80.0 % is 800.
    EXPECT_EQ(m().wave.WaveData[1][0][1], 800) << "the simulated torque starts at 80.0 %";
    EXPECT_EQ(m().wave.LogicData[1][100], 1);
    // A fatal check, because the next line indexes the second path.
    ASSERT_EQ(monitor.Picture1[0]->Paths().size(), 2u);
    EXPECT_EQ(monitor.Picture1[0]->Paths()[1].points.size(), 250);
    EXPECT_GE(drive_->count("0wm200080"), 1);
    // The baseline is taken after the capture, so the wait needs at least three new polls, which
    // earlier ones cannot supply.
    const auto polls = drive_->count("0ma");
    EXPECT_TRUE(WaitFor([&] { return drive_->count("0ma") > polls + 2; }, kPatienceMs)) << "polling resumed";
}

TEST_P(Torvex106WaveAlarmEndToEndTest, AnAlarmIsShownAndReset) {
    drive_->send("alarm 5");
    ASSERT_TRUE(WaitFor([&] { return lampIs(4, 0xFF); }, kPatienceMs)) << "the alarm lamp lights";
    EXPECT_EQ(f().alarmMon->LabelAlmHistory[0]->text(), "05：Over Current");
    f().alarmMon->CommandALM_Click(0);
    // The reset is confirmed at the drive before the lamp is checked, which tells a request that
    // was not sent from a lamp that was not updated.
    ASSERT_TRUE(WaitFor([&] { return drive_->count("0AR") == 1; }, kPatienceMs)) << "the reset went out";
    ASSERT_TRUE(WaitFor([&] { return lampIs(4, 0x80000003); }, kPatienceMs)) << "the lamp goes out";
    EXPECT_EQ(f().alarmMon->LabelAlmHistory[0]->text(), "05：Over Current") << "the history keeps it";
}

INSTANTIATE_TEST_SUITE_P(BothConnections, Torvex106WaveAlarmEndToEndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rs232c" : "Usb"; });
