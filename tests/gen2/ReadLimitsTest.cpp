// Values read from the drive outside the program's edit ranges, as the driver and the user see
// them: such an answer stores nothing and is asked for again; the drive's value then counts, and
// the same value given twice is what the drive holds, taken as it is without a box.
#include "gen2/protocol/ReadLimits.h"

#include "InRangeReplies.h"
#include "PointTestTexts.h"
#include "PrmWritFixture.h"
#include "gen2/protocol/InputHelpers.h"
#include "gen2/protocol/PrmDefinitions.h"
#include "gen2/windows/Tbl_Writ.h"

#include <algorithm>
#include <array>
#include <functional>

using namespace torvex2;

namespace {

// "R" for block 0 of a drive whose parameter n holds n inside its range, parameter 10 (0/15)
// `p10`; the sum field as the drive computes it.
QByteArray Block0With10(std::int32_t p10) {
    QByteArray text = "R";
    std::int32_t sum = 0;
    for (int n = 0; n < 40; ++n) {
        const auto value =
            n == 10 ? p10 : std::int32_t(ClampToRange(n, Torvex2Texts().Text(PrmRangeTextId(n))));
        text += ';' + QByteArray::number(value, 16).toUpper();
        sum += value;
    }
    return Reply(text + ';' + QByteArray::number(std::uint16_t(sum), 16).toUpper());
}

QByteArray PointWithAccel(std::int32_t accel) {
    return Reply(PointAnswer(accel));
}

class ReadLimitsTest;

struct LimitedRead {
    const char* name;
    QByteArray (ReadLimitsTest::*start)(); // starts the read; its first request
    QByteArray outside;                    // an answer with a value outside the item's range
    QByteArray damaged;                    // the same with a digit of that value damaged, still outside
    QByteArray inside;                     // the drive's answer
    QString (ReadLimitsTest::*shown)();
    QString outsideShown;
    QString insideShown;
    QByteArray next; // the request after a taken answer

    friend void PrintTo(const LimitedRead& read, std::ostream* out) { *out << read.name; }
};

class ReadLimitsTest : public PrmWritFixture, public ::testing::WithParamInterface<LimitedRead> {
public:
    QByteArray startParameterRead() {
        prm().CmdRW_Click(0);
        return answer(Reply("S;0;0;0;0"));
    }
    QByteArray startPageRead() {
        reply(Reply("S;0;0;0;0")); // the status poll in flight ends; the read goes next
        windows().tblWrit->CmdRW[2]->click();
        transmit();
        return lastSent();
    }
    QString parameter10() { return text(10); }
    QString point0Accel() {
        return QString::number(module().Points.PointData[std::size_t(PointWordIndex(0, kWordAccel))]);
    }

protected:
    // A drive identified, its first status poll in flight.
    void SetUp() override {
        PrmWritFixture::SetUp();
        identify();
        transmit();
        clearSent();
    }
    QByteArray start() { return (this->*GetParam().start)(); }
    QString shown() { return (this->*GetParam().shown)(); }
};

} // namespace

TEST_P(ReadLimitsTest, AnAnswerOutsideTheRangeIsAskedForAgainAndTheDrivesValueStored) {
    const QByteArray request = start();
    const QString before = shown();
    const auto sentBefore = sent().size();
    EXPECT_EQ(answer(GetParam().outside), request) << "asked again";
    EXPECT_EQ(sent().size(), sentBefore + 1);
    EXPECT_EQ(shown(), before) << "nothing stored";
    EXPECT_EQ(answer(GetParam().inside), GetParam().next);
    EXPECT_EQ(shown(), GetParam().insideShown);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

TEST_P(ReadLimitsTest, TheSameOutsideValueTwiceIsTheDrivesAndIsTakenAsItIs) {
    const QByteArray request = start();
    EXPECT_EQ(answer(GetParam().outside), request) << "asked again";
    EXPECT_EQ(answer(GetParam().outside), GetParam().next);
    EXPECT_EQ(shown(), GetParam().outsideShown);
    EXPECT_TRUE(env.boxes.shown().isEmpty()) << "no failure box";
}

TEST_P(ReadLimitsTest, AskingAgainForAnOutsideValueIsNoFailedTryOfTheLine) {
    // Each ask goes at once; one answer damaged among them does not make three failed tries.
    const QByteArray request = start();
    EXPECT_EQ(answer(GetParam().outside), request);
    EXPECT_EQ(answer(GetParam().damaged), request);
    EXPECT_EQ(answer(GetParam().outside), request);
    EXPECT_EQ(answer(GetParam().outside), GetParam().next);
    EXPECT_EQ(shown(), GetParam().outsideShown);
    EXPECT_TRUE(env.boxes.shown().isEmpty()) << "no failure box";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfRead, ReadLimitsTest,
    ::testing::Values(LimitedRead{"ParameterBlock", &ReadLimitsTest::startParameterRead, Block0With10(1234),
                                  Block0With10(1284), Block0With10(10), &ReadLimitsTest::parameter10, " 1234",
                                  " 10", Frame("R;01")},
                      LimitedRead{"Point", &ReadLimitsTest::startPageRead, PointWithAccel(157457),
                                  PointWithAccel(157417), PointWithAccel(9841), &ReadLimitsTest::point0Accel,
                                  "157457", "9841", Frame("TBLR2;1")}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct WordCase {
    const char* name;
    int word;
    std::int32_t value;
    bool inside;
};

// Every other word of the point lies inside its range.
bool PointInside(int word, std::int32_t value) {
    std::array<std::int32_t, kWordsPerPoint> words{0, 1, 1, 0, 0, 0, -1, -1, -1, 0, 0, 0, -1};
    words[std::size_t(word)] = value;
    const ReadValues reads = PointReads(3, words, Torvex2Texts());
    return std::ranges::all_of(reads, [](const platform::ReadValue& read) { return read.inside; });
}

} // namespace

TEST(PointReadsTest, EachWordIsJudgedByTheRangesOfTheColumnsThatShowIt) {
    const WordCase cases[]{
        {"move at its limit", kWordMove, -9999999, true},
        {"move beyond it", kWordMove, 10000000, false},
        {"speed 0", kWordSpeed, 0, false},
        {"the end of a run", kWordNext, 256, true},
        {"a next point from an old table", kWordNext, 1255, true},
        {"a next point beyond", kWordNext, 1256, false},
        {"every flag, sensor mode 2, M code 15", kWordFlags, 0xF07 | (2 << kFlagSenseShift), true},
        {"sensor mode 3", kWordFlags, 3 << kFlagSenseShift, false},
        {"an unused branch", kWordBranch2, -1, true},
        {"a branch below unused", kWordBranch2, -2, false},
        {"a loop count of 101", kWordLoopCount, 101, false},
        {"torque 300", kWordTorque, 300, true},
        {"an unused loop clear", kWordLoopClear, -1, true},
        {"a loop clear beyond the table", kWordLoopClear, 256, false},
    };
    for (const WordCase& c : cases)
        EXPECT_EQ(PointInside(c.word, c.value), c.inside) << c.name;
}

TEST(ParamBlockReadsTest, UserParametersByTheirRangesServiceParametersAlwaysInside) {
    const auto insideAt = [](int block, int k, std::int32_t value) {
        std::vector<std::int32_t> fields(41, 0);
        fields[std::size_t(k)] = value;
        return ParamBlockReads(block, fields, Torvex2Texts())[std::size_t(k)].inside;
    };
    EXPECT_TRUE(insideAt(0, 0, 14));
    EXPECT_FALSE(insideAt(0, 0, 15));
    EXPECT_FALSE(insideAt(0, 5, 1)) << "a range of 0/0";
    EXPECT_TRUE(insideAt(1, 20, -1)) << "hexadecimal parameter 60, the whole 32-bit range";
    EXPECT_FALSE(insideAt(1, 5, 65536)) << "hexadecimal parameter 45, 0/65535";
    EXPECT_TRUE(insideAt(2, 0, -123456789)) << "service parameter 80 has no range";
    EXPECT_EQ(ParamBlockReads(2, std::vector<std::int32_t>(31, 0), Torvex2Texts()).size(), 30u)
        << "the sum field is no value";
}
