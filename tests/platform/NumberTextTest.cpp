/*
 * Checks conversions between numbers and text against tables of inputs and expected results:
 * lenient and strict reading, rounding halves to even, narrowing to 16 and 32 bits, and
 * hexadecimal, general and two-decimal output. The table tests loop over their rows and put the
 * input in a scoped trace, so a failing row names itself. Doubles are compared exactly, with no
 * tolerance, so a result one unit off in the last place fails. Negative zero equals zero and NaN
 * equals nothing, so both need checks of their own wherever a double is the result. The last test
 * chains the lenient reader into the general writer.
 */
#include "platform/NumberText.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace {

using platform::DecimalText;
using platform::FormatFixed2;
using platform::Hex16;
using platform::Hex32;
using platform::IsNumeric;
using platform::ParseLeadingNumber;
using platform::RoundHalfEven;
using platform::SaturateToInt32;
using platform::ToInt16;
using platform::ToInt32;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Reading that overflows ends at this value rather than at infinity.
constexpr double kMax = std::numeric_limits<double>::max();
constexpr std::int32_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kI32Max = std::numeric_limits<std::int32_t>::max();

// Converts from UTF-8, so the tables can hold ordinary strings, some of them built by repeating a
// digit. Texts beyond ASCII are tested apart, with UTF-16 literals.
double parse(const std::string& text) {
    return ParseLeadingNumber(QString::fromStdString(text));
}

// There is no field for failure, because the reader reports none: "abc" and "0" both give 0.
struct ParseCase {
    std::string text;
    double expected;
};

// The reader takes the longest start that forms a number and ignores the rest. An exponent without
// a digit is dropped whole, so "1e+-3" gives 1, while in "&H1E3" the E is a digit and the result
// is 483. Overflow is judged on the value and not on the count of digits: 300 zeros before a 1
// still give 1, but 300 F digits give the largest double. Sixteen F digits are 2^64 - 1, which a
// double can only hold as 2^64.
TEST(ParseLeadingNumber, ReadsTheNumberAtTheStart) {
    const ParseCase cases[] = {
        // No number at all.
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"-.", 0},
        {"--3", 0},
        {"+-3", 0},
        {"e5", 0},
        {".e5", 0},
        {"0x10", 0},
        // Plain decimal numbers and where reading stops.
        {"16", 16},
        {"+7", 7},
        {"-3", -3},
        {"2.5", 2.5},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"12abc", 12},
        {"1,000", 1},
        {"7-", 7},
        {"0000000000000000000000001", 1},
        {"1.50000000000000000000000000000000000001", 1.5},
        {"0.1", 0.1},
        {"99999999999", 99999999999.0},
        {"-99999999999", -99999999999.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        // Blanks, tabs and line feeds are ignored anywhere; other control characters stop.
        {"  16  ", 16},
        {"1 6", 16},
        {"1\t6\n", 16},
        {"\n-\t5", -5},
        {"- 2 . 5", -2.5},
        {"1 e 3", 1000},
        {"1\r6", 1},
        // Exponents: E or D, either case, optional sign; only with a digit after them.
        {"1e3", 1000},
        {"1E3", 1000},
        {"1d3", 1000},
        {"1D3", 1000},
        {"1e+3", 1000},
        {"1e-3", 0.001},
        {"2.5e1", 25},
        {".5e1", 5},
        {"-2.5D-1", -0.25},
        {"1e", 1},
        {"1e+", 1},
        {"1e-", 1},
        {"1ex", 1},
        {"1e+-3", 1},
        {"1e3.5", 1000},
        {"1e3e4", 1000},
        {"1e007", 1e7},
        // Beyond the range of a double: the largest finite value, or zero.
        {"1e400", kMax},
        {"-1e400", -kMax},
        {"1e99999999999999999999", kMax},
        {"1e-400", 0},
        {"-1e-99999999999999999999", 0},
        {"0e99999999999999999999", 0},
        {"0.000000000000000000000000000001e30", 1},
        // Hexadecimal and octal prefixes, either case; an unsigned magnitude.
        {"&H10", 16},
        {"&h10", 16},
        {"&HfF", 255},
        {"&HFFFF", 65535},
        {"&HFFFFFFFF", 4294967295.0},
        {"&HFFFFFFFFFFFFFFFF", 18446744073709551616.0},
        {"&H 1 0", 16},
        {" & H10", 16},
        {"&H1F.8", 31},
        {"&H1E3", 0x1E3},
        {"&H", 0},
        {"&HG", 0},
        {"&H" + std::string(300, 'F'), kMax},
        {"&H" + std::string(300, '0') + "1", 1},
        {"&O17", 15},
        {"&o17", 15},
        {"&O777", 511},
        {"&O18", 1},
        {"&O8", 0},
        {"&O1777777777777777777777", 18446744073709551616.0},
        {"&O" + std::string(400, '7'), kMax},
        // A sign before a prefix, or "&" without H or O, is no number.
        {"-&H10", 0},
        {"+&O7", 0},
        {"&10", 0},
        {"&", 0},
    };
    for (const auto& c : cases) {
        // The quotes make blank and empty texts visible in the failure message.
        SCOPED_TRACE("text: \"" + c.text + "\"");
        // This comparison would let -0 pass as 0; ZeroIsNeverNegative looks at the sign.
        EXPECT_EQ(parse(c.text), c.expected);
    }
}

// The first character outside ASCII ends the reading with what was gathered so far. A reader built
// on Unicode's digit and space classes would wrongly give 12 for the full-width digits and for the
// no-break space.
TEST(ParseLeadingNumber, NonAsciiCharactersStopReading) {
    EXPECT_EQ(ParseLeadingNumber(u"12\u00B0C"), 12);
    EXPECT_EQ(ParseLeadingNumber(u"\uFF11\uFF12"), 0); // full-width digits
    EXPECT_EQ(ParseLeadingNumber(u"\u00A012"), 0);     // no-break space is not a blank
    // The ordinary blank before the 4 would be skipped; had the ideographic space been skipped
    // too, the result would be 34.
    EXPECT_EQ(ParseLeadingNumber(u"3\u3000 4"), 3);    // nor is the ideographic space
}

// A minus sign could survive in several ways: on a written zero, on a value that underflows such
// as "-1e-400", or on a text with no digits at all. Each must come back as plain zero, which only
// the sign bit can show.
TEST(ParseLeadingNumber, ZeroIsNeverNegative) {
    for (const std::string text : {"-0", "-0.0", "-0e5", "-1e-400", "-", "-abc"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(std::signbit(parse(text)));
    }
}

// One row serves two checks: whether the optional is filled is the answer expected of IsNumeric,
// and its content is what ParseLeadingNumber must return.
struct NumericCase {
    std::string text;
    std::optional<double> value; // the value of a numeric text; none when not numeric
};

// Blanks and tabs are allowed around the number but not inside it, and line feeds are refused even
// at the ends. The strict test is narrower than the lenient reader: "1 2" is refused here yet
// reads as 12, and "&H10" is refused yet reads as 16.
TEST(IsNumeric, AcceptsOnlyAWholeDecimalNumber) {
    const NumericCase cases[] = {
        {"0", 0},
        {"16", 16},
        {" 16 ", 16},
        {"\t16\t", 16},
        {"-5", -5},
        {"+5", 5},
        {".5", 0.5},
        {"5.", 5},
        {"-.5", -0.5},
        {"2.5e3", 2500},
        {"2.5E-3", 0.0025},
        {"1e+5", 1e5},
        {"1D2", 100},
        {"1d-2", 0.01},
        {".5e1", 5},
        {"99999999999", 99999999999.0},
        {"  -1.5E+10  ", -1.5e10},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+.", std::nullopt},
        {"e5", std::nullopt},
        {".e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1e5.5", std::nullopt},
        {"1e5e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 2", std::nullopt},
        {"1. 5", std::nullopt},
        {"1 e5", std::nullopt},
        {"- 5", std::nullopt},
        {"--5", std::nullopt},
        {"5-", std::nullopt},
        {"(5)", std::nullopt},
        {"&H10", std::nullopt},
        {"&O17", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"12abc", std::nullopt},
        {"\n5", std::nullopt},
        {"5\n", std::nullopt},
        {"5\r", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\"");
        const QString text = QString::fromStdString(c.text);
        EXPECT_EQ(IsNumeric(text), c.value.has_value());
        // A text that passes the test is read in full by the lenient reader.
        if (c.value) {
            // Rows that are not numeric are left out, since the reader may still find a number in
            // them, such as 12 in "12abc".
            EXPECT_EQ(ParseLeadingNumber(text), *c.value);
        }
    }
}

// The last text shows the difference from lenient reading: the reader stops at the degree sign and
// returns 12, while here the leftover character makes the whole text fail.
TEST(IsNumeric, RejectsNonAsciiDigitsAndBlanks) {
    EXPECT_FALSE(IsNumeric(u"\uFF11\uFF12"));
    EXPECT_FALSE(IsNumeric(u"\u00A012"));
    EXPECT_FALSE(IsNumeric(u"12\u00B0"));
}

struct RoundCase {
    double value;
    double expected;
};

// A half goes to the even side: 2.5 to 2, 3.5 to 4. Adding 0.5 and taking the floor would not do,
// even away from true halves: 0.49999999999999994 + 0.5 rounds to 1 in a double, so the result
// would be 1 instead of 0. From 2^52 up a double has no fraction and must come back unchanged. The
// literal 9007199254740993 is 2^53 + 1, which a double cannot hold, so both sides of that row are
// really 9007199254740992.
TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    const RoundCase cases[] = {
        {0, 0},
        {0.4, 0},
        {0.5, 0},
        {0.6, 1},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {-2.6, -3},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {2.4999999999999996, 2},
        {2.5000000000000004, 3},
        {4503599627370495.5, 4503599627370496.0}, // 2^52 - 0.5: the last representable half
        {4503599627370494.5, 4503599627370494.0},
        {9007199254740993.0, 9007199254740993.0},
        {1e300, 1e300},
        {-1e300, -1e300},
        {kInf, kInf},
        {-kInf, -kInf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.expected);
    }
    // NaN differs even from itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN)));
}

// The standard rounding functions keep the sign and turn -0.4 into -0. The table above cannot
// notice that, because -0 compares equal to 0.
TEST(RoundHalfEven, NeverGivesNegativeZero) {
    for (double v : {-0.0, -0.4, -0.5, -1e-300}) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(std::signbit(RoundHalfEven(v)));
    }
}

// T is the integer type converted to; an empty expected means the value does not fit and the
// conversion must say so.
template <typename T> struct ConvertCase {
    double value;
    std::optional<T> expected;
};

// The range applies to the rounded value, not the given one. 32767.4 becomes 32767 and fits,
// 32767.5 goes to the even 32768 and does not, and -32768.5 goes to the even -32768 and still
// fits. 65535 is refused rather than wrapped round to -1.
TEST(ToInt16, RoundsThenChecksTheRange) {
    const ConvertCase<std::int16_t> cases[] = {
        {0, 0},
        {2.5, 2},
        {-2.5, -2},
        {32767, 32767},
        {32767.4, 32767},
        {32766.5, 32766},
        {32767.5, std::nullopt}, // rounds to 32768
        {32768, std::nullopt},
        {-32768, -32768},
        {-32768.5, -32768},
        {-32768.6, std::nullopt},
        {-32769, std::nullopt},
        {65535, std::nullopt},
        {1e10, std::nullopt},
        {kInf, std::nullopt},
        {-kInf, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // An empty optional equals only another empty one, so this line checks both the refusal
        // and the value.
        EXPECT_EQ(ToInt16(c.value), c.expected);
    }
}

// The same rule at 32 bits. A double holds every 32-bit integer and the halves between them
// exactly, so the rows at the limits test the rounding itself: 2147483646.5 goes down to the even
// 2147483646, and -2147483648.5 goes up to the lowest value and fits.
TEST(ToInt32, RoundsThenChecksTheRange) {
    const ConvertCase<std::int32_t> cases[] = {
        {0, 0},
        {2.5, 2},
        {3.5, 4},
        {-3.5, -4},
        {65535, 65535},
        {2147483647, kI32Max},
        {2147483646.5, 2147483646},
        {2147483647.5, std::nullopt}, // rounds to 2^31
        {2147483648.0, std::nullopt},
        {-2147483648.0, kI32Min},
        {-2147483648.5, kI32Min},
        {-2147483648.6, std::nullopt},
        {-2147483649.0, std::nullopt},
        {99999999999.0, std::nullopt},
        {kInf, std::nullopt},
        {-kInf, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ToInt32(c.value), c.expected);
    }
}

// Rounds as ToInt32 does, but gives the nearer limit where that gives none, and 0 for NaN. The
// caller cannot tell a limited result from a real one: 2147483647 and 1e10 both give the highest
// value.
TEST(SaturateToInt32, RoundsThenLimits) {
    const struct {
        double value;
        std::int32_t expected;
    } cases[] = {
        {0, 0},
        {2.5, 2},
        {-2.5, -2},
        {2147483646.5, 2147483646},
        {2147483647, kI32Max},
        {2147483647.5, kI32Max},
        {1e10, kI32Max},
        {kInf, kI32Max},
        {-2147483648.0, kI32Min},
        {-2147483648.5, kI32Min},
        {-2147483649.0, kI32Min},
        {-1e10, kI32Min},
        {-kInf, kI32Min},
        {kNaN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SaturateToInt32(c.value), c.expected);
    }
}

// A negative value is written as its 16-bit pattern: -256 is 65536 - 256 = 65280, hence FF00.
// Widening it with its sign first would give eight digits. Small values get no leading zeros, so
// 10 is just A.
TEST(Hex16, UpperCaseNaturalLengthAndTwosComplement) {
    const struct {
        std::int16_t value;
        const char* expected;
    } cases[] = {
        {0, "0"},        {1, "1"},     {10, "A"},      {255, "FF"},      {256, "100"},    {4096, "1000"},
        {32767, "7FFF"}, {-1, "FFFF"}, {-256, "FF00"}, {-32768, "8000"}, {-4096, "F000"}, {0x0ABC, "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Compared as std::string, so the characters are compared and a failure prints readable
        // text.
        EXPECT_EQ(Hex16(c.value).toStdString(), c.expected);
    }
}

// The width of the type decides the digits of a negative value: -32768 is FFFF8000 here but 8000
// from Hex16. Positive values look the same in both.
TEST(Hex32, UpperCaseNaturalLengthAndTwosComplement) {
    const struct {
        std::int32_t value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {15, "F"},
        {65535, "FFFF"},
        {65536, "10000"},
        {0xABCDEF, "ABCDEF"},
        {kI32Max, "7FFFFFFF"},
        {-1, "FFFFFFFF"},
        {-65536, "FFFF0000"},
        {-32768, "FFFF8000"},
        {kI32Min, "80000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Hex32(c.value).toStdString(), c.expected);
    }
}

// A blank stands where a minus would, also before Inf and NaN. The value is rounded to fifteen
// digits first, and only then is plain or exponent form chosen: 999999999999999.9 rounds up to
// 10^15 and so appears as 1E+15. The exponent has a sign and at least two digits.
TEST(DecimalText, DoubleWithLeadingBlankOrMinus) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, " 0"},
        {-0.0, " 0"},
        {16, " 16"},
        {-5, "-5"},
        {2.5, " 2.5"},
        {-0.25, "-0.25"},
        {100.25, " 100.25"},
        {1000000, " 1000000"},
        {65535, " 65535"},
        {-2147483648.0, "-2147483648"},
        {99999999999.0, " 99999999999"},
        // Fifteen significant digits, without trailing zeros.
        {0.1 + 0.2, " 0.3"},
        {1.0 / 3, " 0.333333333333333"},
        {-2.0 / 3, "-0.666666666666667"},
        {123456789012345.6, " 123456789012346"},
        {999999999999999.0, " 999999999999999"},
        {0.0001, " 0.0001"},
        {-0.00012345, "-0.00012345"},
        // An exponent from 10^15 up and below 10^-4.
        {999999999999999.9, " 1E+15"},
        {1e15, " 1E+15"},
        {1e20, " 1E+20"},
        {-1.5e20, "-1.5E+20"},
        {1e100, " 1E+100"},
        {0.00001, " 1E-05"},
        {-0.000012345, "-1.2345E-05"},
        {0.00009999999999999999, " 0.0001"}, // rounding to 15 digits lifts it out of the exponent range
        {0.0000999999999999999, " 9.99999999999999E-05"},
        {1e-300, " 1E-300"},
        {kMax, " 1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-324"},
        {kInf, " Inf"},
        {-kInf, "-Inf"},
        {kNaN, " NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DecimalText(c.value).toStdString(), c.expected);
    }
}

// Integers are written in full and never with an exponent: 10^15 keeps its sixteen digits here,
// while the same value as a double gives 1E+15. The lowest 64-bit value is a case of its own,
// since its magnitude does not fit the type and negating it would overflow.
TEST(DecimalText, IntegerWithLeadingBlankOrMinus) {
    const struct {
        std::int64_t value;
        const char* expected;
    } cases[] = {
        {0, " 0"},
        {16, " 16"},
        {-5, "-5"},
        {1000000000000000, " 1000000000000000"},
        {std::numeric_limits<std::int64_t>::max(), " 9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DecimalText(c.value).toStdString(), c.expected);
    }
    // Plain int arguments must compile as well. With overloads for double and 64-bit integers
    // alone these calls would be ambiguous, as both conversions rank equal.
    EXPECT_EQ(DecimalText(kI32Min).toStdString(), "-2147483648");
    EXPECT_EQ(DecimalText(7).toStdString(), " 7");
}

// 1.005 is stored slightly below its written value, so rounding the stored value would give 1.00;
// the expected 1.01 follows the decimal digits. 0.125 is an exact half and goes to 0.13, where
// rounding to even would give 0.12. A result that rounds to zero loses its minus, so -0.004 gives
// 0.00. Unlike DecimalText, no blank leads a positive number.
TEST(FormatFixed2, TwoDecimalsHalfAwayFromZero) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0.00"},
        {-0.0, "0.00"},
        {0.1, "0.10"},
        {1.25, "1.25"},
        {-1.25, "-1.25"},
        {123, "123.00"},
        {12345.678, "12345.68"},
        // Halves go away from zero, judged on the value as written rather than its binary neighbour.
        {1.005, "1.01"},
        {-1.005, "-1.01"},
        {2.675, "2.68"},
        {0.125, "0.13"},
        {-0.125, "-0.13"},
        {1.004, "1.00"},
        {1.0049999, "1.00"},
        // The digit that decides sits at or beyond the first significant one.
        {0.005, "0.01"},
        {-0.005, "-0.01"},
        {0.0051, "0.01"},
        {0.0049, "0.00"},
        {0.0015, "0.00"},
        {-0.004, "0.00"},
        {1e-300, "0.00"},
        // Carries that add a digit.
        {0.999, "1.00"},
        {9.995, "10.00"},
        {-99.999, "-100.00"},
        {1e20, "100000000000000000000.00"},
        {kInf, "Inf"},
        {-kInf, "-Inf"},
        {kNaN, "NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatFixed2(c.value).toStdString(), c.expected);
    }
}

// What the field editors do with a typed value: read it leniently, show it with the leading blank.
TEST(NumberText, ReadAndShowAgree) {
    // The shown text need not match the typed one: "1e3" comes back as 1000, "&HFF" as 255, and
    // text with no number as 0.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"16", " 16"}, {"-5", "-5"},     {"2.5", " 2.5"},
        {" 0 ", " 0"}, {"-0", " 0"},     {"1e3", " 1000"},
        {"abc", " 0"}, {"&HFF", " 255"}, {"99999999999", " 99999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The leading blank does no harm if a shown text is read again, because the reader skips
        // blanks.
        EXPECT_EQ(DecimalText(ParseLeadingNumber(QString::fromLatin1(c.typed))).toStdString(), c.shown);
    }
}

} // namespace
