// Torvex2 reads and writes the parameters of the simulated drive over a pseudo-terminal, with
// real timers and the real serial backend.
#include "Torvex2OnSimulatedDrive.h"
#include "gen2/program/ServiceMode.h"
#include "gen2/windows/Prm_Writ.h"

namespace {

using torvex2::TransferState;

// Without a cp.dat: the program's defaults (COM1, on-line, axis 0) reach the drive.
class Torvex2ParamsEndToEndTest : public Torvex2OnSimulatedDrive {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDrive({}));
        rig().startProgram(env.services());
        ASSERT_TRUE(rig().waitUntilIdentified(kPatienceMs)) << "no identification";
    }

    torvex2::Prm_Writ& prm() { return *program().windows().prmWrit; }
    QString text(int n) { return prm().TxtPrm[n]->text(); }
    QStringList texts() {
        QStringList all;
        for (int n = 0; n < torvex2::kParamCount; ++n)
            all << text(n);
        return all;
    }

    // Clicks a transfer button and waits until the transfer has ended.
    bool transfer(int button) {
        prm().CmdRW_Click(button);
        return testing_support::WaitFor([&] { return program().module().Transfer.ParamXfer == 0; }, 30000);
    }
};

TEST_F(Torvex2ParamsEndToEndTest, ReadChangeWriteAndReadBack) {
    ASSERT_TRUE(transfer(0));
    EXPECT_EQ(program().module().Transfer.ReadOkFlags & 0x02, 0x02);
    EXPECT_EQ(text(0), " 0");
    EXPECT_EQ(text(11), " 50");
    EXPECT_EQ(text(45), "1400");
    EXPECT_EQ(text(60), "3B3A3938");
    EXPECT_EQ(text(63), "3E031D");
    EXPECT_EQ(text(80), " 3");
    EXPECT_TRUE(prm().CmdRW[1]->isEnabled());

    prm().TxtPrm[21]->setText(" 1234");
    prm().TxtPrm[6]->setText("-500");
    prm().TxtPrm[45]->setText("1555");
    torvex2::SetServiceMode(program().windows(), true); // service mode: the service block too
    prm().TxtPrm[95]->setText(" 77");
    ASSERT_TRUE(transfer(1));

    prm().SetFieldTexts(torvex2::InitialPrmTexts());
    ASSERT_TRUE(transfer(0));
    EXPECT_EQ(text(21), " 1234");
    EXPECT_EQ(text(6), "-500");
    EXPECT_EQ(text(45), "1555");
    EXPECT_EQ(text(95), " 77");
    EXPECT_EQ(text(11), " 50");
}

// The reply to the second block arrives under a damaged name: the block is asked again, the read
// ends and the editor can be used.
TEST_F(Torvex2ParamsEndToEndTest, AReadWithADamagedBlockNameEndsAndLeavesTheEditorUsable) {
    drive().send("damage R;01 name"); // in long before the second block is asked
    ASSERT_TRUE(transfer(0));
    EXPECT_EQ(drive().count("00;R;01"), 2);
    EXPECT_EQ(program().module().Transfer.ReadOkFlags & 0x02, 0x02);
    EXPECT_EQ(text(45), "1400");
    EXPECT_EQ(text(60), "3B3A3938");
    EXPECT_TRUE(prm().CmdRW[0]->isEnabled());
    EXPECT_TRUE(prm().CmdRW[1]->isEnabled());
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

// The first block carries parameter 0 outside its range (a digit damaged on the line above the
// low 16 bits, which the block sum does not see): it is asked again and the read ends equal to the
// drive, as a clean read shows it.
TEST_F(Torvex2ParamsEndToEndTest, AReadWithOneValueOutsideItsRangeEndsEqualToTheDrive) {
    drive().send("outside R;00");
    ASSERT_TRUE(transfer(0));
    EXPECT_EQ(drive().count("00;R;00"), 2);
    EXPECT_EQ(text(0), " 0");
    const QStringList afterFault = texts();
    prm().SetFieldTexts(torvex2::InitialPrmTexts());
    ASSERT_TRUE(transfer(0));
    EXPECT_EQ(drive().count("00;R;00"), 3);
    EXPECT_EQ(texts(), afterFault);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

} // namespace
