// A table transfer and a waveform capture, with the real-time monitor on: from the click on Run to
// the capture's end no transfer can be started, so no busy dialog stands in front of the capture's
// Cancel; a start the drive never answers ends with the failure box and gives the tables back; a
// drive falling silent during a table's read still brings the failure box.
#include "EveryTableRead.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/PrmTbl.h"

using namespace torvex106;

namespace {

class Torvex106TransferDuringCaptureTest : public PointTablesFixture,
                                           public ::testing::WithParamInterface<const TableRead*> {
protected:
    const TableRead& read() { return *GetParam(); }
    TableCommandWindow& window() { return read().table->window(f()); }
    HMon& hmon() { return *f().hMon; }

    // On-line with the real-time monitor on and the link up; Run clicked, its "wm" sent in place
    // of the poll, not yet answered.
    void startCapture() {
        startWithLinkUp(true);
        SetControlsEnabled(context(), true);
        hmon().CmdRun_Click();
        reply(MonitorText(0));
        ASSERT_EQ(sent(), QStringList{"0wm200080"});
    }
    // The capture's Cancel is in reach and ends the capture; the table's buttons come back.
    void cancelCapture() {
        ASSERT_TRUE(hmon().CmdCancel->isEnabled());
        hmon().CmdCancel->click();
        EXPECT_EQ(sent(), QStringList{"0wq"});
        reply("0wq");
        EXPECT_EQ(m().wave.CaptureState, CaptureIdle);
        EXPECT_TRUE(window().Command[3]->isEnabled());
    }
};

} // namespace

TEST_P(Torvex106TransferDuringCaptureTest, NoTransferCanStartWhileTheTriggerWaits) {
    startCapture();
    reply("0wm");
    ASSERT_EQ(m().wave.CaptureState, CaptureTriggerWaiting);
    EXPECT_FALSE(window().Command[3]->isEnabled()) << "Read Servo";
    EXPECT_FALSE(window().Command[2]->isEnabled()) << "Write Servo";
    EXPECT_FALSE(f().prmTbl->Command[1]->isEnabled()) << "the parameters' Read File reads the drive first";
    window().Command[3]->click();
    tick(60); // the drive silent, waiting for its trigger
    EXPECT_FALSE(busyShown());
    EXPECT_FALSE((m().*(read().table->transfer)).Busy);
    EXPECT_TRUE(sent().isEmpty());
    cancelCapture();
}

TEST_P(Torvex106TransferDuringCaptureTest, NoTransferCanStartOnceRunIsClicked) {
    startWithLinkUp(true);
    SetControlsEnabled(context(), true);
    hmon().CmdRun_Click();
    EXPECT_FALSE(window().Command[3]->isEnabled()) << "the start waits for the poll's answer";
    reply(MonitorText(0));
    ASSERT_EQ(sent(), QStringList{"0wm200080"});
    EXPECT_FALSE(window().Command[3]->isEnabled()) << "the start's answer is awaited";
    window().Command[3]->click();
    reply("0wm");
    EXPECT_FALSE(window().Command[3]->isEnabled()) << "the trigger waits";
    EXPECT_FALSE(busyShown());
    EXPECT_TRUE(sent().isEmpty());
    cancelCapture();
}

TEST_P(Torvex106TransferDuringCaptureTest, AStartTheDriveNeverAnswersGivesTheTablesBackWithTheFailureBox) {
    startCapture();
    env.boxes.expect("Communication Failure", platform::MsgAnswer::Cancel);
    for (int t = 0; t < 60 && env.boxes.shown().isEmpty(); ++t) {
        EXPECT_FALSE(window().Command[3]->isEnabled()) << "tick " << t;
        tick();
    }
    env.boxes.verifyAllAnswered();
    EXPECT_EQ(m().wave.CaptureState, CaptureIdle);
    EXPECT_TRUE(window().Command[3]->isEnabled());
}

// Without a capture, a table's read that the drive leaves unanswered ends with the failure box,
// the table not marked as read, also while the polls go unanswered and the link is lost.
TEST_P(Torvex106TransferDuringCaptureTest, ADriveFallingSilentDuringARead) {
    startWithLinkUp(true);
    SetControlsEnabled(context(), true);
    window().Command[3]->click();
    reply(MonitorText(0));
    ASSERT_EQ(sent(), QStringList{read().request});
    env.boxes.expect("Communication Failure", platform::MsgAnswer::Cancel);
    for (int t = 0; t < 60 && env.boxes.shown().isEmpty(); ++t)
        tick();
    env.boxes.verifyAllAnswered();
    EXPECT_FALSE((m().*(read().table->transfer)).Busy);
    EXPECT_FALSE((m().*(read().table->transfer)).Loaded);
    EXPECT_FALSE(busyShown());
}

INSTANTIATE_TEST_SUITE_P(EveryTable, Torvex106TransferDuringCaptureTest,
                         ::testing::Values(&kEveryTableRead[0], &kEveryTableRead[1], &kEveryTableRead[2]),
                         [](const auto& info) { return std::string(info.param->table->table); });
