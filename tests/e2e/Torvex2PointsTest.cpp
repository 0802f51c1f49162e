// The point table of a simulated second-generation drive, read whole, written whole and read back
// by the real program over a pseudo-terminal at 115200 baud.
#include "gen2/link/PntRW.h"
#include "gen2/shell/Program.h"
#include "gen2/tools/Tbl_Writ.h"
#include "platform/QtSerialBackend.h"
#include "support/TestDoubles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace torvex2;

// Runs the event loop until the condition holds or the time is up; true when it holds.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

class Torvex2PointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ports.isValid());
        simulator.setProgram(QStringLiteral(TORVEX_BIN_DIR "/drivesim"));
        simulator.setArguments({"--gen", "2", "--com-dir", ports.path(), "--port", "1", "--axis", "1"});
        simulator.start();
        ASSERT_TRUE(simulator.waitForStarted(10000));
        ASSERT_TRUE(waitFor([&] { return simulator.canReadLine(); }, 10000))
            << "the simulated drive is not ready";
        ASSERT_TRUE(simulator.readLine().startsWith("ready"));

        previousComDir = qgetenv("TORVEX_COM_DIR");
        qputenv("TORVEX_COM_DIR", ports.path().toLocal8Bit());
        // Port 1, on-line, 115200 baud, axis 1, the "USB" connection.
        QFile settings(QDir(env.programFolder()).filePath("cp.dat"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(" 1 \r\n 0 \r\n 4 \r\n 1 \r\nFalse\r\n 20 \r\n");
        settings.close();

        platform::Services services = env.services();
        services.serialFactory = platform::QtSerialBackend::factory();
        program = std::make_unique<Program>(services);
        program->Start();
        ASSERT_TRUE(waitFor([&] { return program->module().Drive.Identified; }, 20000))
            << "no identification; last sent " << program->module().Mailbox.LastSent.toHex().toStdString()
            << "; " << simulator.readAllStandardError().toStdString();
    }

    void TearDown() override {
        program.reset();
        simulator.kill();
        simulator.waitForFinished(10000);
        qputenv("TORVEX_COM_DIR", previousComDir);
        env.boxes.verifyAllAnswered();
    }

    Tbl_Writ& editor() { return *program->windows().tblWrit; }
    Module& module() { return program->module(); }
    std::int32_t& word(int point, int k) {
        return module().Points.PointData[std::size_t(PointWordIndex(point, k))];
    }

    // Runs one transfer with its button and waits for its end.
    void transfer(int button) {
        editor().CmdRW[std::size_t(button)]->click();
        ASSERT_TRUE(editor().ProgressWindow().isVisible());
        ASSERT_TRUE(waitFor([&] { return module().Transfer.XferMode == 0; }, 60000)) << "transfer " << button;
        EXPECT_FALSE(editor().ProgressWindow().isVisible());
    }

    QTemporaryDir ports;
    QProcess simulator;
    QByteArray previousComDir;
    testing_support::TestServices env;
    std::unique_ptr<Program> program;
};

TEST_F(Torvex2PointsTest, ReadsWritesAndReadsBackTheWholeTable) {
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
    const std::vector<std::int32_t> written = module().Points.PointData;
    EXPECT_EQ(written[std::size_t(PointWordIndex(0, kWordMove))], 4242);

    std::fill(module().Points.PointData.begin(), module().Points.PointData.end(), 0);
    transfer(0);
    EXPECT_EQ(module().Points.PointData, written);
}

} // namespace
