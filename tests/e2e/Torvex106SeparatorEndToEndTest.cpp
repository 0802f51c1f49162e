// Torvex106 against a simulated first-generation drive that separates the fields of its replies by
// "," instead of ";": the three tables read as they do with any other separator.
#include "Torvex106OnSimulatedDrive.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"

namespace {

using testing_support::WaitFor;

class Torvex106SeparatorEndToEndTest : public Torvex106OnSimulatedDrive {
protected:
    // "Read Servo" of a table window, waited for until its transfer ended.
    bool readServo(torvex106::TableCommandWindow& window, const torvex106::TableTransferState& transfer) {
        window.Command_Click(3);
        return WaitFor([&] { return !transfer.Busy && window.Command[3]->isEnabled(); }, kPatienceMs);
    }
};

} // namespace

TEST_F(Torvex106SeparatorEndToEndTest, EveryTableReadsWithACommaBetweenTheFields) {
    startProgram(false, 0, {"--separator", ","});
    const torvex106::Forms& forms = f();
    ASSERT_TRUE(WaitFor([&] { return m().link.RomVersion == 110 && forms.prmTbl->Command[3]->isEnabled(); },
                        kPatienceMs));

    ASSERT_TRUE(readServo(*forms.prmTbl, m().PrmXfer));
    EXPECT_TRUE(m().PrmXfer.Loaded);
    EXPECT_EQ(forms.prmTbl->TxtPrm[33]->text(), "10000");
    EXPECT_EQ(m().params.ParamValue[119], 110);

    ASSERT_TRUE(readServo(*forms.pointTbl, m().PtblXfer));
    EXPECT_TRUE(m().PtblXfer.Loaded);
    EXPECT_EQ(forms.pointTbl->TextPosition[1]->text(), "-2000");
    EXPECT_EQ(forms.pointTbl->TextWaitTime[63]->text(), "630");

    ASSERT_TRUE(readServo(*forms.comTbl, m().ComXfer));
    EXPECT_TRUE(m().ComXfer.Loaded);
    EXPECT_EQ(forms.comTbl->TextCom[19]->text(), "500");
    EXPECT_EQ(forms.comTbl->TextCom[27]->text(), "7000");

    EXPECT_EQ(drive_->count("0pa") + drive_->count("0ta") + drive_->count("0ca"), 3) << "each asked once";
    EXPECT_TRUE(env_.boxes.shown().isEmpty());
}
