// Torvex2 reads and writes the parameters of the simulated drive over a pseudo-terminal, with
// real timers and the real serial backend.
#include "gen2/link/CommSettingsFile.h"
#include "gen2/shell/MDItbl.h"
#include "gen2/shell/Program.h"
#include "gen2/shell/ServiceMode.h"
#include "gen2/tools/Prm_Writ.h"
#include "platform/QtSerialBackend.h"
#include "support/SimulatedDrive.h"
#include "support/TestDoubles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

using torvex2::TransferState;

class Torvex2ParamsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ports.isValid());
        // The program finds COM1 in this folder; the simulated drive links its terminal there.
        qputenv("TORVEX_COM_DIR", ports.path().toLocal8Bit());
        drive = std::make_unique<testing_support::SimulatedDrive>(2, ports.path(), 1, 0);
        ASSERT_TRUE(drive->waitUntilReady());

        platform::Services services = env.services();
        services.serialFactory = platform::QtSerialBackend::factory();
        program = std::make_unique<torvex2::Program>(services);
        program->Start();
        ASSERT_TRUE(testing_support::WaitFor([&] { return program->module().Drive.Identified; }, 15000))
            << "no identification";
    }

    void TearDown() override {
        program.reset();
        drive.reset();
        qunsetenv("TORVEX_COM_DIR");
        env.boxes.verifyAllAnswered();
    }

    torvex2::Prm_Writ& prm() { return *program->windows().prmWrit; }
    QString text(int n) { return prm().TxtPrm[n]->text(); }

    // Clicks a transfer button and waits until the transfer has ended.
    bool transfer(int button) {
        prm().CmdRW_Click(button);
        return testing_support::WaitFor([&] { return program->module().Transfer.ParamXfer == 0; }, 30000);
    }

    QTemporaryDir ports;
    std::unique_ptr<testing_support::SimulatedDrive> drive;
    testing_support::TestServices env;
    std::unique_ptr<torvex2::Program> program;
};

TEST_F(Torvex2ParamsEndToEndTest, ReadChangeWriteAndReadBack) {
    ASSERT_TRUE(transfer(0));
    EXPECT_EQ(program->module().Transfer.ReadOkFlags & 0x02, 0x02);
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
    torvex2::SetServiceMode(program->windows(), true); // service mode: the service block too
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

} // namespace
