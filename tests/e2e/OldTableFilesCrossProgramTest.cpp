// The point and command table files that Torvex106 writes are the ones Torvex2 imports: a table
// read from a first-generation driver, saved by Torvex106's windows and imported by Torvex2's
// point-table editor gives the points expected.
#include "gen1/PointTablesFixture.h"
#include "gen2/PointTestTexts.h"
#include "gen2/protocol/OldParameterImport.h"
#include "gen2/windows/Tbl_Writ.h"

namespace {

using platform::MsgAnswer;

class OldTableFilesCrossProgramTest : public PointTablesFixture {
protected:
    void SetUp() override { startLinked(); }
};

} // namespace

TEST_F(OldTableFilesCrossProgramTest, Torvex2ImportsWhatTorvex106Saves) {
    // Torvex106 reads both tables from the driver and saves them.
    points().Command_Click(3);
    reply(AllPointsReplyText());
    com().Command_Click(3);
    reply(AllComTableReplyText());
    ASSERT_TRUE(points().Command[0]->isEnabled() && com().Command[0]->isEnabled());
    env.dialogs.answer(path("table.tbl"));
    points().Command_Click(0);
    env.dialogs.answer(path("table.sct"));
    com().Command_Click(0);

    // Torvex2's point-table editor imports them.
    testing_support::TestServices torvex2Doubles;
    platform::Services torvex2Services = torvex2Doubles.services();
    torvex2::Module torvex2Module;
    torvex2::PointBuffer& buffer = torvex2Module.Points;
    std::fill(buffer.PointData.begin(), buffer.PointData.end(), 42);
    torvex2::Windows torvex2Windows;
    torvex2::Tbl_Writ editor{torvex2Module, torvex2Services, Torvex2Texts(), torvex2Windows};
    torvex2Doubles.dialogs.answer(path("table.tbl"));
    torvex2Doubles.dialogs.answer(path("table.sct"));
    torvex2Doubles.boxes.expect("旧バージョンのポイントテーブルファイルが選択されました", MsgAnswer::Ok);
    editor.CmdFile[0]->click();
    torvex2Doubles.boxes.verifyAllAnswered();

    // Point p of the driver: mode p, position 1000 x (p - 32), velocity entry p mod 10,
    // acceleration entry (p + 1) mod 10, wait 100 x p; velocities 100 x (i + 1) rpm, acceleration
    // times 10 x (i + 1) ms, torque entries 1000 x i (0.01 %).
    using namespace torvex2;
    const auto word = [&](int p, int k) { return buffer.PointData[std::size_t(PointWordIndex(p, k))]; };
    for (int p = 0; p < 64; ++p) {
        const int posTor = p & 7;
        const int absInc = (p >> 3) & 1;
        const int nextStart = (p >> 4) & 3;
        const int next = nextStart == 0   ? 256
                         : nextStart == 1 ? (p == 63 ? 0 : p + 1)
                         : nextStart == 2 ? (p == 63 ? 1000 : 1001 + p)
                                          : 0;
        ASSERT_EQ(word(p, kWordMove), 1000 * (p - 32)) << p;
        ASSERT_EQ(word(p, kWordSpeed), 100 * (p % 10 + 1)) << p;
        ASSERT_EQ(word(p, kWordAccel), 10 * ((p + 1) % 10 + 1)) << p;
        ASSERT_EQ(word(p, kWordWait), 100 * p) << p;
        ASSERT_EQ(word(p, kWordNext), next) << p;
        ASSERT_EQ(word(p, kWordFlags), absInc) << p;
        ASSERT_EQ(word(p, kWordTorque), 10 * posTor) << p;
    }
    EXPECT_EQ(word(64, kWordMove), 42) << "points beyond the first generation's 64 stay";

    // The parameter import takes torques 1 to 5 from the same command table file.
    const CommandFileTorques torques = ReadCommandFileTorques(TextFileLines(contents(path("table.sct"))));
    EXPECT_EQ(torques.status, CommandFileStatus::Ok);
    EXPECT_EQ(torques.torques, (TorqueSelection{1000, 2000, 3000, 4000, 5000}));
}
