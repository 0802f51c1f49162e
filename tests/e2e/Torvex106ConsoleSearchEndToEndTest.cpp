// Torvex106 finds the simulated first-generation drive by the automatic search, on an axis and at
// a rate it was not told, and the command console sends a command the drive acts on; the real
// program object on the real serial backend with real timers.
#include "gen1/link/ComConsole.h"
#include "gen1/link/CommSettings.h"
#include "gen1/shell/MDIParent.h"
#include "gen1/shell/Program.h"
#include "gen1/shell/StoredSettings.h"
#include "gen1/tools/NumMonitor.h"
#include "platform/QtSerialBackend.h"
#include "support/SimulatedDrive.h"
#include "support/TestDoubles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::MsgAnswer;
using testing_support::SimulatedDrive;
using testing_support::WaitFor;

// Long enough for a search through a few dozen candidates on a loaded machine; it only stops a
// hung test.
constexpr int kPatienceMs = 90000;

class Torvex106ConsoleSearchEndToEndTest : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override {
        program_.reset();
        drive_.reset();
        qputenv("TORVEX_COM_DIR", previousComDir_);
        env_.boxes.verifyAllAnswered();
    }

    // The simulated drive on COM1 with `driveArguments`, the program on the connection of the
    // test's parameter, as a first start leaves it: axis 0, 9600 bit/s.
    void start(int axis, const QStringList& driveArguments) {
        previousComDir_ = qgetenv("TORVEX_COM_DIR");
        qputenv("TORVEX_COM_DIR", comDir_.path().toLocal8Bit());
        drive_ = std::make_unique<SimulatedDrive>(1, comDir_.path(), 1, axis, driveArguments);
        ASSERT_TRUE(drive_->waitUntilReady());
        const auto store = [&](const char* key, const char* value) {
            env_.settings->SaveSetting(torvex106::kSettingsApp, "COMSetting", key, value);
        };
        store("USB-RS232C", GetParam() ? "True" : "False");
        store("RetryTime", "200");
        platform::Services services = env_.services();
        services.serialFactory = platform::QtSerialBackend::factory();
        program_ = std::make_unique<torvex106::Program>(services);
        program_->Start();
        ASSERT_TRUE(m().link.PortOpened);
    }

    torvex106::Module& m() { return program_->module(); }
    const torvex106::Forms& f() { return program_->forms(); }

    QTemporaryDir comDir_;
    QByteArray previousComDir_;
    testing_support::TestServices env_;
    std::unique_ptr<SimulatedDrive> drive_;
    std::unique_ptr<torvex106::Program> program_;
};

} // namespace

TEST_P(Torvex106ConsoleSearchEndToEndTest, TheSearchFindsTheDriveAndOkPollsItThere) {
    start(3, {"--baud", "19200"});
    torvex106::CommSettings& dialog = *f().commSettings;
    f().mdiParent->mnuSystemItem[0]->trigger();
    ASSERT_TRUE(dialog.isVisible());
    env_.boxes.expect("COM Setting is Found.", MsgAnswer::Ok);
    dialog.CmdSrch->click();
    ASSERT_TRUE(WaitFor([&] { return !m().search.Searching; }, kPatienceMs)) << "the search ends";
    ASSERT_TRUE(env_.boxes.allAnswered()) << "and it found the drive";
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
