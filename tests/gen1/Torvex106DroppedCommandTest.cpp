// A window's command that waits for its turn while the user chooses another axis or goes
// off-line will not go: its window tells so (the console in its received-text box, the others in
// a box), and it is never sent afterwards.
#include "Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"

#include <functional>

using namespace torvex106;

namespace {

struct WindowCommandCase {
    const char* name;
    std::function<void(const Forms&)> click;
    QString command;
    bool toldInConsole; // otherwise in a box
};

const WindowCommandCase kWindowCommands[]{
    {"ConsoleServoOn", [](const Forms& f) { f.comConsole->CmdButton[2]->click(); }, "0SO", true},
    {"AlarmReset", [](const Forms& f) { f.alarmMon->CommandALM[0]->click(); }, "0AR", false},
    {"TorquePeakReset", [](const Forms& f) { f.numMonitor->CmdTrqPeakReset->click(); }, "0QP", false},
    {"WaveCapture", [](const Forms& f) { f.hMon->CmdRun->click(); }, "0wm200080", false},
};

// How the user leaves the drive the command was meant for.
struct LeavingTheDrive {
    const char* name;
    int button; // of the communication settings dialog: 0 OK with another axis, 2 off-line
};

const LeavingTheDrive kLeavings[]{{"AnotherAxis", 0}, {"OffLine", 2}};

class Torvex106DroppedCommandTest
    : public Torvex106Fixture,
      public ::testing::WithParamInterface<std::tuple<const WindowCommandCase*, const LeavingTheDrive*>> {
protected:
    const WindowCommandCase& command() { return *std::get<0>(GetParam()); }
    const LeavingTheDrive& leaving() { return *std::get<1>(GetParam()); }
};

} // namespace

TEST_P(Torvex106DroppedCommandTest, ItsWindowSaysItWasNotSent) {
    startWithLinkUp(true);
    m().link.RomVersion = 110;
    SetControlsEnabled(context(), true);
    command().click(f());
    ASSERT_TRUE(sent().isEmpty()) << "it waits for the poll's answer";
    const QString told = command().command + " was not sent";
    if (!command().toldInConsole) env.boxes.expect(told, platform::MsgAnswer::Ok);

    f().mdiParent->mnuSystemItem[0]->trigger();
    f().commSettings->TextAxisNum->setText("5");
    f().commSettings->Command[leaving().button]->click();

    env.boxes.verifyAllAnswered();
    if (command().toldInConsole) EXPECT_EQ(f().comConsole->ComText[1]->text(), told);
    for (const QString& text : runAnsweringPolls(8))
        EXPECT_NE(text.mid(1), command().command.mid(1)) << "it never goes";
}

INSTANTIATE_TEST_SUITE_P(EveryWindowAndWayOut, Torvex106DroppedCommandTest,
                         ::testing::Combine(::testing::Values(&kWindowCommands[0], &kWindowCommands[1],
                                                              &kWindowCommands[2], &kWindowCommands[3]),
                                            ::testing::Values(&kLeavings[0], &kLeavings[1])),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)->name) +
                                    std::get<1>(info.param)->name;
                         });
