// Torvex2 runs test operations on the simulated drive and watches its lamps, monitors and alarms,
// over a pseudo-terminal with real timers.
#include "Torvex2OnSimulatedDrive.h"
#include "gen2/link/Link.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/IOMon.h"

using testing_support::WaitFor;
using torvex2::CommComm;

namespace {

// Port 1, axis 0, 115200 bit/s on the "USB" connection.
class Torvex2TestOpsEndToEndTest : public Torvex2OnSimulatedDrive {
protected:
    void SetUp() override { start({}); }

    CommComm& commComm() { return *program().windows().commComm; }
    bool lit(const std::map<int, QLabel*>& lamps, int index) { return CommComm::IsLampLit(*lamps.at(index)); }
};

} // namespace

TEST_F(Torvex2TestOpsEndToEndTest, ServoOnAndJogLightTheLampsAndMoveTheAxis) {
    rig().activate(&commComm());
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
    EXPECT_GE(drive().count("00;PJOG"), 1);
}

TEST_F(Torvex2TestOpsEndToEndTest, AlarmWindowShowsAnAlarmItsResetAndTheHistoryClear) {
    torvex2::Alarm& alarm = *program().windows().alarm;
    rig().activate(&alarm);
    ASSERT_TRUE(WaitFor([&] { return drive().count("00;ALM") >= 2; }));
    EXPECT_FALSE(alarm.IsAlarmLit(4));

    drive().send("alarm 5");
    ASSERT_TRUE(WaitFor([&] { return alarm.IsAlarmLit(4); }));
    EXPECT_EQ(alarm.LblHist[0]->text(), "位置偏差過大(05)");

    alarm.CmdARST->click();
    ASSERT_TRUE(WaitFor([&] { return !alarm.IsAlarmLit(4); })) << "the reset clears the alarm";
    EXPECT_EQ(alarm.LblHist[0]->text(), "位置偏差過大(05)") << "and the history keeps it";

    alarm.CmdHCL->click();
    EXPECT_TRUE(WaitFor([&] { return alarm.LblHist[0]->text().isEmpty(); }));
}

namespace {

// The drive is not ready when the program starts: it answers "ERR" to everything, the
// identification included, so the program keeps asking for it.
class Torvex2TestOpsBeforeIdentificationTest : public Torvex2OnSimulatedDrive {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDrive({}));
        drive().send("busy on");
        drive().send("delay 50"); // the program spends its time waiting for replies
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(WaitFor([&] { return drive().count("00;CND") >= 2; }));
    }

    CommComm& commComm() { return *program().windows().commComm; }

    // Clicks `button` while a request is on the line and none waits, so that the next reply (an
    // "ERR") finds the command waiting its turn.
    void clickWhileAReplyIsAwaited(QPushButton* button) {
        const torvex2::Link& link = *program().windows().link;
        ASSERT_TRUE(WaitFor([&] { return link.Exchange().ReplyAwaited() && link.NextToSend().isEmpty(); }));
        button->click();
    }
};

} // namespace

TEST_F(Torvex2TestOpsBeforeIdentificationTest,
       AStopReachesTheDriveOnceItIsIdentifiedAndOtherCommandsAreNotSent) {
    ASSERT_NO_FATAL_FAILURE(clickWhileAReplyIsAwaited(commComm().CmdJOG[0]));
    EXPECT_TRUE(WaitFor([&] { return commComm().LblStr->text() == "PJOG は送信されませんでした"; }));

    ASSERT_NO_FATAL_FAILURE(clickWhileAReplyIsAwaited(commComm().CmdJOG[2]));
    const qsizetype identifications = drive().count("00;CND");
    ASSERT_TRUE(WaitFor([&] { return drive().count("00;CND") > identifications; }))
        << "the identification went out in place of the stop";
    EXPECT_EQ(commComm().LblStr->text(), "JOGOFF");
    EXPECT_EQ(drive().count("00;JOGOFF"), 0);

    drive().send("busy off");
    ASSERT_TRUE(WaitFor([&] { return drive().count("00;JOGOFF") == 1; }))
        << "the stop follows the identification";
    EXPECT_TRUE(program().module().Drive.Identified);
    EXPECT_EQ(drive().count("00;PJOG"), 0);
    const QStringList requests = drive().requests();
    EXPECT_EQ(requests[requests.indexOf("00;JOGOFF") - 1], "00;CND") << "before any poll";
}
