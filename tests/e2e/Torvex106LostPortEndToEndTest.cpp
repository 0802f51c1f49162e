// Torvex106 against the simulated first-generation drive whose port goes away in the middle of a
// point-table write and comes back 3 s later under the same COM link, as a re-enumerated USB adapter
// does: without the user, the port opens again and the polls reach the drive; the write, repeated,
// leaves the drive holding every row.
#include "Torvex106OnSimulatedDrive.h"
#include "gen1/windows/PointTbl.h"

namespace {

using testing_support::WaitFor;

class Torvex106LostPortEndToEndTest : public Torvex106OnSimulatedDrive {
protected:
    torvex106::PointTbl& points() { return *f().pointTbl; }
    bool ready() { return points().Command[3]->isEnabled(); }
    bool finished() {
        return WaitFor([&] { return !m().PtblXfer.Busy && ready(); }, kPatienceMs);
    }
    static QString position(int row) { return QString::number(-7000 - row); }
};

} // namespace

TEST_F(Torvex106LostPortEndToEndTest, APortThatComesBackDuringAWriteIsUsedAgainWithoutTheUser) {
    // Slow enough that the write is still under way when the device goes.
    startProgram(false, 0, {"--delay", "60"});
    ASSERT_TRUE(WaitFor([&] { return m().link.RomVersion == 110 && ready(); }, kPatienceMs));
    points().Command_Click(3);
    ASSERT_TRUE(finished());
    constexpr int kRows = 40;
    for (int row = 0; row < kRows; ++row)
        type(points().TextPosition[row], position(row));

    env_.boxes.expect("Communication Failure\r\nCOM1", platform::MsgAnswer::Ok);
    points().Command_Click(2);
    ASSERT_TRUE(WaitFor([&] { return !m().points.PointDirty[3]; }, kPatienceMs)) << "the write is under way";
    drive_->send("unplug 3000");
    ASSERT_TRUE(WaitFor([&] { return env_.boxes.allAnswered(); }, kPatienceMs)) << "the loss is said";
    EXPECT_FALSE(m().PtblXfer.Busy) << "the write ended by its box";
    EXPECT_TRUE(m().points.PointDirty[kRows - 1]) << "its unwritten rows stay marked";

    const qsizetype pollsBefore = drive_->count("0ma");
    ASSERT_TRUE(WaitFor([&] { return drive_->count("0ma") > pollsBefore + 2 && ready(); }, kPatienceMs))
        << "the polls reach the drive again";
    EXPECT_EQ(env_.boxes.shown().size(), 1) << "said once";

    points().Command_Click(2);
    ASSERT_TRUE(finished());
    for (int row = 0; row < kRows; ++row)
        ASSERT_FALSE(m().points.PointDirty[std::size_t(row)]) << row;
    for (int row = 0; row < kRows; ++row)
        type(points().TextPosition[row], "0");
    points().Command_Click(3);
    ASSERT_TRUE(finished());
    for (int row = 0; row < kRows; ++row)
        EXPECT_EQ(points().TextPosition[row]->text(), position(row)) << "the drive holds row " << row;
}
