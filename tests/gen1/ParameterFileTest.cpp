// The parameter text file, byte for byte.
#include "gen1/protocol/ParameterFile.h"

#include <gtest/gtest.h>

using namespace torvex106;
using Status = ParameterFileContents::Status;

namespace {

// Every third value is negative: parameter 3 gets -3000, parameter 4 gets 4000. Many lie outside
// the parameter limits, such as 10000 for parameter 10, so reading them back also shows that the
// file reader applies no limits.
std::array<std::int32_t, kParameterCount> Sample() {
    std::array<std::int32_t, kParameterCount> values{};
    for (int n = 0; n < kParameterCount; ++n)
        values[n] = (n % 3 == 0 ? -1 : 1) * n * 1000;
    return values;
}

// Value n is simply n, so a value taken from the wrong line shows at once.
QByteArray FileOf(const QByteArray& header, int count, const char* end = "\r\n") {
    QByteArray bytes = header + end;
    for (int n = 0; n < count; ++n)
        bytes += QByteArray::number(n) + end;
    return bytes;
}

} // namespace

TEST(ParameterFileTest, IsWrittenWithThePlainHeaderAndAllValues) {
    std::array<std::int32_t, kParameterCount> values{};
    values[0] = 3;
    values[6] = -99999999;
    values[119] = 110;
    QByteArray expected = "Zanth-Servo parameter file\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-99999999\r\n";
    for (int n = 7; n < 119; ++n)
        expected += "0\r\n";
    expected += "110\r\n";
    EXPECT_EQ(ParameterFileBytes(values), expected);
}

// The file holds 120 values, but after the plain header reading stops at 60 and still counts as
// complete.
TEST(ParameterFileTest, ReadsBackTheUserParametersAfterThePlainHeader) {
    const auto values = Sample();
    const ParameterFileContents file = ReadParameterFile(ParameterFileBytes(values));
    EXPECT_EQ(file.status, Status::Complete);
    EXPECT_FALSE(file.hasSystem);
    EXPECT_EQ(file.values, std::vector<std::int32_t>(values.begin(), values.begin() + 60));
}

TEST(ParameterFileTest, ReadsAll120AfterTheSystemHeader) {
    // 125 values are offered and 120 taken; the last one kept is 119, from the 120th value line.
    const ParameterFileContents file =
        ReadParameterFile(FileOf("Zanth-Servo parameter file with system parameter", 125));
    EXPECT_EQ(file.status, Status::Complete);
    EXPECT_TRUE(file.hasSystem);
    ASSERT_EQ(file.values.size(), 120u) << "further lines are ignored";
    EXPECT_EQ(file.values[119], 119);
}

// An empty first line is a header that does not match, while a file without any bytes has no
// header at all. The two give different results.
TEST(ParameterFileTest, HeadersAreComparedExactly) {
    for (const char* header :
         {"zanth-servo parameter file", "Zanth-Servo parameter file ", " Zanth-Servo parameter file",
          "Zanth-Servo parameter", "Zanth-Servo v/a/t commands file", ""})
        EXPECT_EQ(ReadParameterFile(FileOf(header, 60)).status, Status::NotIdentified) << header;
    EXPECT_EQ(ReadParameterFile(QByteArray()).status, Status::NoHeader);
}

TEST(ParameterFileTest, AShortFileGivesTheValuesBeforeItsEnd) {
    const ParameterFileContents file = ReadParameterFile(FileOf("Zanth-Servo parameter file", 30));
    EXPECT_EQ(file.status, Status::Short);
    EXPECT_EQ(file.values.size(), 30u);
}

// The good 7 after the bad line must not be taken, or later values would move up to the wrong
// parameter. 1e10 and -3000000000 are numbers but do not fit into 32 bits.
TEST(ParameterFileTest, ALineThatIsNotANumberEndsTheValues) {
    for (const char* bad : {"abc", "", "&H10", "1e10", "-3000000000"}) {
        QByteArray bytes = FileOf("Zanth-Servo parameter file", 5);
        bytes += QByteArray(bad) + "\r\n" + "7\r\n";
        const ParameterFileContents file = ReadParameterFile(bytes);
        EXPECT_EQ(file.status, Status::Short) << bad;
        EXPECT_EQ(file.values.size(), 5u) << bad;
    }
}

TEST(ParameterFileTest, ALineLongerThan255CharactersEndsTheValues) {
    QByteArray bytes = FileOf("Zanth-Servo parameter file", 5);
    // The line has 300 characters. Blanks around a number are otherwise accepted, so its length
    // alone makes it end the values.
    bytes += "7" + QByteArray(299, ' ') + "\r\n7\r\n";
    const ParameterFileContents file = ReadParameterFile(bytes);
    EXPECT_EQ(file.status, Status::Short);
    EXPECT_EQ(file.values.size(), 5u);
    // The header's 26 characters and 230 blanks make 256, one more than a line may have.
    EXPECT_EQ(ReadParameterFile("Zanth-Servo parameter file" + QByteArray(230, ' ') + "\r\n1\r\n").status,
              Status::NoHeader)
        << "a first line that long is no line of the file";
}

TEST(ParameterFileTest, AcceptsLineFeedsAloneAndNumbersWithBlanksOrFractions) {
    QByteArray bytes = FileOf("Zanth-Servo parameter file", 58, "\n");
    // These are values 59 and 60, the last without a line end. 2.5 is rounded to even and gives 2.
    bytes += " 12 \n2.5";
    const ParameterFileContents file = ReadParameterFile(bytes);
    EXPECT_EQ(file.status, Status::Complete);
    EXPECT_EQ(file.values[58], 12);
    EXPECT_EQ(file.values[59], 2);
}
