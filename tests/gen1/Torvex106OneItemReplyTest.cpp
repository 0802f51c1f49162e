// The one-item reads and the driver-version query as the driver and the user see them: a whole
// reply is stored and the chain goes on; a damaged one stores nothing, unlocks nothing and is asked
// for again.
#include "PointTablesFixture.h"
#include "gen1/protocol/OneItemReplies.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/PrmTbl.h"

#include <functional>

using namespace torvex106;

namespace {

// Plays damaged and whole replies to one-item requests into the running program, and checks the
// stored value, the lock state and what is sent next. Each OneItemRead describes one kind of read
// as data: how to set up its transfer, the request, a good reply, how to read the result back and
// the request that follows. The parameterised tests run the same steps over each of them: begin
// the transfer, ask, reply, compare. The closing test calls the decoders directly for digit
// counts, signs and separators.
struct OneItemRead {
    const char* name;
    std::function<void(Module&)> begin; // the transfer the read belongs to
    QString request;
    QString whole;
    std::function<QString(const Forms&, const Module&)> stored;
    QString storedWhole;
    QString next; // what a whole reply sends next
    // Other layouts of the same reply, which must lead to the same storedWhole. The empty defaults
    // let an entry end at `next`.
    QStringList alsoWhole{};
    // Damage that only makes sense for this read, tried in addition to kDamages.
    QStringList alsoDamaged{};

    // GoogleTest finds this by argument-dependent lookup and prints the name for a parameter
    // instead of its raw contents.
    friend void PrintTo(const OneItemRead& read, std::ostream* out) { *out << read.name; }
};

// The values sit at useful edges: -1000 needs a sign, and 65535 is the largest number four
// hexadecimal digits can hold.
QString PointReply() {
    return "0TR" + PointRowReplyText(5, -1000, 3, 2, 65535);
}

// The damage a line does to a whole reply.
const std::vector<std::pair<const char*, QString (*)(const QString&)>> kDamages{
    {"the last digit lost", [](const QString& w) { return w.chopped(w.endsWith(u';') ? 2 : 1); }},
    {"a byte lost in the middle", [](const QString& w) { return QString(w).remove(w.size() / 2, 1); }},
    {"a byte more at the end", [](const QString& w) { return w + u'0'; }},
    {"a separator more at the end", [](const QString& w) { return w + u';'; }},
    {"a digit that is no hexadecimal digit", [](const QString& w) { return QString(w).replace(4, 1, u'x'); }},
    {"the axis digit damaged", [](const QString& w) { return QString(w).replace(0, 1, u'?'); }},
};

class Torvex106OneItemReplyTest : public PointTablesFixture,
                                  public ::testing::WithParamInterface<OneItemRead> {
protected:
    // The order counts: the link first, then the transfer's position, then the request, so that a
    // reply finds a request it can answer.
    void SetUp() override {
        startLinked();
        GetParam().begin(m());
        ask(GetParam().request);
    }
    // Hides the fixture's two-argument stored(), which reads the settings store; this one reads
    // the window or module value of the current parameter.
    QString stored() { return GetParam().stored(f(), m()); }
};

} // namespace

TEST_P(Torvex106OneItemReplyTest, ADamagedReplyStoresNothingAndIsAskedForAgain) {
    const OneItemRead& read = GetParam();
    const QString before = stored();
    // If the expected value were there already, "nothing stored" could not be told from "stored".
    ASSERT_NE(before, read.storedWhole);
    ASSERT_FALSE(unlocked());
    QStringList damaged = read.alsoDamaged;
    for (const auto& [name, apply] : kDamages)
        damaged << apply(read.whole);
    // For the parameter reply 0PR0000007B the texts include 0PR0000007, 0PR0x00007B and
    // ?PR0000007B. Each pass begins the transfer and asks again, so one damaged text cannot affect
    // the check of the next.
    for (const QString& text : damaged) {
        SCOPED_TRACE(text.toStdString());
        read.begin(m());
        ask(read.request);
        reply(text);
        EXPECT_EQ(stored(), before) << "nothing stored";
        EXPECT_FALSE(unlocked()) << "nothing unlocked";
        // sent() also consumes what it returns, so the comparison after the ticks sees the resend
        // alone.
        EXPECT_TRUE(sent().isEmpty()) << "the chain does not go on";
        tick(2);
        EXPECT_EQ(sent(), QStringList{read.request}) << "asked again";
    }
    EXPECT_TRUE(env.boxes.shown().isEmpty());
    // Answers the request resent in the last pass, which shows that a read still completes after a
    // damaged reply.
    reply(read.whole);
    EXPECT_EQ(stored(), read.storedWhole);
    EXPECT_EQ(sent(), read.next.isEmpty() ? QStringList{} : QStringList{read.next});
}

TEST_P(Torvex106OneItemReplyTest, AWholeReplyIsStoredInEveryLayoutTheDriverMayUse) {
    const OneItemRead& read = GetParam();
    for (const QString& text : QStringList{read.whole} + read.alsoWhole) {
        SCOPED_TRACE(text.toStdString());
        // A whole reply moves the transfer on, so it is put back to its row for each text. From
        // the second text on the value is already stored, and the following request is what shows
        // acceptance.
        read.begin(m());
        ask(read.request);
        reply(text);
        EXPECT_EQ(stored(), read.storedWhole);
        EXPECT_EQ(sent(), read.next.isEmpty() ? QStringList{} : QStringList{read.next});
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryOneItemReply, Torvex106OneItemReplyTest,
    ::testing::Values(
        OneItemRead{"Parameter",
                    [](Module& m) {
                        // The 5 is the row being read, matching 0PR5; a good reply moves on to
                        // 0PR6. 7B is 7 * 16 + 11 = 123.
                        m.PrmXfer = {false, true, 5};
                    },
                    "0PR5", "0PR0000007B",
                    [](const Forms& f, const Module&) { return f.prmTbl->TxtPrm[5]->text(); }, "123", "0PR6"},
        OneItemRead{"Version",
                    [](Module&) {},
                    "0PR77",
                    "0PR0000006F",
                    [](const Forms&, const Module& m) { return QString::number(m.link.RomVersion); },
                    "111",
                    "",
                    {},
                    {"0PR00010000", "0PRFFFF7FFF"}},
        OneItemRead{"Point",
                    [](Module& m) {
                        m.PtblXfer = {false, true, 3};
                    },
                    "0TR3",
                    PointReply(),
                    [](const Forms& f, const Module&) {
                        // Joins two fields of the row, so that one comparison covers both the
                        // position and the wait time.
                        return f.pointTbl->TextPosition[3]->text() + u'/' +
                               f.pointTbl->TextWaitTime[3]->text();
                    },
                    "-1000/65535",
                    "0TR4",
                    {PointReply().chopped(1), PointReply().replace(u';', u',')}},
        OneItemRead{"Velocity",
                    [](Module& m) {
                        m.ComXfer = {false, true, 3};
                    },
                    "0VR3", "0VR0ABC",
                    [](const Forms& f, const Module&) { return f.comTbl->TextCom[3]->text(); }, "2748",
                    "0VR4"},
        OneItemRead{"AccelerationTime",
                    [](Module& m) {
                        // Three reads share ComXfer, whose index runs over the whole table: row 12
                        // is requested as item 2 of 0CR, and row 23 below as item 3 of 0QR.
                        m.ComXfer = {false, true, 12};
                    },
                    "0CR2", "0CR000F423F",
                    [](const Forms& f, const Module&) { return f.comTbl->TextCom[12]->text(); }, "999999",
                    "0CR3"},
        OneItemRead{"Torque",
                    [](Module& m) {
                        m.ComXfer = {false, true, 23};
                    },
                    "0QR3", "0QR3A98",
                    [](const Forms& f, const Module&) { return f.comTbl->TextCom[23]->text(); }, "15000",
                    "0QR4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneItemRepliesTest, DecodeExactlyTheirDigits) {
    EXPECT_EQ(DecodeOneItemValue(QStringLiteral("0CR000F423F"), 8), 999999);
    // Four digits are read as a signed 16-bit number, so FFFF is -1. One digit more or less, or a
    // trailing separator, gives no value.
    EXPECT_EQ(DecodeOneItemValue(QStringLiteral("0VRFFFF"), 4), -1);
    EXPECT_EQ(DecodeOneItemValue(QStringLiteral("0VRffff"), 4), -1) << "either letter case";
    EXPECT_EQ(DecodeOneItemValue(QStringLiteral("0VR0FFFF"), 4), std::nullopt);
    EXPECT_EQ(DecodeOneItemValue(QStringLiteral("0VRFFF"), 4), std::nullopt);
    EXPECT_EQ(DecodeOneItemValue(QStringLiteral("0VRFFFF;"), 4), std::nullopt);
    // The eight digits must fit a signed 16-bit version: 7FFF is the highest, and the lowest needs
    // its sign carried through the upper half, as in FFFF8000.
    EXPECT_EQ(DecodeDriverVersion(QStringLiteral("0PR00007FFF")), 32767);
    EXPECT_EQ(DecodeDriverVersion(QStringLiteral("0PRFFFF8000")), -32768);
    EXPECT_EQ(DecodeDriverVersion(QStringLiteral("0PR00008000")), std::nullopt)
        << "0000xxxx reads as 0 to 65535, and 32768 does not fit";
    // Spaces separate the fields as well as semicolons do. FFFFFC18 is -1000, but FFFF as wait
    // time is 65535, not -1 as in DecodeOneItemValue.
    const auto row = DecodePointRead(QStringLiteral("0TR002D FFFFFC18 3 2 FFFF"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->PosTor, 5);
    EXPECT_EQ(row->Position, -1000);
    EXPECT_EQ(row->WaitTime, 65535);
    EXPECT_FALSE(DecodePointRead(QStringLiteral("0TR002D;FFFFFC18;3;2;FFFF;;")));
    EXPECT_FALSE(DecodePointRead(QStringLiteral("0TR002D;FFFFFC18;3;2;FFF")));
}
