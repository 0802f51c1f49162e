// The whole-table reads of the three tables as the driver and the user see them when the line cuts,
// adds or damages a byte: a reply that is not exactly whole stores nothing and the read asks again.
#include "InsideLimits.h"
#include "PointTablesFixture.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/PrmTbl.h"

using namespace torvex106;
using platform::MsgAnswer;

namespace {

// "pa" of axis 0: parameter n holds n (or its limit nearest to n), parameter 59 holds -1000
// (FFFFFC18).
QString NumberedParametersReplyText() {
    // The negative value shows that a field is read as a signed 32-bit number: FFFFFC18 is 2^32 -
    // 1000.
    return InsideLimitsParametersText([](int n) { return n == 59 ? -1000 : n; });
}

// What a line does to a whole reply.
struct Damage {
    const char* name;
    // The text is passed by value, so each damage works on its own copy and the whole reply can be
    // used again.
    QString (*apply)(QString whole);
};

// The first three change the length by one. The last two keep it, so a check of the length alone
// would let them through: one puts a bad digit in a field, the other moves the characters after
// index 4 up to index 20 one place left. The entry at index 0 is also used on its own.
const Damage kDamages[]{
    {"a byte lost in the middle", [](QString w) { return w.remove(w.size() / 2, 1); }},
    {"the last separator lost", [](QString w) { return w.chopped(1); }},
    {"a byte more in the middle", [](QString w) { return w.insert(w.size() / 2, u'0'); }},
    {"a digit that is no hexadecimal digit", [](QString w) { return w.replace(4, 1, u'x'); }},
    {"a digit shifted onto a separator's place", [](QString w) { return w.remove(4, 1).insert(20, u'0'); }},
};

// One table window with its whole-table read.
struct WholeTable {
    const char* name;
    const char* read; // the request on axis 0
    QString (*whole)();
    // A pointer to the member, because the module does not exist yet when the parameter list is
    // built. The functions below take the forms or the module for the same reason.
    TableTransferState Module::*transfer;
    TableCommandWindow& (*window)(const Forms&);
    // This box and the shown one must be different: the first proves that the user's edit
    // survives, the second that no field of the reply was stored.
    QLineEdit* (*edited)(const Forms&); // a box the user edits before the read
    const char* edit;
    bool (*editMarked)(const Module&);
    QLineEdit* (*shown)(const Forms&); // a box the whole reply fills
    const char* shownValue;

    // GoogleTest finds this function by the argument's type and prints the name in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const WholeTable& table, std::ostream* out) { *out << table.name; }
};

class WholeTableReplyTest : public PointTablesFixture, public ::testing::WithParamInterface<WholeTable> {
protected:
    void SetUp() override { startLinked(); }

    const WholeTable& table() { return GetParam(); }
    // The member access binds tighter than the pointer-to-member operator, so table().transfer is
    // evaluated first and needs no brackets.
    TableTransferState& transfer() { return m().*table().transfer; }
    QString shownText() { return table().shown(f())->text(); }
    // Ticks until the read is resent.
    void tickToResend() { tick(RetryTickLimit(QString(table().read).mid(1), bar().Timer1.interval()) + 1); }
    // The user's edit, then "Read Servo".
    void editAndRead() {
        // The edit comes before the read so that the box carries a changed mark, which only a
        // whole reply may clear.
        type(table().edited(f()), table().edit);
        table().window(f()).Command_Click(3);
        ASSERT_EQ(sent(), QStringList{table().read});
    }
    // Holds while the read still runs and also after it was given up, so it does not look at Busy.
    void expectNothingStored() {
        EXPECT_NE(shownText(), table().shownValue) << "nothing stored";
        EXPECT_EQ(table().edited(f())->text(), table().edit);
        EXPECT_TRUE(table().editMarked(m())) << "nothing marked clean";
        EXPECT_FALSE(transfer().Loaded);
    }
};

} // namespace

// One read goes through all the damages in turn. A damaged reply neither ends it nor triggers a
// resend by itself: the request goes out again when the retry time has passed, and the window
// stays busy until a whole reply comes.
TEST_P(WholeTableReplyTest, AReplyThatIsNotExactlyWholeStoresNothingAndTheReadAsksAgain) {
    editAndRead();
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        reply(damage.apply(table().whole()));
        expectNothingStored();
        EXPECT_TRUE(transfer().Busy);
        EXPECT_TRUE(busyShown());
        EXPECT_FALSE(table().window(f()).Command[3]->isEnabled()) << "the read still runs";
        EXPECT_TRUE(sent().isEmpty()) << "no box, nothing sent at once";
        tickToResend();
        EXPECT_EQ(sent(), QStringList{table().read}) << "the read is asked again";
    }
    reply(table().whole());
    EXPECT_EQ(shownText(), table().shownValue);
    EXPECT_FALSE(table().editMarked(m()));
    EXPECT_TRUE(transfer().Loaded);
    EXPECT_FALSE(transfer().Busy);
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(sent(), QStringList{"0ma"});

    type(table().edited(f()), table().edit);
    // No read is running now, so the reply must not clear the mark that the new edit has just set.
    reply(kDamages[0].apply(table().whole()));
    EXPECT_TRUE(sent().isEmpty()) << "a damaged reply nobody asked for is dropped without a box";
    EXPECT_TRUE(table().editMarked(m()));
}

// The separator's place is fixed but its character is free, so the same reply is taken with a
// comma, a semicolon or a space.
TEST_P(WholeTableReplyTest, AnyCharacterSeparatesTheFields) {
    for (const QChar separator : {u',', u';', u' '}) {
        SCOPED_TRACE(QString(separator).toStdString());
        editAndRead();
        reply(QString(table().whole()).replace(u';', separator));
        EXPECT_EQ(shownText(), table().shownValue);
        EXPECT_FALSE(table().editMarked(m()));
        EXPECT_TRUE(transfer().Loaded);
        EXPECT_FALSE(busyShown());
        EXPECT_EQ(sent(), QStringList{"0ma"});
        // Empties the box so that the next round cannot pass on the value left by this one.
        table().shown(f())->setText(QString());
    }
}

// A damaged reply does not start the count of resends afresh. If it did, a line that damages each
// reply would keep the read running for ever.
TEST_P(WholeTableReplyTest, WhenEveryResendIsAnsweredDamagedTheFailureBoxEndsTheRead) {
    editAndRead();
    for (int resend = 0; resend < 5; ++resend) {
        reply(table().whole().chopped(1));
        tickToResend();
    }
    // The first request was already taken by editAndRead, so the five counted here are the
    // resends.
    EXPECT_EQ(sent().size(), 5);
    reply(table().whole().chopped(1));
    // The answer has to be in place before the tick, because that tick raises the box. Cancel ends
    // the read with the user's edit and its mark intact.
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    tick();
    expectNothingStored();
    EXPECT_FALSE(transfer().Busy);
    EXPECT_FALSE(busyShown());
    EXPECT_TRUE(table().window(f()).Command[3]->isEnabled());
}

// Each window lambda states its return type, since without it the form would be returned by value
// and not as a reference to the common type. The last lambda turns the table's name into the
// test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryTable, WholeTableReplyTest,
    ::testing::Values(WholeTable{"Parameters", "0pa", NumberedParametersReplyText, &Module::PrmXfer,
                                 [](const Forms& f) -> TableCommandWindow& { return *f.prmTbl; },
                                 [](const Forms& f) { return f.prmTbl->TxtPrm[8]; }, "77",
                                 [](const Module& m) { return m.params.ParamDirty[8]; },
                                 [](const Forms& f) { return f.prmTbl->TxtPrm[59]; }, "-1000"},
                      WholeTable{"Points", "0ta", AllPointsReplyText, &Module::PtblXfer,
                                 [](const Forms& f) -> TableCommandWindow& { return *f.pointTbl; },
                                 [](const Forms& f) { return f.pointTbl->TextPosition[4]; }, "77",
                                 [](const Module& m) { return m.points.PointDirty[4]; },
                                 [](const Forms& f) { return f.pointTbl->TextWaitTime[63]; }, "6300"},
                      WholeTable{"Commands", "0ca", AllComTableReplyText, &Module::ComXfer,
                                 [](const Forms& f) -> TableCommandWindow& { return *f.comTbl; },
                                 [](const Forms& f) { return f.comTbl->TextCom[4]; }, "7",
                                 [](const Module& m) { return m.com.ComDirty[4]; },
                                 [](const Forms& f) { return f.comTbl->TextCom[27]; }, "7000"}),
    [](const auto& info) { return std::string(info.param.name); });
