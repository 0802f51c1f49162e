// A first start with no adapter attached: the port error, then the settings; Cancel (or the close
// box) leaves the program off-line for this run only, without bringing the error back, and the
// user goes back on-line from the settings or the next start.
#include "Torvex2Fixture.h"

using namespace torvex2;
using platform::MsgAnswer;
using platform::OpenResult;

namespace {

const QString kOffLineTitle = QStringLiteral("Torvex2　（オフライン）");

class NoDriveAttachedTest : public Torvex2Fixture {
protected:
    // No cp.dat: the first start of a new user, on-line on COM1 over "USB".
    void SetUp() override {
        env.serial.onCreate = [](std::size_t index, platform::FakeSerialRecord& record) {
            if (index == 0) record.nextOpenResult = OpenResult::InvalidPort;
        };
        Torvex2Fixture::SetUp();
    }

    // The first tick finds no device; the box names it and the settings dialog follows.
    void failToOpen() {
        env.boxes.expect(QStringLiteral("COMM1 (%1): デバイスがありません\rポート番号が不正です")
                             .arg(platform::ResolveComPort(1, platform::PortKind::UsbAdapter)),
                         MsgAnswer::Ok);
        tick();
        ASSERT_TRUE(windows().portInp->isVisible());
    }

    QString title() const { return program->windows().frame->windowTitle(); }

    void expectOffLineForThisRun() {
        EXPECT_FALSE(windows().portInp->isVisible());
        tick(50); // no box comes back: an unexpected one fails the test
        EXPECT_EQ(env.boxes.shown().size(), 1);
        EXPECT_EQ(title(), kOffLineTitle);
        EXPECT_EQ(module().Port.OffLine, 1);
        EXPECT_EQ(readProgramFile("cp.dat"), " 1 \r\n 0 \r\n 0 \r\n 0 \r\nFalse\r\n 0 \r\n")
            << "saved as on-line: the next start tries again";
    }
};

} // namespace

TEST_F(NoDriveAttachedTest, CancelLeavesTheProgramOffLineForThisRunOnly) {
    failToOpen();
    windows().portInp->CmdOKCancel_Click(1);
    expectOffLineForThisRun();
}

TEST_F(NoDriveAttachedTest, TheCloseBoxOfTheSettingsIsCancel) {
    failToOpen();
    windows().portInp->close();
    expectOffLineForThisRun();
}

TEST_F(NoDriveAttachedTest, TheNextStartTriesThePortAgain) {
    failToOpen();
    windows().portInp->CmdOKCancel_Click(1);
    program.reset();
    start(); // the adapter is attached now
    const std::size_t usb = env.serial.count() - 2;
    tick();
    EXPECT_TRUE(env.serial.records()[usb]->open);
    EXPECT_EQ(title(), "Torvex2");
    ASSERT_TRUE(transmit());
    EXPECT_EQ(env.serial.records()[usb]->writes.back(), Frame("CND"));
}

TEST_F(NoDriveAttachedTest, TheSettingsBringTheProgramBackOnLine) {
    failToOpen();
    windows().portInp->CmdOKCancel_Click(1);
    tick();

    // A look at the settings that changes nothing keeps the off-line for this run only.
    windows().portInp->ShowModal();
    EXPECT_TRUE(windows().portInp->ChkOffLine->isChecked());
    windows().portInp->CmdOKCancel_Click(0);
    tick(5);
    EXPECT_EQ(title(), kOffLineTitle);
    EXPECT_EQ(readProgramFile("cp.dat").split('\n').value(1), " 0 \r");

    // The adapter is plugged in; the user goes on-line.
    env.serial.records()[0]->nextOpenResult = OpenResult::Opened;
    windows().portInp->ShowModal();
    windows().portInp->ChkOffLine->setChecked(false);
    windows().portInp->CmdOKCancel_Click(0);
    tick();
    EXPECT_TRUE(env.serial.records()[0]->open);
    EXPECT_EQ(title(), "Torvex2");
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("CND"));

    // Off-line chosen now is the user's: it is saved.
    windows().portInp->ShowModal();
    windows().portInp->ChkOffLine->setChecked(true);
    windows().portInp->CmdOKCancel_Click(0);
    EXPECT_EQ(readProgramFile("cp.dat").split('\n').value(1), " 1 \r");
}

TEST_F(NoDriveAttachedTest, TheMainWindowClosesWithTheSettingsUpOrAfterCancel) {
    failToOpen();
    program->windows().frame->close();
    EXPECT_EQ(env.exit.endCount, 1) << "no question, no box";

    windows().portInp->CmdOKCancel_Click(1);
    program->windows().frame->close();
    EXPECT_EQ(env.exit.endCount, 2);
    EXPECT_EQ(env.boxes.shown().size(), 1);
}
