// Which parameters the driver's firmware version cannot take, and the caution that lists them.
#include "gen2/protocol/RomSupportCheck.h"

#include "PrmTestStrings.h"

#include <gtest/gtest.h>

namespace torvex2 {
namespace {

// Keeps the order in which RomRestrictedParams gives the parameters, as the order test below
// depends on it.
QList<int> listed(const PrmTexts& texts, int rom) {
    QList<int> params;
    for (const RomRestriction& r : RomRestrictedParams(texts, rom))
        params << r.param;
    return params;
}

// The other parameters keep their initial texts, which Matrix shows are not listed, so a listed
// parameter comes from a value given here.
PrmTexts with(std::initializer_list<std::pair<int, const char*>> values) {
    PrmTexts texts = InitialPrmTexts();
    for (const auto& [n, text] : values)
        texts[n] = QString::fromLatin1(text);
    return texts;
}

TEST(RomSupportCheck, Matrix) {
    const struct {
        int param;
        const char* value;
        // The highest version that still lists the value. The test tries it and the next one: for
        // parameter 59, version 209 lists it and 210 does not.
        int lastRomThatLists;
    } cases[] = {
        {59, " 100", 209}, {68, "F", 219}, {75, " 150", 211}, {76, " 150", 211}, {27, " 7", 223},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        const PrmTexts texts = with({{c.param, c.value}});
        EXPECT_EQ(listed(texts, c.lastRomThatLists), QList<int>{c.param});
        EXPECT_EQ(listed(texts, c.lastRomThatLists + 1), QList<int>{});
        EXPECT_EQ(listed(InitialPrmTexts(), c.lastRomThatLists), QList<int>{});
    }
}

TEST(RomSupportCheck, ValuesThatNeedNoCaution) {
    // 7 is listed for this parameter up to version 223, so 6 at version 100 shows that the value
    // decides here and not the version.
    EXPECT_TRUE(listed(with({{27, " 6"}}), 100).isEmpty());
    EXPECT_TRUE(listed(with({{68, "0"}}), 100).isEmpty());
    EXPECT_EQ(listed(with({{59, "-5"}}), 209), QList<int>{59}); // any value but 0
    EXPECT_EQ(listed(with({{68, "-1"}}), 219), QList<int>{68});
}

TEST(RomSupportCheck, FixedOrderAndMessage) {
    // Version 200 is below every limit in Matrix, so all five are listed. The expected order is
    // neither the one given here nor ascending, as 27 comes last.
    const PrmTexts texts = with({{27, " 7"}, {76, " 1"}, {75, " 1"}, {68, "1"}, {59, " 1"}});
    const auto restrictions = RomRestrictedParams(texts, 200);
    QList<int> params;
    for (const auto& r : restrictions)
        params << r.param;
    EXPECT_EQ(params, (QList<int>{59, 68, 75, 76, 27}));

    const auto strings = Torvex2TestStrings();
    const auto message = RomRestrictionMessage(RomRestrictedParams(with({{27, " 7"}}), 223), strings, 0);
    EXPECT_EQ(message, QStringLiteral(
                           "パラメータ27：原点復帰方式\r\n\r\n"
                           "現在のドライバソフトウェアバージョンでは数値を入力できません。\r\n"
                           "「0」に変更して書き込みますか？\r\n(「キャンセル」すると書き込みを中止します)"));
}

} // namespace
} // namespace torvex2
