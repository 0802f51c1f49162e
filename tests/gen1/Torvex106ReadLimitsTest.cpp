// Values read from the drive outside the program's own limits for their items, as the driver and
// the user see them: such an answer stores nothing and is asked for again; the drive's value then
// counts, and the same value given twice is what the drive holds, shown as it is without a box.
#include "InsideLimits.h"
#include "PointTablesFixture.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/PrmTbl.h"

#include <functional>

using namespace torvex106;

namespace {

// "pa" of axis 0: parameter n holds n inside its limits; parameter 27 (0 to 5) holds `p27`.
QString ParametersWith27(std::int32_t p27) {
    return testing_support::ParametersReplyText(
        [p27](int n) { return n == 27 ? p27 : InsideParameterLimits(n, n); });
}

// "ta" of axis 0 as AllPointsReplyText, with point 7's position (-99999999 to 99999999) `position`.
QString PointsWith7At(std::int32_t position) {
    QString text = AllPointsReplyText();
    const int start = 3 + 7 * kPointRowReplyLength + 5; // 0-based index of the position field
    return text.replace(start, 8,
                        QStringLiteral("%1").arg(std::uint32_t(position), 8, 16, QChar(u'0')).toUpper());
}

// "ca" of axis 0 as AllComTableReplyText, with velocity 4 (0 to 4500) `velocity`.
QString ComTableWithVelocity4(int velocity) {
    QString text = AllComTableReplyText();
    return text.replace(3 + 5 * 4, 4, QStringLiteral("%1").arg(velocity, 4, 16, QChar(u'0')).toUpper());
}

QString PointRead(std::int32_t position) {
    return "0TR" + PointRowReplyText(5, position, 3, 2, 100);
}

struct LimitedRead {
    const char* name;
    std::function<void(Module&)> begin; // the transfer the read belongs to, busy
    QString request;
    QString outside; // an answer with a value outside the item's limits
    QString inside;  // the drive's answer
    std::function<QString(const Forms&, const Module&)> shown; // the item's box and stored value
    QString outsideShown;
    QString insideShown;

    friend void PrintTo(const LimitedRead& read, std::ostream* out) { *out << read.name; }
};

class Torvex106ReadLimitsTest : public PointTablesFixture, public ::testing::WithParamInterface<LimitedRead> {
protected:
    void SetUp() override {
        startLinked();
        GetParam().begin(m());
        ask(GetParam().request);
    }
    QString shown() { return GetParam().shown(f(), m()); }
    // The first answer stores nothing, goes no further and is asked for again at once: no failure
    // of the line, it costs no try.
    void expectAskedAgain(const QString& before) {
        EXPECT_EQ(shown(), before) << "nothing stored";
        EXPECT_EQ(sent(), QStringList{GetParam().request}) << "asked again at once, and only that";
        EXPECT_EQ(exchange().RetryCount(), 0) << "no try spent";
        EXPECT_EQ(exchange().TickCount(), 0) << "the second ask waits its whole time";
    }
};

} // namespace

TEST_P(Torvex106ReadLimitsTest, AnAnswerOutsideTheLimitsIsAskedForAgainAndTheDrivesValueStored) {
    const QString before = shown();
    reply(GetParam().outside);
    expectAskedAgain(before);
    reply(GetParam().inside);
    EXPECT_EQ(shown(), GetParam().insideShown);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

TEST_P(Torvex106ReadLimitsTest, TheSameOutsideValueTwiceIsTheDrivesAndIsShownAsItIs) {
    const QString before = shown();
    reply(GetParam().outside);
    expectAskedAgain(before);
    reply(GetParam().outside);
    EXPECT_EQ(shown(), GetParam().outsideShown);
    EXPECT_FALSE(sent().isEmpty()) << "the read goes on";
    EXPECT_TRUE(env.boxes.shown().isEmpty()) << "no failure box";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfRead, Torvex106ReadLimitsTest,
    ::testing::Values(
        LimitedRead{"Parameters",
                    [](Module& m) {
                        m.PrmXfer = {false, true, 0};
                    },
                    "0pa", ParametersWith27(12345), ParametersWith27(5),
                    [](const Forms& f, const Module& m) {
                        return f.prmTbl->TxtPrm[27]->text() + u'/' + QString::number(m.params.ParamValue[27]);
                    },
                    "12345/12345", "5/5"},
        LimitedRead{"Points",
                    [](Module& m) {
                        m.PtblXfer = {false, true, 0};
                    },
                    "0ta", PointsWith7At(123456789), AllPointsReplyText(),
                    [](const Forms& f, const Module& m) {
                        return f.pointTbl->TextPosition[7]->text() + u'/' +
                               QString::number(m.points.PointRows[7].Position);
                    },
                    "123456789/123456789", "-25000/-25000"},
        LimitedRead{"Commands",
                    [](Module& m) {
                        m.ComXfer = {false, true, 0};
                    },
                    "0ca", ComTableWithVelocity4(5000), AllComTableReplyText(),
                    [](const Forms& f, const Module& m) {
                        return f.comTbl->TextCom[4]->text() + u'/' + QString::number(m.com.ComVelocity[4]);
                    },
                    "5000/5000", "500/500"},
        LimitedRead{"ParameterItem",
                    [](Module& m) {
                        m.PrmXfer = {false, true, 5};
                    },
                    "0PR5", "0PRFFFFFFFF", "0PR0000007B",
                    [](const Forms& f, const Module& m) {
                        return f.prmTbl->TxtPrm[5]->text() + u'/' + QString::number(m.params.ParamValue[5]);
                    },
                    "-1/-1", "123/123"},
        LimitedRead{"PointItem",
                    [](Module& m) {
                        m.PtblXfer = {false, true, 3};
                    },
                    "0TR3", PointRead(100000000), PointRead(-1000),
                    [](const Forms& f, const Module& m) {
                        return f.pointTbl->TextPosition[3]->text() + u'/' +
                               QString::number(m.points.PointRows[3].Position);
                    },
                    "100000000/100000000", "-1000/-1000"},
        LimitedRead{"VelocityItem",
                    [](Module& m) {
                        m.ComXfer = {false, true, 3};
                    },
                    "0VR3", "0VR1388", "0VR0ABC",
                    [](const Forms& f, const Module& m) {
                        return f.comTbl->TextCom[3]->text() + u'/' + QString::number(m.com.ComVelocity[3]);
                    },
                    "5000/5000", "2748/2748"},
        LimitedRead{"AccelerationTimeItem",
                    [](Module& m) {
                        m.ComXfer = {false, true, 12};
                    },
                    "0CR2", "0CR000F4240", "0CR000F423F",
                    [](const Forms& f, const Module& m) {
                        return f.comTbl->TextCom[12]->text() + u'/' + QString::number(m.com.ComAtc[2]);
                    },
                    "1000000/1000000", "999999/999999"},
        LimitedRead{"TorqueItem",
                    [](Module& m) {
                        m.ComXfer = {false, true, 23};
                    },
                    "0QR3", "0QRFFFF", "0QR03E8",
                    [](const Forms& f, const Module& m) {
                        return f.comTbl->TextCom[23]->text() + u'/' + QString::number(m.com.ComTorque[3]);
                    },
                    "-1/-1", "1000/1000"}),
    [](const auto& info) { return std::string(info.param.name); });
