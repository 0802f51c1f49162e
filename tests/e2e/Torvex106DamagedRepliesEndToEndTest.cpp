// Torvex106 against the simulated first-generation drive while the line loses or damages a byte of
// one reply, or pushes one of its values outside the program's limits: a whole-table read asks
// again and ends equal to the drive, without a box; an alarm history naming an alarm the program
// has no text for is shown by its number.
#include "Torvex106OnSimulatedDrive.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"

namespace {

using testing_support::WaitFor;

class Torvex106DamagedRepliesEndToEndTest : public Torvex106OnSimulatedDrive {
protected:
    void SetUp() override {
        startProgram(false);
        ASSERT_TRUE(WaitFor([&] { return m().link.RomVersion == 110 && ready(); }, kPatienceMs));
    }
    bool ready() { return f().pointTbl->Command[3]->isEnabled(); }
    // "Read Servo" of a table window; true once its read has ended.
    bool read(torvex106::TableCommandWindow& window, const torvex106::TableTransferState& transfer) {
        window.Command_Click(3);
        return WaitFor([&] { return !transfer.Busy && ready(); }, kPatienceMs);
    }
};

} // namespace

TEST_F(Torvex106DamagedRepliesEndToEndTest, AWholeTableReplyThatLostOrDamagedAByteIsAskedForAgain) {
    drive_->send("lose pa");
    ASSERT_TRUE(read(*f().prmTbl, m().PrmXfer));
    EXPECT_TRUE(m().PrmXfer.Loaded);
    EXPECT_EQ(f().prmTbl->TxtPrm[8]->text(), "1000") << "the drive's value";
    EXPECT_EQ(drive_->count("0pa"), 2) << "asked again";

    drive_->send("damage ta");
    ASSERT_TRUE(read(*f().pointTbl, m().PtblXfer));
    EXPECT_TRUE(m().PtblXfer.Loaded);
    EXPECT_EQ(f().pointTbl->TextPosition[1]->text(), "-2000");
    EXPECT_EQ(f().pointTbl->TextWaitTime[63]->text(), "630");
    EXPECT_EQ(drive_->count("0ta"), 2);

    drive_->send("lose ca");
    ASSERT_TRUE(read(*f().comTbl, m().ComXfer));
    EXPECT_TRUE(m().ComXfer.Loaded);
    EXPECT_EQ(f().comTbl->TextCom[27]->text(), "7000");
    EXPECT_EQ(drive_->count("0ca"), 2);
    EXPECT_TRUE(env_.boxes.shown().isEmpty()) << "no box for a fault the resend mends";
}

// The line pushes one value of each whole-table reply outside the program's limits for it (a
// digit damaged): the read asks again and ends equal to the drive, as a clean read shows it.
TEST_F(Torvex106DamagedRepliesEndToEndTest, AWholeTableReplyWithAValueOutsideItsLimitsIsAskedForAgain) {
    const auto positions = [&] {
        std::vector<std::int32_t> all;
        for (const torvex106::PointRow& row : m().points.PointRows)
            all.push_back(row.Position);
        return all;
    };
    drive_->send("outside pa"); // parameter 0
    ASSERT_TRUE(read(*f().prmTbl, m().PrmXfer));
    EXPECT_EQ(drive_->count("0pa"), 2) << "asked again";
    const auto parameters = m().params.ParamValue;
    drive_->send("outside ta"); // point 0's position
    ASSERT_TRUE(read(*f().pointTbl, m().PtblXfer));
    EXPECT_EQ(drive_->count("0ta"), 2);
    const auto points = positions();
    drive_->send("outside ca"); // velocity 0
    ASSERT_TRUE(read(*f().comTbl, m().ComXfer));
    EXPECT_EQ(drive_->count("0ca"), 2);
    const auto velocities = m().com.ComVelocity;

    m().params.ParamValue.fill(-1);
    m().points.PointRows.fill({});
    std::fill_n(m().com.ComVelocity.begin(), torvex106::kComVelocityCount,
                std::int16_t(-1)); // what "ca" reads
    ASSERT_TRUE(read(*f().prmTbl, m().PrmXfer));
    ASSERT_TRUE(read(*f().pointTbl, m().PtblXfer));
    ASSERT_TRUE(read(*f().comTbl, m().ComXfer));
    EXPECT_EQ(m().params.ParamValue, parameters);
    EXPECT_EQ(positions(), points);
    EXPECT_EQ(m().com.ComVelocity, velocities);
    EXPECT_EQ(drive_->count("0pa") + drive_->count("0ta") + drive_->count("0ca"), 9)
        << "a clean read asks once";
    EXPECT_TRUE(env_.boxes.shown().isEmpty());
}

TEST_F(Torvex106DamagedRepliesEndToEndTest, AnAlarmWithoutANameInTheHistoryIsShownByItsNumber) {
    drive_->send("history 9 2");
    drive_->send("alarm 3");
    torvex106::AlarmMon& alarms = *f().alarmMon;
    ASSERT_TRUE(WaitFor([&] { return alarms.LabelAlmHistory[1]->text() == "09："; }, kPatienceMs));
    EXPECT_EQ(alarms.LabelAlmHistory[0]->text(), "03：System Error");
    EXPECT_EQ(alarms.LabelAlmHistory[2]->text(), "02：Encoder Error");
    EXPECT_TRUE(env_.boxes.shown().isEmpty()) << "no failure";
    drive_->send("alarm 0");
}
