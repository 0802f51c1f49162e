// A user's command clicked while a table's read waits for its turn: with the real-time monitor on,
// Read Servo waits for the poll on the line to be answered; Alarm Reset or a console button
// clicked before then goes out once, and the table is still read whole.
#include "EveryTable.h"
#include "InsideLimits.h"
#include "PointTablesFixture.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/PrmTbl.h"

#include <functional>

using namespace torvex106;

namespace {

// A command a user clicks, the driver's answers to what it sets going, and what the program sends
// while taking them.
struct UserCommand {
    const char* name;
    std::function<void(const Forms&)> click;
    QString command;
    std::vector<QString> answers; // the answer to the command, then to whatever follows it
};

// One table's whole read, as the driver answers it.
struct TableRead {
    const EveryTable* table;
    QString request;
    std::function<QString()> reply;
    std::function<QString(const Forms&)> shown; // a box the read fills
    QString expected;
};

const UserCommand kCommands[]{
    {"AlarmReset",
     [](const Forms& f) { f.alarmMon->CommandALM_Click(0); },
     "0AR",
     // The reset is followed by the alarm data, which sends nothing more.
     {"0AR", "0AD00;0;0;0;0;0;0;0;0"}},
    // The acknowledgement is followed by a poll, whose answer sends what waits.
    {"ConsoleServoOn",
     [](const Forms& f) { f.comConsole->CmdButton[2]->click(); },
     "0SO",
     {"0SO", MonitorText(0)}},
};

const TableRead kReads[]{
    {&kEveryTable[0], "0pa",
     [] { return InsideLimitsParametersText([](int n) { return n == 8 ? 1000 : 0; }); },
     [](const Forms& f) { return f.prmTbl->TxtPrm[8]->text(); },
     QString::number(InsideParameterLimits(8, 1000))},
    {&kEveryTable[1], "0ta", [] { return AllPointsReplyText(); },
     [](const Forms& f) { return f.pointTbl->TextPosition[1]->text(); }, "-31000"},
    {&kEveryTable[2], "0ca", [] { return AllComTableReplyText(); },
     [](const Forms& f) { return f.comTbl->TextCom[3]->text(); }, "400"},
};

class Torvex106CommandDuringReadTest
    : public PointTablesFixture,
      public ::testing::WithParamInterface<std::tuple<const TableRead*, const UserCommand*>> {
protected:
    const TableRead& read() { return *std::get<0>(GetParam()); }
    const UserCommand& command() { return *std::get<1>(GetParam()); }
};

} // namespace

TEST_P(Torvex106CommandDuringReadTest, TheCommandGoesOnceAndTheTableIsReadWhole) {
    startWithLinkUp(true);
    m().link.RomVersion = 110;
    ASSERT_EQ(exchange().PollsInFlight(), 1) << "the load's poll is on the line";
    SetControlsEnabled(context(), true);

    read().table->window(f()).Command[3]->click();
    command().click(f());
    EXPECT_TRUE(sent().isEmpty()) << "both wait for the poll's answer";

    QStringList out;
    reply(MonitorText(0));
    out << sent();
    for (const QString& answer : command().answers) {
        reply(answer);
        out << sent();
    }
    tick(2); // the idle tick's turn, should nothing have followed the last answer
    out << sent();
    ASSERT_EQ(out.count(command().command), 1) << out.join(u' ').toStdString();
    ASSERT_EQ(out.count(read().request), 1) << out.join(u' ').toStdString();
    reply(read().reply());
    const TableTransferState& transfer = m().*(read().table->transfer);
    EXPECT_TRUE(transfer.Loaded);
    EXPECT_FALSE(transfer.Busy);
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(read().shown(f()), read().expected);
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "the poll follows the read";
    tick(30);
    EXPECT_FALSE(sent().contains(command().command)) << "and the command is not sent again";
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryTableAndCommand, Torvex106CommandDuringReadTest,
                         ::testing::Combine(::testing::Values(&kReads[0], &kReads[1], &kReads[2]),
                                            ::testing::Values(&kCommands[0], &kCommands[1])),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)->table->table) +
                                    std::get<1>(info.param)->name;
                         });
