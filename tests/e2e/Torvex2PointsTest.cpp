// The point table of the simulated second-generation drive, read whole, written whole, flashed
// and read back by the real program over a pseudo-terminal at 115200 baud.
#include "Torvex2OnSimulatedDrive.h"
#include "gen2/link/Link.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"

namespace {

using namespace torvex2;

// A whole-table transfer takes some seconds at this speed; the limit only stops a hung test.
constexpr int kTransferLimitMs = 60000;

// Port 1, axis 1, 115200 bit/s on the "USB" connection.
class Torvex2PointsTest : public Torvex2OnSimulatedDrive {
protected:
    void SetUp() override { start({.axis = 1}); }

    Tbl_Writ& editor() { return *program().windows().tblWrit; }
    Module& module() { return program().module(); }
    std::int32_t& word(int point, int k) {
        return module().Points.PointData[std::size_t(PointWordIndex(point, k))];
    }

    // Runs one transfer with its button until its end.
    void transfer(int button) {
        editor().CmdRW[std::size_t(button)]->click();
        ASSERT_TRUE(editor().ProgressWindow().isVisible());
        ASSERT_TRUE(
            testing_support::WaitFor([&] { return module().Transfer.XferMode == 0; }, kTransferLimitMs))
            << "transfer " << button << " stopped at point " << module().Transfer.XferBlock;
        EXPECT_FALSE(editor().ProgressWindow().isVisible());
    }
};

TEST_F(Torvex2PointsTest, ReadsWritesFlashesAndReadsBackTheWholeTable) {
    transfer(0);
    EXPECT_TRUE(editor().CmdRwEnable());
    EXPECT_TRUE(editor().CmdRW[1]->isEnabled());
    // The simulated drive's table: moves of (p + 1) x 1000, alternately negative, speed 500 + p.
    EXPECT_EQ(word(0, kWordMove), 1000);
    EXPECT_EQ(word(255, kWordMove), -256000);
    EXPECT_EQ(word(255, kWordSpeed), 755);
    EXPECT_EQ(word(254, kWordBranch1), -1);
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 1)->text(), "-2000");

    // New values: page 0 edited in the grid, the other pages in the buffer.
    editor().Txt(PointColumn::Locate, 0)->setText(" 4242");
    for (int point = kPointsPerPage; point < kPointCount; ++point) {
        word(point, kWordMove) = -point * 7;
        word(point, kWordTorque) = point % 301;
        word(point, kWordLoopClear) = point == 200 ? 17 : -1;
    }
    transfer(1);
    EXPECT_EQ(drive().count("01;TBLW2;C8;FFFFFA88;2BC;64;A;C9;0;FFFFFFFF;FFFFFFFF;FFFFFFFF;0;0;C8;11;"), 1);
    const std::vector<std::int32_t> written = module().Points.PointData;
    EXPECT_EQ(written[std::size_t(PointWordIndex(0, kWordMove))], 4242);

    editor().CmdFlash->click();
    ASSERT_TRUE(testing_support::WaitFor([&] { return drive().count("01;FLASH") == 1; }));

    std::fill(module().Points.PointData.begin(), module().Points.PointData.end(), 0);
    transfer(0);
    EXPECT_EQ(module().Points.PointData, written);
}

// One reply of a whole read arrives damaged: it is asked again and the read ends equal to the drive.
TEST_F(Torvex2PointsTest, AReadWithOneDamagedReplyEndsEqualToTheDrive) {
    drive().send("damage TBLR2;40 joined"); // point 64, long after the command is in
    transfer(0);
    EXPECT_EQ(module().Points.PointData, testing_support::SimulatedDrivePointTable());
    EXPECT_EQ(drive().count("01;TBLR2;40"), 2);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

// One reply carries a value outside its range (a digit damaged on the line): it is asked again
// and the read ends equal to the drive.
TEST_F(Torvex2PointsTest, AReadWithOneValueOutsideItsRangeEndsEqualToTheDrive) {
    drive().send("outside TBLR2;40"); // point 64's move amount
    transfer(0);
    EXPECT_EQ(module().Points.PointData, testing_support::SimulatedDrivePointTable());
    EXPECT_EQ(drive().count("01;TBLR2;40"), 2);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

// Alarm Reset clicked while the point after one asked again waits, as the first answer to that
// one (which came with a damaged name) may still come late: the reset goes out once, between two
// points, and the read ends equal to the drive.
TEST_F(Torvex2PointsTest, AnAlarmResetDuringAReadGoesOutOnceAndTheReadEndsEqualToTheDrive) {
    drive().send("damage TBLR2;40 name");
    editor().CmdRW[0]->click();
    const ExchangeRecord& exchange = program().windows().link->Exchange();
    ASSERT_TRUE(testing_support::WaitFor(
        [&] { return drive().count("01;TBLR2;40") == 2 && exchange.LateAnswers() > 0; }, kTransferLimitMs));
    program().windows().alarm->CmdARST->click();
    ASSERT_TRUE(testing_support::WaitFor([&] { return module().Transfer.XferMode == 0; }, kTransferLimitMs))
        << "the read stopped at point " << module().Transfer.XferBlock;
    EXPECT_EQ(module().Points.PointData, testing_support::SimulatedDrivePointTable());
    EXPECT_FALSE(editor().ProgressWindow().isVisible());
    const QStringList requests = drive().requests();
    EXPECT_EQ(requests.count("01;ARST"), 1);
    EXPECT_LT(requests.indexOf("01;ARST"), requests.indexOf("01;TBLR2;FF")) << "between two points";
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

// One reply comes 3.6 s late, after the time-out box was answered Retry: both answers to that
// point come, and neither is taken for the next point.
TEST_F(Torvex2PointsTest, AReadWithOneReplyLateAnsweredRetryEndsEqualToTheDrive) {
    drive().send("late TBLR2;40 3600");
    env.boxes.expect(QStringLiteral("通信に失敗しました"), platform::MsgAnswer::Retry);
    transfer(0);
    EXPECT_EQ(module().Points.PointData, testing_support::SimulatedDrivePointTable());
    EXPECT_EQ(drive().count("01;TBLR2;40"), 2);
    EXPECT_EQ(drive().count("01;TBLR2;41"), 1);
}

} // namespace
