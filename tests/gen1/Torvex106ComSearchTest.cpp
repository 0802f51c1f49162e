// The automatic search for the axis number and baud rate, driven tick by tick: the candidates and
// their rates on the wire, the hit, the exhausted search, and Cancel.
#include "Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/program/MDIParent.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"

using platform::MsgAnswer;
using platform::OpenResult;
using namespace torvex106;

namespace {

class Torvex106ComSearchTest : public Torvex106Fixture {
protected:
    // On-line on the stored connection, the link up, the dialog open.
    void startAndOpen(bool rs232c, const QString& baud = QStringLiteral("9600")) {
        store("COMSetting", "USB-RS232C", rs232c ? "True" : "False");
        store("COMSetting", "BaudRate", baud);
        store("COMSetting", "PortNumber", "2");
        start();
        reply(MonitorText(0));
        reply("0PR0000006E");
        clearSent();
        f().mdiParent->mnuSystemItem[0]->trigger();
    }
    CommSettings& dialog() { return *f().commSettings; }
    // Each candidate as "query@rate" until the search ends or `ticks` have passed; tick by tick,
    // so that each query's line rate is what the port had as it went out.
    QStringList candidates(int ticks) {
        QStringList seen;
        for (const QString& text : sent())
            seen << text + "@" + QString::number(port().baud);
        for (int t = 0; t < ticks && m().search.Searching; ++t) {
            tick();
            for (const QString& text : sent())
                seen << text + "@" + QString::number(port().baud);
        }
        return seen;
    }
    bool consoleEnabled() { return f().comConsole->CmdButton[2]->isEnabled(); }
    // The ticks of one rate: two for each candidate but the last, which waits until even the
    // slowest driver (reply wait 999 ms) would have answered its query.
    int rateTicks() {
        return 14 * 2 + 1 +
               TicksToOutwaitSlowestDriver(5, 11, bar().Line.Port().baud, bar().Timer1.interval());
    }
};

} // namespace

TEST_F(Torvex106ComSearchTest, EachCandidateGetsOneQueryTwoTicksApartAxisByAxisAndRateByRate) {
    startAndOpen(false);
    dialog().CmdSrch->click();
    EXPECT_EQ(dialog().CmdSrch->text(), "Cancel");
    EXPECT_EQ(dialog().Label5->text(), "Searching...");
    for (QPushButton* button : dialog().Command)
        EXPECT_FALSE(button->isEnabled());
    QStringList expected;
    for (const char* rate : {"9600", "19200"})
        for (int axis = 0; axis < 15; ++axis)
            expected << QStringLiteral("%1PR77@%2").arg(AxisDigit(axis), QLatin1String(rate));
    expected << "0PR77@38400";
    // Two ticks a candidate: the first counts, the second moves on.
    const QStringList seen = candidates(2 * rateTicks());
    EXPECT_EQ(seen.join(' '), expected.join(' '));
    EXPECT_EQ(record(kUsbBackend).openedPath, platform::ResolveComPort(2, platform::PortKind::UsbAdapter))
        << "the port in use, at other rates";
    EXPECT_TRUE(m().search.Searching);
    tick();
    EXPECT_TRUE(sent().isEmpty()) << "no candidate is resent";
    dialog().CmdSrch->click(); // the search button again cancels, without a box
    EXPECT_FALSE(m().search.Searching);
    EXPECT_FALSE(exchange().WaitReply());
    EXPECT_EQ(dialog().CmdSrch->text(), "Search");
    EXPECT_EQ(dialog().Label5->text(), "");
    EXPECT_TRUE(dialog().Command[0]->isEnabled());
}

TEST_F(Torvex106ComSearchTest, AnExhaustedSearchEndsWithOneBox) {
    for (const bool rs232c : {true, false}) {
        program.reset();
        startAndOpen(rs232c);
        dialog().CmdSrch->click();
        const int before = int(env.boxes.shown().size());
        env.boxes.expect("COM Setting is Not Found.", MsgAnswer::Ok);
        const QStringList seen = candidates(5 * rateTicks() + 10);
        EXPECT_EQ(seen.size(), rs232c ? 45 : 75);
        EXPECT_EQ(seen.back(), rs232c ? "EPR77@38400" : "EPR77@115200");
        EXPECT_FALSE(m().search.Searching);
        EXPECT_FALSE(exchange().WaitReply());
        ASSERT_EQ(int(env.boxes.shown().size()), before + 1);
        EXPECT_EQ(env.boxes.shown().back().title, "Failure");
        EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::Critical);
        EXPECT_EQ(dialog().CmdSrch->text(), "Search");
        EXPECT_TRUE(dialog().Command[0]->isEnabled());
        EXPECT_TRUE(consoleEnabled()) << "the search's lock ends with it";
        tick(4);
        EXPECT_TRUE(sent().isEmpty());
    }
}

TEST_F(Torvex106ComSearchTest, AHitFillsTheDialogAndOkThenPollsThere) {
    startAndOpen(false);
    dialog().CmdSrch->click();
    QStringList seen;
    while (m().search.SearchBaud != "19200" || m().search.SearchAxis != 3)
        seen += candidates(1);
    env.boxes.expect("COM Setting is Found.", MsgAnswer::Ok);
    reply("3PR0000006E");
    EXPECT_EQ(env.boxes.shown().back().title, "Succeed");
    EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::None);
    EXPECT_FALSE(m().search.Searching);
    EXPECT_EQ(dialog().TextAxisNum->text(), "3");
    EXPECT_EQ(dialog().ComboBaud->currentText(), "19200");
    EXPECT_EQ(dialog().CmdSrch->text(), "Search");
    EXPECT_EQ(m().settings.AxisNumber, 0) << "nothing is stored before OK";
    EXPECT_EQ(m().settings.BaudRate, "9600");
    tick(4);
    EXPECT_TRUE(sent().isEmpty());
    dialog().Command[0]->click();
    EXPECT_EQ(m().settings.AxisNumber, 3);
    EXPECT_EQ(m().settings.BaudRate, "19200");
    EXPECT_EQ(port().baud, 19200);
    tick(2);
    EXPECT_EQ(sent(), QStringList{"3ma"});
}

TEST_F(Torvex106ComSearchTest, CancelAfterASearchRestoresTheStoredConnectionAndRate) {
    startAndOpen(false, "38400");
    dialog().OpUsbRs232c[1]->click(); // search on the other connection
    dialog().CmdSrch->click();
    EXPECT_TRUE(m().settings.Rs232cMode) << "taken at once for the search";
    EXPECT_TRUE(record(kRs232cBackend).open);
    candidates(2 * 20);
    EXPECT_EQ(record(kRs232cBackend).baud, 19200);
    dialog().CmdSrch->click();
    EXPECT_FALSE(m().search.Searching);
    dialog().Command[1]->click();
    EXPECT_FALSE(m().settings.Rs232cMode);
    EXPECT_FALSE(record(kRs232cBackend).open);
    EXPECT_TRUE(record(kUsbBackend).open);
    EXPECT_EQ(record(kUsbBackend).baud, 38400);
    EXPECT_TRUE(m().settings.Online);
    EXPECT_TRUE(m().settings.RtMon);
    tick(2);
    EXPECT_EQ(record(kUsbBackend).writes.last(), "\x02"
                                                 "0ma\x04");
}

TEST_F(Torvex106ComSearchTest, ClosingTheDialogMidSearchStopsItAndRestoresThePort) {
    startAndOpen(false);
    dialog().CmdSrch->click();
    candidates(rateTicks() + 2);
    EXPECT_EQ(record(kUsbBackend).baud, 19200);
    dialog().close();
    EXPECT_FALSE(m().search.Searching);
    EXPECT_FALSE(exchange().WaitReply());
    EXPECT_EQ(record(kUsbBackend).baud, 9600);
    EXPECT_TRUE(m().settings.RtMon);
    EXPECT_TRUE(consoleEnabled());
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0ma"});
}

TEST_F(Torvex106ComSearchTest, ThePortFailingAtTheStartEndsTheSearchWithOneBox) {
    startAndOpen(true);
    record(kRs232cBackend).nextOpenResult = OpenResult::InUse;
    env.boxes.expect("COM Setting is Not Found.", MsgAnswer::Ok);
    dialog().CmdSrch->click();
    EXPECT_FALSE(m().search.Searching);
    EXPECT_EQ(dialog().CmdSrch->text(), "Search");
    EXPECT_TRUE(dialog().Command[1]->isEnabled());
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Torvex106ComSearchTest, TheSearchAwaitsItsRepliesWithAxis15OrAPendingAlarm) {
    for (const bool axis15 : {true, false}) {
        program.reset();
        store("COMSetting", "AxisNumber", axis15 ? "15" : "0");
        start();
        if (!axis15) {
            reply(MonitorText(0));
            reply("0PR0000006E");
            tick(2); // the next poll
            QString alarm = MonitorText(0);
            reply(SetField(alarm, 74, "03"));
            ASSERT_TRUE(m().link.AlarmPending);
        }
        clearSent();
        f().mdiParent->mnuSystemItem[0]->trigger();
        dialog().CmdSrch->click();
        EXPECT_EQ(sent().join(' '), "0PR77") << axis15;
        EXPECT_TRUE(exchange().WaitReply()) << axis15;
        transmit(); // no "all axes" notice for a search query
        tick(2);
        EXPECT_EQ(sent().join(' '), "1PR77") << axis15;
        transmit();
        env.boxes.expect("COM Setting is Found.", MsgAnswer::Ok);
        reply("1PR0000006E");
        EXPECT_EQ(dialog().TextAxisNum->text(), "1") << axis15;
        EXPECT_EQ(m().link.RomVersion, 110);
    }
}

// A driver may write its axis digit in either case, during the search as at any other time.
TEST_F(Torvex106ComSearchTest, AHitWithALowerCaseAxisDigitCountsForItsAxis) {
    for (const int axis : {10, 14}) {
        SCOPED_TRACE(axis);
        program.reset();
        startAndOpen(false);
        dialog().CmdSrch->click();
        while (m().search.SearchAxis != axis)
            candidates(1);
        env.boxes.expect("COM Setting is Found.", MsgAnswer::Ok);
        reply(AxisDigit(axis).toLower() + "PR0000006E");
        EXPECT_FALSE(m().search.Searching);
        EXPECT_EQ(dialog().TextAxisNum->text(), QString::number(axis));
    }
}

TEST_F(Torvex106ComSearchTest, ASlowDriversLateAnswerCountsForItsOwnAxisNeverForTheCandidateAskedSince) {
    startAndOpen(false);
    dialog().CmdSrch->click();
    while (m().search.SearchAxis != 4)
        candidates(1);
    reply("9PR0000006E"); // an axis not asked yet at this rate: no answer to any query of ours
    EXPECT_TRUE(m().search.Searching);
    env.boxes.expect("COM Setting is Found.", MsgAnswer::Ok);
    reply("3PR0000006E"); // axis 3 answers after axis 4 was asked
    EXPECT_FALSE(m().search.Searching);
    EXPECT_EQ(dialog().TextAxisNum->text(), "3");
    EXPECT_EQ(dialog().ComboBaud->currentText(), "9600");
    reply("4PR0000006E"); // too late: the search is over
    EXPECT_TRUE(env.boxes.allAnswered());
}
