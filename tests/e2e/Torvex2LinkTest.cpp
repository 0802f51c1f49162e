// Torvex2 against the simulated drive on a pseudo-terminal, with the real serial backend and
// real timers.
#include "Torvex2OnSimulatedDrive.h"
#include "gen2/link/TitleBar.h"
#include "support/HeadlessProgram.h"

#include <QTemporaryDir>

namespace {

using testing_support::Torvex2Connection;

// Port 1, axis 1: 115200 bit/s on the "USB" connection, 38400 on the "RS232C" one (the most it
// goes up to).
const Torvex2Connection kUsb{.axis = 1};
const Torvex2Connection kRs232c{.axis = 1, .baudIndex = 2, .rs232c = true};

} // namespace

// Adds the connection as a parameter to the shared fixture. The test takes the steps of start()
// one by one, so that it can follow the identification itself.
class Torvex2LinkTest : public Torvex2OnSimulatedDrive,
                        public ::testing::WithParamInterface<Torvex2Connection> {};

TEST_P(Torvex2LinkTest, IdentifiesThePollsAndRecoversWhenTheDriveFallsSilent) {
    ASSERT_NO_FATAL_FAILURE(startDrive(GetParam()));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    testing_support::SimulatedDrive& drive = this->drive();
    torvex2::TitleBar& titleBar = *program().windows().titleBar;

    // front() needs a non-empty list, so the first request is awaited before it is read.
    ASSERT_TRUE(testing_support::WaitFor([&] { return !drive.requests().isEmpty(); }));
    EXPECT_EQ(drive.requests().front(), "01;CND");
    ASSERT_TRUE(testing_support::WaitFor([&] { return titleBar.LblROMV->text() == "2.24"; }));
    EXPECT_EQ(titleBar.LblMSEL->text(), "RQ5830K208B07");
    ASSERT_TRUE(testing_support::WaitFor([&] { return drive.count("01;S") >= 5; }))
        << "status polls keep flowing";

    drive.send("silent on");
    ASSERT_TRUE(testing_support::WaitFor([&] { return titleBar.LblROMV->text() == "-.--"; }))
        << "silence is noticed";
    // Taken once the loss has shown in the title bar, so the strict comparison below demands a
    // further identification request and not just a restored text.
    const qsizetype identificationsBefore = drive.count("01;CND");
    drive.send("silent off");
    ASSERT_TRUE(testing_support::WaitFor([&] { return titleBar.LblROMV->text() == "2.24"; }))
        << "the drive is identified again";
    EXPECT_GT(drive.count("01;CND"), identificationsBefore);
    // A fresh baseline: more than polls + 3 means at least four status polls after the recovery.
    const qsizetype polls = drive.count("01;S");
    EXPECT_TRUE(testing_support::WaitFor([&] { return drive.count("01;S") > polls + 3; }));
}

INSTANTIATE_TEST_SUITE_P(BothConnections, Torvex2LinkTest, ::testing::Values(kUsb, kRs232c),
                         [](const auto& info) { return info.param.rs232c ? "Rs232c" : "Usb"; });

// Here the program runs as a process of its own, so its objects cannot be inspected; the requests
// logged by the drive are the evidence that it works. The settings are written and the drive is
// ready before the launch, so the first request heard can be checked.
TEST(Torvex2ExecutableTest, RunsHeadlessAndEndsCleanlyOnTerminate) {
    QTemporaryDir ports, programDir;
    ASSERT_TRUE(testing_support::WriteTorvex2CommSettings(programDir.path(), kUsb));
    testing_support::SimulatedDrive drive(2, ports.path(), kUsb.port, kUsb.axis);
    ASSERT_TRUE(drive.waitUntilReady());

    testing_support::HeadlessProgram torvex2("Torvex2", ports.path(), programDir.path());
    ASSERT_TRUE(torvex2.process.waitForStarted(10000));

    ASSERT_TRUE(testing_support::WaitFor([&] { return drive.count("01;S") >= 3; }))
        << "identified and polling";
    EXPECT_EQ(drive.requests().front(), "01;CND");
    // The drive is still running and being polled at this point, so the program has to end with
    // its line in use.
    EXPECT_TRUE(torvex2.terminatesCleanly(15000));
}
