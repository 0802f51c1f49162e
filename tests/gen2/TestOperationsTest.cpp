// The command texts of the test-operation window, its number arguments and the reply as shown.
#include "gen2/protocol/TestOperations.h"

#include <gtest/gtest.h>
#include <variant>

using namespace torvex2;

namespace {

// Flattens a command result to one string, so that a single comparison covers both outcomes.
// std::get_if gives null when the variant holds anything but the command bytes, and that case
// becomes "refused".
std::string Sent(const NumberCommand& command) {
    const auto* text = std::get_if<QByteArray>(&command);
    return text ? text->toStdString() : "refused";
}

} // namespace

TEST(TestOperationsTest, EveryButtonHasItsCommandText) {
    using C = TestOpControl;
    const struct {
        C control;
        int index;
        const char* text;
    } cases[] = {
        {C::CmdON, 0, "SVON"},       {C::CmdON, 1, "EMCON;1"},    {C::CmdON, 2, "STRON"},
        {C::CmdON, 3, "ZSTRON"},     {C::CmdON, 4, "DECON"},      {C::CmdON, 5, "HOLDON"},
        {C::CmdON, 6, "SBKON"},      {C::CmdON, 7, "EXIN1ON"},    {C::CmdON, 8, "EXIN2ON"},
        {C::CmdON, 9, "EXIN3ON"},    {C::CmdON, 10, "STRP"},      {C::CmdON, 11, "ZSTRP"},
        {C::CmdON, 12, "EMCON;2"},   {C::CmdON, 13, "RSELON"},    {C::CmdON, 14, "MFINON"},
        {C::CmdOFF, 0, "SVOFF"},     {C::CmdOFF, 1, "EMCOFF"},    {C::CmdOFF, 2, "STROFF"},
        {C::CmdOFF, 3, "ZSTROFF"},   {C::CmdOFF, 4, "DECOFF"},    {C::CmdOFF, 5, "HOLDOFF"},
        {C::CmdOFF, 6, "SBKOFF"},    {C::CmdOFF, 7, "EXIN1OFF"},  {C::CmdOFF, 8, "EXIN2OFF"},
        {C::CmdOFF, 9, "EXIN3OFF"},  {C::CmdOFF, 13, "RSELOFF"},  {C::CmdOFF, 14, "MFINOFF"},
        {C::CmdSTEP, 0, "STEP0P"},   {C::CmdSTEP, 1, "STEP1P"},   {C::CmdSTEP, 2, "STEP2P"},
        {C::CmdSTEP, 3, "STEP3P"},   {C::CmdSTEP, 4, "STEP0N"},   {C::CmdSTEP, 5, "STEP1N"},
        {C::CmdSTEP, 6, "STEP2N"},   {C::CmdSTEP, 7, "STEP3N"},   {C::CmdSTPON, 0, "STEP0ON"},
        {C::CmdSTPON, 1, "STEP1ON"}, {C::CmdSTPON, 2, "STEP2ON"}, {C::CmdSTPON, 3, "STEP3ON"},
        {C::CmdSTPON, 4, "STEPOFF"}, {C::CmdTSLON, 0, "TSEL0ON"}, {C::CmdTSLON, 1, "TSEL1ON"},
        {C::CmdTSLON, 2, "TSEL2ON"}, {C::CmdTSLON, 3, "TSEL3ON"}, {C::CmdTSLON, 4, "TSEL4ON"},
        {C::CmdTSLON, 5, "TSELOFF"}, {C::CmdJOG, 0, "PJOG"},      {C::CmdJOG, 1, "NJOG"},
        {C::CmdJOG, 2, "JOGOFF"},    {C::CmdSTP, 0, "STOP"},      {C::CmdRESET, 0, "RESET"},
        {C::CmdTDIN, 0, "TDIN"},
    };
    // Only the counts are compared here and the loop below checks the texts, so a button added to
    // TestOpButtons() needs its own row in the table.
    EXPECT_EQ(TestOpButtons().size(), std::size(cases));
    for (const auto& c : cases)
        EXPECT_EQ(TestOpCommand(c.control, c.index), c.text) << c.text;
    // The CmdOFF rows jump from 9 to 13. A pair without a command yields an empty text, checked
    // here for index 10.
    EXPECT_TRUE(TestOpCommand(C::CmdOFF, 10).isEmpty()) << "STRP has no off button";
}

TEST(TestOperationsTest, NumberArgumentsAreReadRoundedAndWrittenInHexadecimal) {
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range applies to the
    // rounded value, so -0.5 passes as 0, while 255.5 becomes 256, which ZSET writes as 100 and
    // PNT refuses. Negative numbers go out as 32-bit two's complement, -1 as FFFFFFFF. PNT pads to
    // two digits. Blanks between digits are skipped, so " 1 2 " is 12, or C.
    const struct {
        const char* typed;
        const char* zset;
        const char* pnt;
    } cases[] = {
        {"100", "ZSET;64", "PNT;64"},
        {"-1", "ZSET;FFFFFFFF", "refused"},
        {"abc", "ZSET;0", "PNT;00"},
        {"", "ZSET;0", "PNT;00"},
        {"2.5", "ZSET;2", "PNT;02"},
        {"3.5", "ZSET;4", "PNT;04"},
        {"&H10", "ZSET;10", "PNT;10"},
        // Reading stops at the "x": the number typed is 0.
        {"0x10", "ZSET;0", "PNT;00"},
        {" 1 2 ", "ZSET;C", "PNT;0C"},
        {"5", "ZSET;5", "PNT;05"},
        {"255", "ZSET;FF", "PNT;FF"},
        {"255.5", "ZSET;100", "refused"},
        {"-0.5", "ZSET;0", "PNT;00"},
        {"256", "ZSET;100", "refused"},
        {"300", "ZSET;12C", "refused"},
        {"2147483647", "ZSET;7FFFFFFF", "refused"},
        {"-2147483648", "ZSET;80000000", "refused"},
        {"2147483647.5", "refused", "refused"},
        {"-2147483649", "refused", "refused"},
        {"1E30", "refused", "refused"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(Sent(ZsetCommand(typed)), c.zset) << c.typed;
        // ESET shares the ZSET expectations: dropping the Z from "ZSET;64" and prefixing E gives
        // "ESET;64". "refused" must pass through unchanged. Wrapping it in std::string compares
        // characters rather than pointers.
        const std::string eset =
            c.zset == std::string("refused") ? c.zset : "E" + std::string(c.zset).substr(1);
        EXPECT_EQ(Sent(EsetCommand(typed)), eset) << c.typed;
        EXPECT_EQ(Sent(PntCommand(typed)), c.pnt) << c.typed;
    }
}

TEST(TestOperationsTest, RefusalsNameTheRangeTheCommandCarries) {
    // std::get throws if the command was accepted, which fails the test. 256 is the first whole
    // number past the maximum.
    const auto point = std::get<ArgumentOutOfRange>(PntCommand(u"256"));
    EXPECT_EQ(point.minimum, 0);
    EXPECT_EQ(point.maximum, 255);
    // This is 2 to the power 32, which would wrap to 0 in 32 bits, so the range has to be checked
    // before narrowing.
    const auto origin = std::get<ArgumentOutOfRange>(ZsetCommand(u"4294967296"));
    EXPECT_EQ(origin.minimum, -2147483648.0);
    EXPECT_EQ(origin.maximum, 2147483647.0);
}

TEST(TestOperationsTest, ControlCharactersOfAReplyAreNamed) {
    // The literal is split because a hex escape takes in every hex digit that follows, so the 0
    // and 1 would join \x02.
    EXPECT_EQ(ReadableReplyText("\x02"
                                "01;SVON\x03"),
              "<STX>01;SVON<ETX>");
    EXPECT_EQ(ReadableReplyText("\x04"), "<EOT>");
    // The explicit length of 5 keeps the NUL from ending the text after "a".
    EXPECT_EQ(ReadableReplyText(QByteArray("a\0b\x1f\x7f", 5)), "a<NUL>b<US><DEL>");
    EXPECT_EQ(ReadableReplyText("\x16\x17"), "<SYN><ETB>");
    // Angle brackets already in the reply stay as they are, and byte E9 is read as Latin-1.
    EXPECT_EQ(ReadableReplyText("<b>x</b>\xe9"), QString("<b>x</b>") + QChar(0xE9));
    EXPECT_EQ(ReadableReplyText({}), "");
}
