// Torvex2 runs test operations on the simulated drive and watches its lamps, monitors and alarms,
// over a pseudo-terminal with real timers.
#include "gen2/shell/MDItbl.h"
#include "gen2/shell/Program.h"
#include "gen2/tools/Alarm.h"
#include "gen2/tools/CommComm.h"
#include "gen2/tools/IOMon.h"
#include "platform/QtSerialBackend.h"
#include "support/SimulatedDrive.h"
#include "support/TestDoubles.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using testing_support::WaitFor;
using torvex2::CommComm;

namespace {

// Port 1, on-line, 115200 bit/s, axis 0, "USB".
const QByteArray kCpDat = " 1 \r\n 0 \r\n 4 \r\n 0 \r\nFalse\r\n 20 \r\n";

class Torvex2TestOpsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ports.isValid());
        qputenv("TORVEX_COM_DIR", ports.path().toLocal8Bit());
        drive = std::make_unique<testing_support::SimulatedDrive>(2, ports.path(), 1, 0);
        ASSERT_TRUE(drive->waitUntilReady());
        QFile settings(QDir(env.programFolder()).filePath("cp.dat"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(kCpDat);
        settings.close();

        platform::Services services = env.services();
        services.serialFactory = platform::QtSerialBackend::factory();
        program = std::make_unique<torvex2::Program>(services);
        program->Start();
        ASSERT_TRUE(WaitFor([&] { return program->module().Drive.Identified; }, 15000))
            << "no identification";
    }

    void TearDown() override {
        program.reset();
        drive.reset();
        qunsetenv("TORVEX_COM_DIR");
        env.boxes.verifyAllAnswered();
    }

    void activate(QWidget* window) {
        for (QMdiSubWindow* frame : program->windows().mdi->mdiArea->subWindowList())
            if (frame->widget() == window) program->windows().mdi->mdiArea->setActiveSubWindow(frame);
    }

    CommComm& commComm() { return *program->windows().commComm; }
    bool lit(const std::map<int, QLabel*>& lamps, int index) { return CommComm::IsLampLit(*lamps.at(index)); }

    QTemporaryDir ports;
    std::unique_ptr<testing_support::SimulatedDrive> drive;
    testing_support::TestServices env;
    std::unique_ptr<torvex2::Program> program;
};

} // namespace

TEST_F(Torvex2TestOpsEndToEndTest, ServoOnAndJogLightTheLampsAndMoveTheAxis) {
    activate(&commComm());
    ASSERT_TRUE(WaitFor([&] { return lit(commComm().LblOFF, 0) && !lit(commComm().LblON, 0); }))
        << "servo off at start";

    commComm().CmdON[0]->click();
    ASSERT_TRUE(WaitFor([&] { return lit(commComm().LblON, 0) && !lit(commComm().LblOFF, 0); }))
        << "the servo-on lamp follows the drive";
    EXPECT_TRUE(WaitFor([&] { return commComm().LblRecv->text() == "<STX>00;SVON<ETX>"; }));

    const QString before = commComm().LblMON->text();
    commComm().CmdJOG[0]->click();
    ASSERT_TRUE(WaitFor([&] { return lit(commComm().LblON, 50) && !lit(commComm().LblOFF, 50); }));
    EXPECT_TRUE(WaitFor([&] { return commComm().LblMON->text().toInt() > before.toInt() + 100; }))
        << "the present position runs forward";

    commComm().CmdJOG[2]->click();
    ASSERT_TRUE(WaitFor([&] { return lit(commComm().LblOFF, 50) && !lit(commComm().LblON, 50); }));
    commComm().CmdOFF[0]->click();
    EXPECT_TRUE(WaitFor([&] { return lit(commComm().LblOFF, 0); }));
    EXPECT_GE(drive->count("00;PJOG"), 1);
}

TEST_F(Torvex2TestOpsEndToEndTest, AlarmWindowShowsAnAlarmItsResetAndTheHistoryClear) {
    torvex2::Alarm& alarm = *program->windows().alarm;
    activate(&alarm);
    ASSERT_TRUE(WaitFor([&] { return drive->count("00;ALM") >= 2; }));
    EXPECT_FALSE(alarm.IsAlarmLit(4));

    drive->send("alarm 5");
    ASSERT_TRUE(WaitFor([&] { return alarm.IsAlarmLit(4); }));
    EXPECT_EQ(alarm.LblHist[0]->text(), "位置偏差過大(05)");

    alarm.CmdARST->click();
    ASSERT_TRUE(WaitFor([&] { return !alarm.IsAlarmLit(4); })) << "the reset clears the alarm";
    EXPECT_EQ(alarm.LblHist[0]->text(), "位置偏差過大(05)") << "and the history keeps it";

    alarm.CmdHCL->click();
    EXPECT_TRUE(WaitFor([&] { return alarm.LblHist[0]->text().isEmpty(); }));
}
