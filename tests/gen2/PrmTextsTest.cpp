// The parameter editor's texts as the string table and the fixed labels hold them.
#include "PrmTestStrings.h"
#include "gen2/protocol/PrmDefinitions.h"
#include "gen2/protocol/PrmEditRules.h"
#include "gen2/protocol/RomSupportCheck.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

namespace torvex2 {
namespace {

// Loads the real string table for the tests that look up the editor's names, ranges, help and
// messages by ID. Units, service labels and the hexadecimal mark come from functions that take the
// parameter number instead. A change to the table or to the ID functions therefore shows up here
// as a wrong text.
platform::StringTable strings() {
    return Torvex2TestStrings();
}

TEST(PrmTexts, EveryUserParameterHasNameRangeAndHelp) {
    const auto table = strings();
    for (int n = 0; n < kUserParamCount; ++n) {
        SCOPED_TRACE(n);
        // The name starts with the parameter number padded to two digits and a full-width colon,
        // so parameter 4 must begin with "04：".
        EXPECT_TRUE(
            table.Text(PrmNameLabelId(n)).startsWith(QStringLiteral("%1：").arg(n, 2, 10, QChar(u'0'))));
        // The slash parts the lower limit from the upper one, as in "0/14".
        EXPECT_TRUE(table.Text(PrmRangeTextId(n)).contains(u'/'));
        // The range text is stored a second time under an ID 10000 higher, and both copies must
        // stay equal.
        EXPECT_EQ(table.Text(10000 + PrmRangeTextId(n)), table.Text(PrmRangeTextId(n)));
        EXPECT_FALSE(table.Text(PrmHelpTextId(n)).isEmpty());
    }
}

TEST(PrmTexts, SampleLabelsAndRanges) {
    const auto table = strings();
    const struct {
        int n;
        const char* label;
        const char* range;
        const char* unit;
    } cases[] = {
        {0, "00：軸番号", "0/14", ""},
        {4, "04：ﾊﾟﾙｽ列指令ﾏﾙﾁﾌﾟﾗｲ", "1/65535", ""},
        {5, "05：", "0/0", ""},
        {6, "06：正転ソフトOT", "-99999999/99999999", "(Pulse)"},
        {17, "17：位置偏差最大値", "0/99999", "(Encoder Pulse)"},
        {19, "19：ﾄﾙｸ完了/VZR出力範囲", "0/4500", "(rpm)"},
        {43, "43：通信フォーマット選択", "0/31", "(Bit)"},
        {49, "49：モータ電源電圧", "24/36", "(V)"},
        {53, "53：起動時ﾎｰﾙﾄﾞ時間", "500/999999", "(ms)"},
        {60, "60：拡張入力設定1", "-2147483648/2147483647", "(Bit)"},
        {76, "76：逆転トルクリミッタ", "0/300", "(%)"},
        {79, "79：", "0/0", ""},
    };
    // Parameters 5 and 79 have a bare number as their name and the range "0/0", yet they still
    // need both table entries. A parameter without a unit gives an empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(table.Text(PrmNameLabelId(c.n)), QString::fromUtf8(c.label));
        EXPECT_EQ(table.Text(PrmRangeTextId(c.n)), QString::fromUtf8(c.range));
        EXPECT_EQ(PrmUnitLabel(c.n), QString::fromUtf8(c.unit));
    }
}

TEST(PrmTexts, ServiceLabelsAreFixed) {
    EXPECT_EQ(ServiceParamLabel(80), QStringLiteral("80：ﾓｰﾀ選択"));
    EXPECT_EQ(ServiceParamLabel(99), QStringLiteral("99：ｴﾝｺｰﾀﾞ座標補償ﾃﾞｰﾀ"));
    EXPECT_EQ(ServiceParamLabel(100), QStringLiteral("100："));
    EXPECT_EQ(ServiceParamLabel(109), QStringLiteral("109："));
}

TEST(PrmTexts, HexadecimalParametersAreTheEightTagged) {
    QList<int> hex;
    // The loop runs over the service parameters too, so the expected list also proves that none of
    // those is hexadecimal.
    for (int n = 0; n < kParamCount; ++n)
        if (IsHexParam(n)) hex << n;
    EXPECT_EQ(hex, (QList<int>{43, 45, 60, 61, 63, 65, 66, 68}));
}

TEST(PrmTexts, MessagesOfTheEditor) {
    const auto table = strings();
    EXPECT_EQ(table.Text(4397),
              QStringLiteral("ドライバの軸番号が変更されます。\r\n(変更は電源再投入後に適用され、\r\n"
                             " PC側の軸番号設定を変更する必要があります)\r\nこのまま書き込みますか？"));
    EXPECT_EQ(table.Text(4396), QStringLiteral("軸番号の変更"));
    // Just the end of this message is compared, including its closing line break.
    EXPECT_TRUE(table.Text(4401).endsWith(QStringLiteral("使用します)\r\n")));
    EXPECT_EQ(table.Text(4390), QStringLiteral("パラメータのファイルではありません"));
    EXPECT_EQ(table.Text(4391), QStringLiteral("ファイルが見つかりません"));
    EXPECT_EQ(table.Text(kRomRestrictionTitleId), QStringLiteral("ソフトウェアバージョンによる制限"));
}

} // namespace
} // namespace torvex2
