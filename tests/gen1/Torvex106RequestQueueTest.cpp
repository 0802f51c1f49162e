// What the link will send is one queue: a user's command clicked while a table's read waits for
// its turn goes out once and the table is still read whole; a step held for late answers goes
// before a command clicked meanwhile; what waits is dropped, and its transfer ended, when the port
// goes or another axis is chosen.
#include "EveryTableRead.h"
#include "gen1/link/CommSettings.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/program/MDIParent.h"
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
    ExpectTableReadWhole(read(), m(), f());
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "the poll follows the read";
    tick(30);
    EXPECT_FALSE(sent().contains(command().command)) << "and the command is not sent again";
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryTableAndCommand, Torvex106CommandDuringReadTest,
                         ::testing::Combine(::testing::Values(&kEveryTableRead[0], &kEveryTableRead[1],
                                                              &kEveryTableRead[2]),
                                            ::testing::Values(&kCommands[0], &kCommands[1])),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)->table->table) +
                                    std::get<1>(info.param)->name;
                         });

namespace {

// Read Servo of the point table and Alarm Reset, both waiting for the poll on the line.
class Torvex106DroppedRequestsTest : public PointTablesFixture {
protected:
    void SetUp() override {
        startWithLinkUp(true);
        SetControlsEnabled(context(), true);
        points().Command[3]->click();
        f().alarmMon->CommandALM_Click(0);
        ASSERT_EQ(exchange().Queued(), QStringList({"0AR", "0ta"}));
    }
    // The read ended before its answer and the reset will not go: each is told once, in this order
    // (a lost port tells of the read in its own box).
    void expectToldOfBoth(bool readToldApart = true) {
        if (readToldApart) env.boxes.expect("ended before its last answer", platform::MsgAnswer::Ok);
        env.boxes.expect("0AR was not sent", platform::MsgAnswer::Ok);
    }
    // Neither the read nor the reset goes out, however long the link runs, and the read is over.
    void expectBothDropped() {
        EXPECT_TRUE(exchange().Queued().isEmpty());
        EXPECT_FALSE(m().PtblXfer.Busy);
        EXPECT_FALSE(busyShown());
        EXPECT_FALSE(m().PtblXfer.Loaded);
        for (const QString& text : runAnsweringPolls(8))
            EXPECT_TRUE(text.mid(1, 2) != u"ta" && text.mid(1, 2) != u"AR") << text.toStdString();
    }
};

} // namespace

TEST_F(Torvex106DroppedRequestsTest, AnotherAxisDropsWhatWaitsAndEndsItsTransfer) {
    expectToldOfBoth();
    f().mdiParent->mnuSystemItem[0]->trigger();
    f().commSettings->TextAxisNum->setText("5");
    f().commSettings->Command[0]->click();
    ASSERT_EQ(m().settings.AxisNumber, 5);
    expectBothDropped();
}

TEST_F(Torvex106DroppedRequestsTest, TheSearchDropsWhatWaitsAndEndsItsTransfer) {
    expectToldOfBoth();
    f().mdiParent->mnuSystemItem[0]->trigger();
    f().commSettings->CmdSrch->click();
    ASSERT_TRUE(m().search.Searching);
    f().commSettings->CmdSrch->click(); // Cancel
    ASSERT_FALSE(m().search.Searching);
    f().commSettings->Command[1]->click();
    clearSent();
    expectBothDropped();
}

TEST_F(Torvex106DroppedRequestsTest, GoingOffLineDropsWhatWaitsAndEndsItsTransfer) {
    expectToldOfBoth();
    f().mdiParent->mnuSystemItem[0]->trigger();
    f().commSettings->Command[2]->click(); // off-line
    ASSERT_FALSE(m().settings.Online);
    f().mdiParent->mnuSystemItem[0]->trigger();
    f().commSettings->Command[0]->click(); // on-line again
    ASSERT_TRUE(m().settings.Online);
    clearSent();
    expectBothDropped();
}

TEST_F(Torvex106DroppedRequestsTest, ALostPortDropsWhatWaitsAndEndsItsTransfer) {
    port().nextOpenResult = platform::OpenResult::InvalidPort;
    expectToldOfBoth(false);
    env.boxes.expect("Communication Failure\r\nCOM1", platform::MsgAnswer::Ok);
    backend(activeBackend()).vanish();
    port().nextOpenResult = platform::OpenResult::Opened;
    expectBothDropped();
}

namespace {

// A parameter read one item at a time whose item 5 was resent: its first answer taken, the next
// item is held for the resend's answer, and a console command clicked meanwhile waits behind it.
class Torvex106HeldStepTest : public PointTablesFixture {
protected:
    void SetUp() override {
        startLinked();
        m().PrmXfer = {false, true, 5};
        ask("0PR5");
        tick(2);
        ASSERT_EQ(sent(), QStringList{"0PR5"}) << "resent";
        reply(answer(5));
        ASSERT_TRUE(sent().isEmpty()) << "the next item is held for the resend's answer";
        ASSERT_TRUE(f().comConsole->CmdButton[2]->isEnabled());
        f().comConsole->CmdButton[2]->click();
    }
    static QString answer(int n) {
        return QStringLiteral("0PR%1").arg(InsideParameterLimits(n, n), 8, 16, QChar(u'0')).toUpper();
    }
};

} // namespace

// A read chain's next item held for the answer still owed to its resent item goes before a
// console command clicked meanwhile; the command goes once, between the steps.
TEST_F(Torvex106HeldStepTest, AHeldStepGoesBeforeACommandClickedMeanwhile) {
    EXPECT_TRUE(sent().isEmpty()) << "the command waits behind the held item";
    reply(answer(5)); // the resend's answer
    EXPECT_EQ(sent(), QStringList{"0PR6"}) << "the held item goes next";
    reply(answer(6));
    EXPECT_EQ(sent(), QStringList{"0SO"}) << "then the command, between the steps";
    reply("0SO");
    EXPECT_EQ(sent(), QStringList{"0PR7"}) << "and the read goes on";
    reply(answer(7));
    EXPECT_EQ(sent(), QStringList{"0PR8"});
    EXPECT_EQ(m().params.ParamValue[6], InsideParameterLimits(6, 6));
}

TEST_F(Torvex106HeldStepTest, AnotherAxisDropsTheHeldStepAndEndsItsTransfer) {
    env.boxes.expect("ended before its last answer", platform::MsgAnswer::Ok);
    f().mdiParent->mnuSystemItem[0]->trigger();
    f().commSettings->TextAxisNum->setText("5");
    f().commSettings->Command[0]->click();
    EXPECT_FALSE(m().PrmXfer.Busy) << "the read cannot go on";
    EXPECT_EQ(f().comConsole->ComText[1]->text(), "0SO was not sent") << "the console tells of its command";
    EXPECT_FALSE(exchange().WaitReply()) << "the hold is over";
    EXPECT_TRUE(exchange().Queued().isEmpty());
    QStringList out;
    for (int t = 0; t < 6; ++t) {
        tick();
        out << sent();
    }
    EXPECT_FALSE(out.contains("0PR6"));
    EXPECT_FALSE(out.contains("0SO"));
}
