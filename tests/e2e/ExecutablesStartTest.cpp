// Each program, started as a user starts it (headless here), runs against a serial port and ends
// cleanly when the session asks it to.
#include "tools/pty/PseudoTerminal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class ExecutablesStartTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ExecutablesStartTest, RunsAgainstAPseudoTerminalAndExitsCleanlyOnTerminate)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    pty::PseudoTerminal device;
    ASSERT_TRUE(device.isValid());
    QDir(folder.path()).mkpath("ports");
    QDir(folder.path()).mkpath("program");
    QDir(folder.path()).mkpath("home");
    ASSERT_TRUE(device.linkAs(folder.filePath("ports/COM1")));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TORVEX_COM_DIR", folder.filePath("ports"));
    env.insert("TORVEX_PROGRAM_DIR", folder.filePath("program"));
    env.insert("HOME", folder.filePath("home"));
    env.insert("XDG_CONFIG_HOME", folder.filePath("home/.config"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TORVEX_BIN_DIR "/") + GetParam(), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    // Running means still alive after its start-up and a good number of timer ticks.
    EXPECT_FALSE(program.waitForFinished(1500)) << "ended on its own with code " << program.exitCode();
    ASSERT_EQ(program.state(), QProcess::Running);

    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ExecutablesStartTest, ::testing::Values("Torvex2", "Torvex106"));

} // namespace
