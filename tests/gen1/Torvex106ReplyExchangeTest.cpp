// A reply answers only its own request: late, repeated, damaged or garbled replies end no wait,
// advance no transfer and store no table data; a driver slower than the retry time is identified
// and its repeated answers never count for the next item.
#include "InsideLimits.h"
#include "PointTablesFixture.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/PrmTbl.h"

#include <functional>

using platform::MsgAnswer;
using namespace torvex106;

namespace {

// A "pa" reply of axis 0: parameter 8 holds `p8`, every other one 0 or its limit nearest to 0.
QString AllParametersReplyText(int p8 = 1000) {
    return InsideLimitsParametersText([p8](int n) { return n == 8 ? p8 : 0; });
}

// One table as the tests drive it.
struct Table {
    const char* name;
    std::function<TableCommandWindow&(const Forms&)> window;
    std::function<TableTransferState&(Module&)> transfer;
    std::function<QLineEdit*(const Forms&, int)> box; // the box of item i
    std::function<bool(Module&, int)> dirty;
    std::array<int, 2> items; // two items a write sends in this order
    QString acknowledgement;  // the driver's answer to either write
    QString readRequest;      // the whole-table read
    std::function<QString()> wholeTable;
};

const std::vector<Table>& Tables() {
    static const std::vector<Table> tables{
        {"parameters",
         [](const Forms& f) -> TableCommandWindow& { return *f.prmTbl; },
         [](Module& m) -> TableTransferState& { return m.PrmXfer; },
         [](const Forms& f, int i) { return f.prmTbl->TxtPrm[i]; },
         [](Module& m, int i) { return bool(m.params.ParamDirty[i]); },
         {7, 8},
         "0PW",
         "0pa",
         [] { return AllParametersReplyText(); }},
        {"points",
         [](const Forms& f) -> TableCommandWindow& { return *f.pointTbl; },
         [](Module& m) -> TableTransferState& { return m.PtblXfer; },
         [](const Forms& f, int i) { return f.pointTbl->TextPosition[i]; },
         [](Module& m, int i) { return bool(m.points.PointDirty[i]); },
         {5, 9},
         "0TW",
         "0ta",
         [] { return AllPointsReplyText(); }},
        {"command table",
         [](const Forms& f) -> TableCommandWindow& { return *f.comTbl; },
         [](Module& m) -> TableTransferState& { return m.ComXfer; },
         [](const Forms& f, int i) { return f.comTbl->TextCom[i]; },
         [](Module& m, int i) { return bool(m.com.ComDirty[i]); },
         {3, 5},
         "0VW",
         "0ca",
         [] { return AllComTableReplyText(); }},
    };
    return tables;
}

class Torvex106ReplyExchangeTest : public PointTablesFixture {
protected:
    void edit(const Table& t, int item, const QString& text) {
        QLineEdit* box = t.box(f(), item);
        if (&t.window(f()) == f().prmTbl) {
            box->setText(text);
            f().prmTbl->TxtPrm_LostFocus(item);
        } else {
            type(box, text);
        }
    }
    // Marks both items of the table and starts its write; the first item is on the wire.
    QString startWrite(const Table& t) {
        edit(t, t.items[0], "11");
        edit(t, t.items[1], "12");
        clearSent();
        t.window(f()).Command_Click(2);
        const QStringList out = sent();
        return out.size() == 1 ? out.front() : QString();
    }
};

} // namespace

TEST_F(Torvex106ReplyExchangeTest, ADriverSlowerThanTheRetryTimeIsIdentified) {
    start(); // the real-time monitor on, as a first start has it
    EXPECT_EQ(sent(), QStringList{"0ma"});
    tick(2);
    EXPECT_TRUE(sent().isEmpty()) << "the poll is still on its way: no second one";
    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0PR77"});
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0PR77"}) << "resent";
    reply(MonitorText(0)); // an earlier poll's late answer
    EXPECT_TRUE(sent().isEmpty()) << "a monitor reply does not answer the version query";
    EXPECT_TRUE(exchange().WaitReply());
    reply("0PR0000006E");
    EXPECT_EQ(m().link.RomVersion, 110);
    EXPECT_FALSE(exchange().WaitReply());
    reply("0PR0000006E"); // the answer to the resend
    EXPECT_TRUE(sent().isEmpty());
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "the poll goes on";
}

TEST_F(Torvex106ReplyExchangeTest, AResentItemsSecondAnswerNeverCountsForTheNextItem) {
    for (const Table& t : Tables()) {
        program.reset();
        startLinked();
        const QString first = startWrite(t);
        ASSERT_FALSE(first.isEmpty()) << t.name;
        tick(2);
        EXPECT_EQ(sent(), QStringList{first}) << t.name << ": resent";
        reply(t.acknowledgement);
        EXPECT_FALSE(t.dirty(m(), t.items[0])) << t.name;
        EXPECT_TRUE(sent().isEmpty()) << t.name << ": the next item waits for the resend's answer";
        reply(t.acknowledgement);
        const QStringList second = sent();
        ASSERT_EQ(second.size(), 1) << t.name;
        EXPECT_TRUE(t.dirty(m(), t.items[1])) << t.name << ": the second answer was the first item's";
        tick(2);
        EXPECT_EQ(sent(), second) << t.name << ": resent";
        env.boxes.expect("Illegal Data", MsgAnswer::Ok);
        reply("0ER1");
        EXPECT_TRUE(t.dirty(m(), t.items[1])) << t.name << ": refused, so still to be written";
        EXPECT_FALSE(t.transfer(m()).Busy) << t.name;
        EXPECT_FALSE(busyShown()) << t.name;
        // The refusal of the resend comes while the next request waits: it is not that one's.
        t.window(f()).Command_Click(3);
        clearSent();
        reply("0ER1");
        EXPECT_TRUE(t.transfer(m()).Busy) << t.name;
        reply(t.wholeTable());
        EXPECT_FALSE(t.transfer(m()).Busy) << t.name;
        EXPECT_FALSE(t.dirty(m(), t.items[1])) << t.name << ": read";
    }
}

TEST_F(Torvex106ReplyExchangeTest, WhenOnlyTheResendWasAnsweredTheNextItemGoesOutOnceAfterAPause) {
    for (const Table& t : Tables()) {
        program.reset();
        startLinked();
        const QString first = startWrite(t);
        tick(2);
        ASSERT_EQ(sent(), QStringList{first}) << t.name;
        reply(t.acknowledgement); // the first send was lost on the line
        QStringList out;
        for (int i = 0; i < 10 && out.isEmpty(); ++i) {
            tick();
            out = sent();
        }
        ASSERT_EQ(out.size(), 1) << t.name << ": the next item goes out once the line stayed quiet";
        EXPECT_NE(out.front(), first) << t.name;
        reply(t.acknowledgement);
        EXPECT_FALSE(t.transfer(m()).Busy) << t.name << ": its one answer ends the write at once";
        EXPECT_FALSE(t.dirty(m(), t.items[1])) << t.name;
        EXPECT_EQ(sent(), QStringList{"0ma"}) << t.name;
    }
}

TEST_F(Torvex106ReplyExchangeTest, ALateAnswerToAResentReadLeavesLaterEditsAlone) {
    for (const Table& t : Tables()) {
        program.reset();
        startLinked();
        t.window(f()).Command_Click(3);
        EXPECT_EQ(sent(), QStringList{t.readRequest}) << t.name;
        tick(9);
        EXPECT_EQ(sent(), QStringList{t.readRequest}) << t.name << ": resent";
        reply(t.wholeTable());
        ASSERT_FALSE(t.transfer(m()).Busy) << t.name;
        edit(t, t.items[0], "77");
        reply(t.wholeTable()); // the resend's answer
        EXPECT_EQ(t.box(f(), t.items[0])->text(), "77") << t.name;
        EXPECT_TRUE(t.dirty(m(), t.items[0])) << t.name;
    }
}

TEST_F(Torvex106ReplyExchangeTest, AGarbledReplyNeverEndsATransfersWaitAndTheBusyDialogGoesWithIt) {
    startLinked();
    // A stray STX inside the table: what follows it is no reply of ours.
    const QByteArray table = AllParametersReplyText(1234).toLatin1();
    f().prmTbl->Command_Click(3);
    clearSent();
    replyBytes("\x02" + table.left(400) + "\x02" + table.mid(400) + "\x03");
    EXPECT_TRUE(m().PrmXfer.Busy);
    EXPECT_TRUE(busyShown());
    EXPECT_NE(f().prmTbl->TxtPrm[8]->text(), "1234");
    tick(9);
    EXPECT_EQ(sent(), QStringList{"0pa"}) << "asked again";
    reply(QString::fromLatin1(table));
    EXPECT_EQ(f().prmTbl->TxtPrm[8]->text(), "1234");
    EXPECT_FALSE(busyShown());

    // A write acknowledgement with a damaged code.
    f().prmTbl->TxtPrm[7]->setText("5");
    f().prmTbl->TxtPrm_LostFocus(7);
    f().prmTbl->Command_Click(2);
    clearSent();
    reply("0PX");
    EXPECT_TRUE(m().PrmXfer.Busy);
    EXPECT_TRUE(busyShown());
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0PW7;5"}) << "resent";
    reply("0PW");
    EXPECT_FALSE(m().PrmXfer.Busy);
    EXPECT_FALSE(m().params.ParamDirty[7]);
    EXPECT_FALSE(busyShown());

    // No answer at all: the failure box, whose Cancel ends the transfer and the dialog.
    f().pointTbl->Command_Click(3);
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    tick(46);
    EXPECT_FALSE(m().PtblXfer.Busy);
    EXPECT_FALSE(busyShown());
}

TEST_F(Torvex106ReplyExchangeTest, ATableReplyWithAByteThatFailedParityIsAskedForAgain) {
    for (const Table& t : Tables()) {
        startLinked();
        t.window(f()).Command_Click(3);
        clearSent();
        // The line reads a byte that failed its parity check as NUL: here a digit of the first item.
        QByteArray damaged = t.wholeTable().toLatin1();
        damaged[6] = '\0';
        replyBytes("\x02" + damaged + "\x03");
        EXPECT_TRUE(t.transfer(m()).Busy) << t.name;
        EXPECT_FALSE(t.transfer(m()).Loaded) << t.name;
        QStringList out;
        for (int i = 0; i < 40 && out.isEmpty(); ++i) {
            tick();
            out = sent();
        }
        EXPECT_EQ(out, QStringList{t.readRequest}) << t.name << ": asked again";
        reply(t.wholeTable());
        EXPECT_TRUE(t.transfer(m()).Loaded) << t.name;
        EXPECT_FALSE(t.transfer(m()).Busy) << t.name;
        program.reset();
    }
}

TEST_F(Torvex106ReplyExchangeTest, TheRestOfAnInterruptedReplyCompletesNothingAfterTheFailureBox) {
    startLinked();
    const QByteArray table = AllParametersReplyText(1234).toLatin1();
    f().prmTbl->Command_Click(3);
    replyBytes("\x02" + table.left(500));
    env.boxes.expect("Communication Failure", MsgAnswer::Retry);
    tick(46);
    EXPECT_TRUE(m().reply.RxBuffer.isEmpty());
    replyBytes(table.mid(500) + "\x03");
    EXPECT_TRUE(m().PrmXfer.Busy) << "the rest alone is no reply";
    EXPECT_NE(m().params.ParamValue[8], 1234);
    reply(QString::fromLatin1(table));
    EXPECT_EQ(m().params.ParamValue[8], 1234);
    EXPECT_FALSE(m().PrmXfer.Busy);
}

TEST_F(Torvex106ReplyExchangeTest, ATableReplyNobodyAskedForStoresNothing) {
    startLinked();
    for (const Table& t : Tables()) {
        const QString before = t.box(f(), t.items[0])->text();
        reply(t.wholeTable());
        EXPECT_EQ(t.box(f(), t.items[0])->text(), before) << t.name;
        EXPECT_FALSE(t.transfer(m()).Loaded) << t.name;
    }
}

// Several drivers may share the line: what another axis says answers nothing of ours, whatever its
// code, and tells nothing of the selected driver.
TEST_F(Torvex106ReplyExchangeTest, AReplyFromAnotherAxisIsIgnored) {
    auto fromAxis3 = [](const QString& text) { return QStringLiteral("3") + text.mid(1); };
    for (const Table& t : Tables()) {
        program.reset();
        startLinked();
        const QString first = startWrite(t);
        ASSERT_FALSE(first.isEmpty()) << t.name;
        reply(fromAxis3(t.acknowledgement));
        reply("3ER1");
        EXPECT_TRUE(sent().isEmpty()) << t.name << ": the write does not go on";
        EXPECT_TRUE(t.dirty(m(), t.items[0])) << t.name;
        EXPECT_TRUE(env.boxes.shown().isEmpty()) << t.name << ": another driver's error is not ours";
        reply(t.acknowledgement);
        EXPECT_FALSE(t.dirty(m(), t.items[0])) << t.name << ": its own axis answers";
        ASSERT_EQ(sent().size(), 1) << t.name;
        reply(t.acknowledgement);
        EXPECT_FALSE(t.transfer(m()).Busy) << t.name;
        clearSent();

        t.window(f()).Command_Click(3);
        edit(t, t.items[0], "77");
        clearSent();
        reply(fromAxis3(t.wholeTable()));
        EXPECT_TRUE(t.transfer(m()).Busy) << t.name << ": the read still waits";
        EXPECT_EQ(t.box(f(), t.items[0])->text(), "77") << t.name << ": nothing stored";
        tick(9);
        EXPECT_EQ(sent(), QStringList{t.readRequest}) << t.name << ": asked again";
        reply(t.wholeTable());
        EXPECT_FALSE(t.transfer(m()).Busy) << t.name;
    }
}

// Nor does a console request to that axis make it one the link asked once its answer came.
TEST_F(Torvex106ReplyExchangeTest, AMonitorReplyFromAnotherAxisNeitherShowsNorKeepsTheLinkUp) {
    for (const bool askedBefore : {false, true}) {
        SCOPED_TRACE(askedBefore ? "after a request to that axis was answered" : "that axis never asked");
        program.reset();
        start(); // the real-time monitor on
        reply(MonitorText(0));
        reply("0PR0000006E");
        ASSERT_TRUE(m().link.Linked);
        if (askedBefore) {
            ask("3SO");
            reply("3SO");
            ASSERT_FALSE(exchange().WaitReply());
        }
        clearSent();
        const QString before = f().numMonitor->LabelStatus[0]->text();
        for (int poll = 0; poll < 4; ++poll) {
            tick(2);
            QString other = MonitorText(3);
            SetField(other, 70, "FFFF"); // every status bit on
            reply(other);
        }
        EXPECT_EQ(f().numMonitor->LabelStatus[0]->text(), before) << "not the selected driver's state";
        EXPECT_FALSE(m().link.Linked) << "the selected driver stayed silent";
    }
}
