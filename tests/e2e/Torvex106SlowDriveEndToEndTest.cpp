// Torvex106 against a simulated drive that answers 600 ms late, later than the default retry
// time: every request is resent before its answer comes, so each answer arrives twice. The drive is
// identified, the three tables read and write true (a refused item stays marked), a late repeated
// reply leaves an edit alone, and the search finds the drive on its own axis.
#include "Torvex106OnSimulatedDrive.h"
#include "gen1/link/CommSettings.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"

namespace {

using platform::MsgAnswer;
using testing_support::WaitFor;

const QStringList kSlowDrive{"--delay", "600"};

class Torvex106SlowDriveEndToEndTest : public Torvex106OnSimulatedDrive {
protected:
    static constexpr int kPatienceMs = 30000;

    void startLinked() {
        ASSERT_NO_FATAL_FAILURE(startProgram(false, 0, kSlowDrive));
        ASSERT_TRUE(
            WaitFor([&] { return m().link.RomVersion == 110 && prm().Command[3]->isEnabled(); }, kPatienceMs))
            << "the slow drive is identified";
    }
    torvex106::PrmTbl& prm() { return *f().prmTbl; }
    torvex106::PointTbl& points() { return *f().pointTbl; }
    torvex106::ComTbl& com() { return *f().comTbl; }

    // Waits until the transfer and its busy dialog have ended.
    bool finished(const torvex106::TableTransferState& transfer) {
        return WaitFor([&] { return !transfer.Busy && f().inComDialog->isHidden(); }, kPatienceMs);
    }
    // The drive refuses one item of a write code; the refusal's box is answered.
    void refuse(const QByteArray& code, const QByteArray& item) {
        drive_->send("refuse " + code + " 1 " + item);
        env_.boxes.expect("Illegal Data", MsgAnswer::Ok);
    }
};

} // namespace

TEST_F(Torvex106SlowDriveEndToEndTest, EachTableEndsEqualToTheDriveAndARefusedItemStaysMarked) {
    ASSERT_NO_FATAL_FAILURE(startLinked());

    prm().Command_Click(3);
    ASSERT_TRUE(finished(m().PrmXfer));
    const QString drivesParameter23 = prm().TxtPrm[23]->text();
    type(prm().TxtPrm[8], "1500");
    type(prm().TxtPrm[23], "-4000");
    refuse("PW", "17");
    prm().Command_Click(2);
    ASSERT_TRUE(finished(m().PrmXfer));
    EXPECT_FALSE(m().params.ParamDirty[8]);
    EXPECT_TRUE(m().params.ParamDirty[23]) << "refused by the drive";
    drive_->send("refuse PW");
    prm().Command_Click(3);
    ASSERT_TRUE(finished(m().PrmXfer));
    EXPECT_EQ(prm().TxtPrm[8]->text(), "1500");
    EXPECT_EQ(prm().TxtPrm[23]->text(), drivesParameter23);

    points().Command_Click(3);
    ASSERT_TRUE(finished(m().PtblXfer));
    const QString drivesPosition9 = points().TextPosition[9]->text();
    type(points().TextPosition[5], "-12345");
    type(points().TextPosition[9], "777");
    type(points().TextPosition[12], "4321");
    refuse("TW", "9");
    points().Command_Click(2);
    ASSERT_TRUE(finished(m().PtblXfer));
    EXPECT_FALSE(m().points.PointDirty[5]);
    EXPECT_TRUE(m().points.PointDirty[9]) << "refused by the drive";
    EXPECT_TRUE(m().points.PointDirty[12]) << "the refusal ended the write before it";
    drive_->send("refuse TW");
    points().Command_Click(3);
    ASSERT_TRUE(finished(m().PtblXfer));
    EXPECT_EQ(points().TextPosition[5]->text(), "-12345");
    EXPECT_EQ(points().TextPosition[9]->text(), drivesPosition9);

    com().Command_Click(3);
    ASSERT_TRUE(finished(m().ComXfer));
    type(com().TextCom[3], "4321");
    type(com().TextCom[12], "999999");
    type(com().TextCom[21], "15000");
    com().Command_Click(2);
    ASSERT_TRUE(finished(m().ComXfer));
    for (const int cell : {3, 12, 21})
        EXPECT_FALSE(m().com.ComDirty[cell]) << cell;
    type(com().TextCom[12], "1");
    com().Command_Click(3);
    ASSERT_TRUE(finished(m().ComXfer));
    EXPECT_EQ(com().TextCom[3]->text(), "4321");
    EXPECT_EQ(com().TextCom[12]->text(), "999999");
    EXPECT_EQ(com().TextCom[21]->text(), "15000");
}

TEST_F(Torvex106SlowDriveEndToEndTest, AnEditMadeWhileARepeatedLateReplyIsOnItsWaySurvives) {
    ASSERT_NO_FATAL_FAILURE(startLinked());
    f().numMonitor->LabelRtMon_Click(1); // the monitor off: a quiet line, the read goes out at once
    ASSERT_TRUE(WaitFor([&] { return exchange().PollsInFlight() == 0; }, kPatienceMs));
    // So slow for the first read that it is resent; the second answer comes after the read ended.
    drive_->send("delay 4000");
    points().Command_Click(3);
    ASSERT_TRUE(WaitFor([&] { return drive_->count("0ta") == 1; }, kPatienceMs));
    drive_->send("delay 600"); // heard after the first answer
    ASSERT_TRUE(finished(m().PtblXfer));
    // The drive hears the resend only once it has answered the first: its trace may come a moment
    // after the program took that answer.
    ASSERT_TRUE(WaitFor([&] { return drive_->count("0ta") == 2; }, kPatienceMs))
        << "resent before its answer came";
    type(points().TextPosition[5], "-12345");
    // The drive answers in order: the poll that followed the read is answered after the read's
    // second answer.
    ASSERT_TRUE(WaitFor(
        [&] {
            const QStringList heard = drive_->requests();
            return heard.mid(heard.lastIndexOf("0ta")).contains("0ma") && exchange().PollsInFlight() == 0;
        },
        kPatienceMs));
    EXPECT_EQ(points().TextPosition[5]->text(), "-12345");
    EXPECT_TRUE(m().points.PointDirty[5]) << "the edit is still to be written";
}

TEST_F(Torvex106SlowDriveEndToEndTest, TheSearchFindsTheSlowDriveOnItsOwnAxis) {
    ASSERT_NO_FATAL_FAILURE(startProgram(false, 2, kSlowDrive));
    ASSERT_NO_FATAL_FAILURE(searchUntilFound(kPatienceMs));
    const torvex106::CommSettings& dialog = *f().commSettings;
    EXPECT_EQ(dialog.TextAxisNum->text(), "2");
    EXPECT_EQ(dialog.ComboBaud->currentText(), "9600");
}
