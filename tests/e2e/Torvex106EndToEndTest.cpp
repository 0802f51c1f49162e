// Torvex106 against the simulated first-generation drive on a pseudo-terminal: the real program
// object on the real serial backend with real timers, and the executable itself.
#include "gen1/link/ComConsole.h"
#include "gen1/link/SystemBar.h"
#include "gen1/shell/Program.h"
#include "gen1/shell/StoredSettings.h"
#include "gen1/tools/NumMonitor.h"
#include "platform/QtSerialBackend.h"
#include "support/TestDoubles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

constexpr int kPatienceMs = 20000;

bool waitFor(const std::function<bool()>& condition, int ms = kPatienceMs) {
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// drivesim --gen 1 on COM1 of a folder of links.
class Gen1DriveSim {
public:
    explicit Gen1DriveSim(const QString& comDir) {
        process_.setProgram(QStringLiteral(TORVEX_BIN_DIR "/drivesim"));
        process_.setArguments({"--gen", "1", "--com-dir", comDir, "--port", "1", "--axis", "0"});
        process_.start();
        QByteArray out;
        waitFor([&] {
            process_.waitForReadyRead(20);
            out += process_.readAllStandardOutput();
            return out.contains('\n');
        });
        const QByteArray line = out.left(out.indexOf('\n'));
        if (line.startsWith("ready ")) terminal_ = QString::fromLocal8Bit(line.mid(6));
    }
    ~Gen1DriveSim() {
        command("quit");
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(3000);
    }
    bool ready() const { return !terminal_.isEmpty(); }
    QString terminal() const { return terminal_; }
    void command(const QByteArray& line) {
        process_.write(line + '\n');
        process_.waitForBytesWritten(1000);
    }

private:
    QProcess process_;
    QString terminal_;
};

// The program object on the real serial backend, with the simulated drive on COM1.
class Torvex106EndToEndTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        previousComDir_ = qgetenv("TORVEX_COM_DIR");
        qputenv("TORVEX_COM_DIR", comDir_.path().toLocal8Bit());
        drive_ = std::make_unique<Gen1DriveSim>(comDir_.path());
        ASSERT_TRUE(drive_->ready());
        env_.settings->SaveSetting(torvex106::kSettingsApp, "COMSetting", "USB-RS232C",
                                   GetParam() ? "True" : "False");
        platform::Services services = env_.services();
        services.serialFactory = platform::QtSerialBackend::factory();
        program_ = std::make_unique<torvex106::Program>(services);
        program_->Start();
    }
    void TearDown() override {
        program_.reset();
        drive_.reset();
        qputenv("TORVEX_COM_DIR", previousComDir_);
        env_.boxes.verifyAllAnswered();
    }

    torvex106::Module& m() { return program_->module(); }
    const torvex106::Forms& f() { return program_->forms(); }
    bool consoleEnabled() { return f().comConsole->CmdButton[2]->isEnabled(); }

    QTemporaryDir comDir_;
    QByteArray previousComDir_;
    testing_support::TestServices env_;
    std::unique_ptr<Gen1DriveSim> drive_;
    std::unique_ptr<torvex106::Program> program_;
};

} // namespace

TEST_P(Torvex106EndToEndTest, PollsAsksTheVersionAndShowsLiveValues) {
    ASSERT_TRUE(m().link.PortOpened);
    ASSERT_TRUE(waitFor([&] { return m().link.RomVersion == 110; })) << "the version query was answered";
    const QString first = f().numMonitor->LabelNumMon[0]->text();
    ASSERT_TRUE(waitFor([&] { return f().numMonitor->LabelNumMon[0]->text() != first; }))
        << "the position moves with each poll";
    EXPECT_TRUE(m().link.Linked);
    EXPECT_EQ(f().numMonitor->LabelStatus[0]->text(), ": ON");
    EXPECT_EQ(f().numMonitor->LabelNumMon[6]->text(), "12.5");
    ASSERT_TRUE(waitFor([&] { return consoleEnabled(); }));
}

TEST_P(Torvex106EndToEndTest, FetchesTheAlarmDataWhenAnAlarmShows) {
    ASSERT_TRUE(waitFor([&] { return m().link.RomVersion == 110; }));
    drive_->command("alarm 3");
    ASSERT_TRUE(waitFor([&] { return m().link.AlarmPending; }));
    ASSERT_TRUE(waitFor([&] { return f().comConsole->ComText[1]->text().startsWith("0AD04;3"); }))
        << "the alarm data were asked for and answered";
    EXPECT_EQ(f().numMonitor->LabelStatus[1]->text(), ": ON");
    drive_->command("alarm 0");
    ASSERT_TRUE(waitFor([&] { return !m().link.AlarmPending; })) << "the alarm is over";
    EXPECT_TRUE(waitFor([&] { return f().numMonitor->LabelStatus[1]->text() == ": OFF"; }));
}

TEST_P(Torvex106EndToEndTest, LosesTheLinkWhenTheDriveFallsSilentAndRecovers) {
    ASSERT_TRUE(waitFor([&] { return m().link.Linked && consoleEnabled(); }));
    drive_->command("silent on");
    ASSERT_TRUE(waitFor([&] { return !m().link.Linked; })) << "four unanswered polls";
    EXPECT_FALSE(consoleEnabled());
    drive_->command("silent off");
    ASSERT_TRUE(waitFor([&] { return m().link.Linked && consoleEnabled(); }))
        << "the next reply brings it back";
}

INSTANTIATE_TEST_SUITE_P(BothConnections, Torvex106EndToEndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rs232c" : "Usb"; });

namespace {

// Whether the process holds `path` open.
bool HoldsOpen(qint64 pid, const QString& path) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == path) return true;
    return false;
}

} // namespace

TEST(Torvex106ExecutableTest, RunsHeadlessOnTheSimulatedDriveAndEndsCleanlyOnSigterm) {
    QTemporaryDir home, comDir;
    Gen1DriveSim drive(comDir.path());
    ASSERT_TRUE(drive.ready());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("TORVEX_COM_DIR", comDir.path());
    program.setProcessEnvironment(environment);
    program.setProgram(QStringLiteral(TORVEX_BIN_DIR "/Torvex106"));
    program.start();
    ASSERT_TRUE(program.waitForStarted(kPatienceMs));
    EXPECT_TRUE(waitFor([&] { return HoldsOpen(program.processId(), drive.terminal()); }))
        << "the program opened COM1";
    EXPECT_EQ(program.state(), QProcess::Running);
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(kPatienceMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}
