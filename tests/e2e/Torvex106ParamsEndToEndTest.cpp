// Torvex106 reads, changes, writes and reads back the parameters of the simulated drive over a
// pseudo-terminal, and compares a parameter file with them: the real program object on the real
// serial backend with real timers.
#include "Torvex106OnSimulatedDrive.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/protocol/ParameterFile.h"
#include "gen1/windows/FieldColors.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/SprmTbl.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using testing_support::WaitFor;

// The program on COM1 with the simulated drive of axis 0 there, the real-time monitor on as a
// first start has it, so the table's commands take the place of a poll.
class Torvex106ParamsEndToEndTest : public Torvex106OnSimulatedDrive {
protected:
    static constexpr int kPatienceMs = 30000;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram(false));
        ASSERT_TRUE(
            WaitFor([&] { return m().link.RomVersion == 110 && prm().Command[3]->isEnabled(); }, kPatienceMs))
            << "the drive answered";
    }
    torvex106::PrmTbl& prm() { return *program_->forms().prmTbl; }
    QString field(int n) { return prm().TxtPrm[n]->text(); }

    // Clicks a button of the parameter table and waits until its transfer has ended.
    bool transfer(int button) {
        prm().Command_Click(button);
        return WaitFor([&] { return !m().PrmXfer.Busy && program_->forms().inComDialog->isHidden(); },
                       kPatienceMs);
    }
    void type(int n, const QString& text) {
        prm().TxtPrm[n]->setText(text);
        prm().TxtPrm_LostFocus(n);
    }
};

} // namespace

TEST_F(Torvex106ParamsEndToEndTest, ReadChangeWriteAndReadBack) {
    ASSERT_TRUE(transfer(3));
    EXPECT_TRUE(m().PrmXfer.Loaded);
    EXPECT_EQ(field(8), "1000");
    EXPECT_EQ(field(49), "24");
    EXPECT_EQ(program_->forms().sprmTbl->TxtPrm[59]->text(), "110") << "the driver version";

    type(8, "1500");
    type(23, "-4000");
    type(10, "9"); // brings its tuning preset, which the driver does not get
    ASSERT_TRUE(transfer(2));
    EXPECT_EQ(drive_->count("0PW8;5DC"), 1);
    EXPECT_EQ(drive_->count("0PW17;FFFFF060"), 1);
    EXPECT_EQ(drive_->count("0PWA;9"), 1);
    for (int n = 0; n < 120; ++n)
        EXPECT_FALSE(m().params.ParamDirty[n]) << n;

    type(8, "1");
    ASSERT_TRUE(transfer(3));
    EXPECT_EQ(field(8), "1500");
    EXPECT_EQ(field(23), "-4000");
    EXPECT_EQ(field(10), "9");
    EXPECT_EQ(field(13), "5") << "the driver kept its own gains";
}

TEST_F(Torvex106ParamsEndToEndTest, AFileIsComparedWithTheDrive) {
    std::array<std::int32_t, 120> values{};
    values[2] = values[3] = values[4] = values[5] = 1;
    values[8] = 2000; // the driver holds 1000
    values[9] = 1000;
    values[49] = 24;
    values[53] = 500;
    QTemporaryDir folder;
    const QString path = folder.filePath("p.prm");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(torvex106::ParameterFileBytes(values));
    file.close();
    env_.dialogs.answer(path);
    ASSERT_TRUE(transfer(1));
    EXPECT_TRUE(m().params.ParamDirty[8]);
    EXPECT_EQ(field(8), "2000");
    EXPECT_FALSE(m().params.ParamDirty[9]) << "the same as the driver's";
    EXPECT_TRUE(m().params.ParamDirty[11]) << "the driver holds 50, the file 0";
    EXPECT_EQ(torvex106::FieldColor(prm().TxtPrm[8]), platform::WinColor(torvex106::kFromFileFieldColor));
}
