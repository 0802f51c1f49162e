// Torvex2 against the simulated drive on a pseudo-terminal, with the real serial backend and
// real timers.
#include "gen2/link/TitleBar.h"
#include "gen2/shell/Program.h"
#include "platform/QtSerialBackend.h"
#include "support/HeadlessProgram.h"
#include "support/SimulatedDrive.h"
#include "support/TestDoubles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Port 1, on-line, 115200 bit/s, axis 1, "USB", RTS time 20.
const QByteArray kCpDat = " 1 \r\n 0 \r\n 4 \r\n 1 \r\nFalse\r\n 20 \r\n";
// The same on the "RS232C" connection, which goes up to 38400 bit/s.
const QByteArray kRs232cCpDat = " 1 \r\n 0 \r\n 2 \r\n 1 \r\nTrue\r\n 20 \r\n";

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Points the COMn names at a folder of links for the duration of a test.
class ComDir {
public:
    ComDir() { qputenv("TORVEX_COM_DIR", dir.path().toLocal8Bit()); }
    ~ComDir() { qunsetenv("TORVEX_COM_DIR"); }
    QTemporaryDir dir;
};

} // namespace

class Torvex2LinkTest : public ::testing::TestWithParam<bool> {};

TEST_P(Torvex2LinkTest, IdentifiesThePollsAndRecoversWhenTheDriveFallsSilent) {
    ComDir com;
    testing_support::SimulatedDrive drive(2, com.dir.path(), 1, 1);
    ASSERT_TRUE(drive.waitUntilReady());

    testing_support::TestServices env;
    WriteFile(QDir(env.programFolder()).filePath("cp.dat"), GetParam() ? kRs232cCpDat : kCpDat);
    platform::Services services = env.services();
    services.serialFactory = platform::QtSerialBackend::factory();
    torvex2::Program program(services);
    program.Start();
    torvex2::TitleBar& titleBar = *program.windows().titleBar;

    ASSERT_TRUE(testing_support::WaitFor([&] { return !drive.requests().isEmpty(); }));
    EXPECT_EQ(drive.requests().front(), "01;CND");
    ASSERT_TRUE(testing_support::WaitFor([&] { return titleBar.LblROMV->text() == "2.24"; }));
    EXPECT_EQ(titleBar.LblMSEL->text(), "RQ5830K208B07");
    ASSERT_TRUE(testing_support::WaitFor([&] { return drive.count("01;S") >= 5; }))
        << "status polls keep flowing";

    drive.send("silent on");
    ASSERT_TRUE(testing_support::WaitFor([&] { return titleBar.LblROMV->text() == "-.--"; }))
        << "silence is noticed";
    const qsizetype identificationsBefore = drive.count("01;CND");
    drive.send("silent off");
    ASSERT_TRUE(testing_support::WaitFor([&] { return titleBar.LblROMV->text() == "2.24"; }))
        << "the drive is identified again";
    EXPECT_GT(drive.count("01;CND"), identificationsBefore);
    const qsizetype polls = drive.count("01;S");
    EXPECT_TRUE(testing_support::WaitFor([&] { return drive.count("01;S") > polls + 3; }));
    env.boxes.verifyAllAnswered();
}

INSTANTIATE_TEST_SUITE_P(BothConnections, Torvex2LinkTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rs232c" : "Usb"; });

TEST(Torvex2ExecutableTest, RunsHeadlessAndEndsCleanlyOnTerminate) {
    ComDir com;
    QTemporaryDir programDir;
    WriteFile(QDir(programDir.path()).filePath("cp.dat"), kCpDat);
    testing_support::SimulatedDrive drive(2, com.dir.path(), 1, 1);
    ASSERT_TRUE(drive.waitUntilReady());

    testing_support::HeadlessProgram torvex2("Torvex2", com.dir.path(), programDir.path());
    ASSERT_TRUE(torvex2.process.waitForStarted(10000));

    ASSERT_TRUE(testing_support::WaitFor([&] { return drive.count("01;S") >= 3; }))
        << "identified and polling";
    EXPECT_EQ(drive.requests().front(), "01;CND");
    EXPECT_TRUE(torvex2.terminatesCleanly(15000));
}
