// Torvex106's point and command tables against the simulated first-generation drive: read, edit,
// write and read back, with the real-time monitor polling in between, and commands clicked while a
// read waits for its turn.
#include "Torvex106OnSimulatedDrive.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/PointTbl.h"

namespace {

using testing_support::WaitFor;

// Each test clicks a table's button, waits in finished() until the transfer is no longer busy,
// then checks the fields, the dirty marks and the requests the drive has logged. Button 3 reads
// the table from the drive and button 2 writes the edits to it.
class Torvex106TablesEndToEndTest : public Torvex106OnSimulatedDrive {
protected:
    void SetUp() override {
        startProgram(false);
        ASSERT_TRUE(WaitFor([&] { return m().link.RomVersion == 110 && ready(); }, kPatienceMs));
    }

    torvex106::PointTbl& points() { return *program_->forms().pointTbl; }
    torvex106::ComTbl& com() { return *program_->forms().comTbl; }
    bool ready() { return points().Command[3]->isEnabled(); }
    // Waits for a transfer to end.
    bool finished(const torvex106::TableTransferState& transfer) {
        // The state comes in by reference, so each pass of the wait sees its current value.
        // ready() looks at the point table's read button for the command table's transfers too.
        return WaitFor([&] { return !transfer.Busy && ready(); }, kPatienceMs);
    }
};

} // namespace

TEST_F(Torvex106TablesEndToEndTest, PointTableReadEditWriteAndReadBack) {
    points().Command_Click(3);
    ASSERT_TRUE(finished(m().PtblXfer));
    ASSERT_TRUE(m().PtblXfer.Loaded);
    EXPECT_EQ(points().TextPosition[1]->text(), "-2000") << "the drive's demonstration table";
    EXPECT_EQ(points().TextAbsInc[1]->text(), "1");
    EXPECT_EQ(points().TextWaitTime[63]->text(), "630");

    type(points().TextPosition[5], "-12345");
    type(points().TextNextStart[5], "2");
    type(points().TextWaitTime[40], "65535");
    points().Command_Click(2);
    ASSERT_TRUE(finished(m().PtblXfer));
    EXPECT_FALSE(m().points.PointDirty[5]);
    EXPECT_FALSE(m().points.PointDirty[40]);
    // -12345 travels as 32-bit two's complement in hexadecimal: 0x100000000 - 0x3039 = 0xFFFFCFC7.
    EXPECT_EQ(drive_->count("0TW5;28;FFFFCFC7;5;8;32"), 1);

    // Another value goes into the field first, so that the -12345 found below must come from the
    // read and not from the earlier edit.
    type(points().TextPosition[5], "0");
    points().Command_Click(3);
    ASSERT_TRUE(finished(m().PtblXfer));
    EXPECT_EQ(points().TextPosition[5]->text(), "-12345") << "read back from the drive";
    EXPECT_EQ(points().TextNextStart[5]->text(), "2");
    EXPECT_EQ(points().TextWaitTime[40]->text(), "65535");
    EXPECT_FALSE(m().points.PointDirty[5]);
}

TEST_F(Torvex106TablesEndToEndTest, CommandTableReadEditWriteAndReadBack) {
    com().Command_Click(3);
    ASSERT_TRUE(finished(m().ComXfer));
    ASSERT_TRUE(m().ComXfer.Loaded);
    EXPECT_EQ(com().TextCom[0]->text(), "300");
    EXPECT_EQ(com().TextCom[19]->text(), "500");
    EXPECT_EQ(com().TextCom[27]->text(), "7000");

    type(com().TextCom[3], "4321");
    type(com().TextCom[12], "999999");
    type(com().TextCom[21], "15000");
    com().Command_Click(2);
    ASSERT_TRUE(finished(m().ComXfer));
    // 999999 is F423F in hexadecimal. The request names item 2 for cell 12: the index in TextCom
    // is not the number the drive gets.
    EXPECT_EQ(drive_->count("0CW2;F423F"), 1);

    type(com().TextCom[3], "1");
    com().Command_Click(3);
    ASSERT_TRUE(finished(m().ComXfer));
    EXPECT_EQ(com().TextCom[3]->text(), "4321") << "read back from the drive";
    EXPECT_EQ(com().TextCom[12]->text(), "999999");
    EXPECT_EQ(com().TextCom[21]->text(), "15000");
    EXPECT_FALSE(m().com.ComDirty[3]);
}

TEST_F(Torvex106TablesEndToEndTest, CommandsClickedRightAfterReadServoGoOnceAndTheTableIsReadWhole) {
    // With the real-time monitor polling, the read waits for a poll's answer; the user clicks
    // Alarm Reset and the console's torque-peak reset before it goes.
    points().Command[3]->click();
    program_->forms().alarmMon->CommandALM_Click(0);
    program_->forms().comConsole->CmdButton[31]->click();
    ASSERT_TRUE(finished(m().PtblXfer));
    // The end of the read does not prove that these requests have reached the drive, so they are
    // awaited before the exact counts below.
    ASSERT_TRUE(WaitFor([&] { return drive_->count("0AD") >= 1 && drive_->count("0QP") >= 1; }, kPatienceMs));
    EXPECT_TRUE(m().PtblXfer.Loaded);
    EXPECT_EQ(points().TextPosition[1]->text(), "-2000") << "the drive's table, read whole";
    EXPECT_EQ(points().TextWaitTime[63]->text(), "630");
    // Exact counts catch a loss as well as a repeat: the clicks neither restarted the read nor
    // went out twice.
    EXPECT_EQ(drive_->count("0ta"), 1);
    EXPECT_EQ(drive_->count("0AR"), 1);
    EXPECT_EQ(drive_->count("0QP"), 1);
}
