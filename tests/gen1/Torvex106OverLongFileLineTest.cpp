// A line longer than 255 characters in any of the three table files, read through its window's
// "Read File": the read fails there with "File Access Error", as at a line that is not a number;
// the line is never taken as one value or as two.
#include "PointTablesFixture.h"
#include "gen1/protocol/ComTableRules.h"
#include "gen1/protocol/ParameterFile.h"
#include "gen1/protocol/PointRowRules.h"
#include "gen1/windows/PrmTbl.h"

using namespace torvex106;
using platform::MsgAnswer;

namespace {

struct TableFile {
    const char* name;
    QString header;
    int values; // value lines of a whole file
    TableCommandWindow& (*window)(const Forms&);
    QLineEdit* (*box)(const Forms&, int value); // where value i of the file shows

    friend void PrintTo(const TableFile& file, std::ostream* out) { *out << file.name; }
};

class OverLongFileLineTest : public PointTablesFixture, public ::testing::WithParamInterface<TableFile> {
protected:
    void SetUp() override {
        store("COMSetting", "Online", "False");
        start();
    }
    QString shown(int value) { return GetParam().box(f(), value)->text(); }
    // "Read File" of the window on a file of these value lines.
    void readLines(const QStringList& lines) {
        writeFile(path("in.table"), tableFile(GetParam().header, lines));
        env.dialogs.answer(path("in.table"));
        GetParam().window(f()).Command_Click(1);
    }
};

// Value 2 of the file on a line of its own that is too long: one number with blanks after it
// (once taken as that number), and two numbers 255 characters apart (once taken as both).
const QString kOverLongLines[]{
    QStringLiteral("5") + QString(299, u' '),
    QStringLiteral("7") + QString(254, u' ') + QStringLiteral("8"),
};

} // namespace

TEST_P(OverLongFileLineTest, FailsTheReadAtThatLine) {
    const TableFile& file = GetParam();
    for (const QString& overLong : kOverLongLines) {
        QStringList lines(file.values, QStringLiteral("1"));
        lines[2] = overLong;
        env.boxes.expect("File Access Error", MsgAnswer::Ok);
        readLines(lines);
        EXPECT_EQ(shown(1), "1") << "the values before it are read";
        EXPECT_EQ(shown(2), "0") << "the line is no value";
        EXPECT_EQ(shown(3), "0");
    }
    QStringList lines(file.values, QStringLiteral("1"));
    lines[2] = QStringLiteral("1") + QString(254, u' ');
    readLines(lines);
    EXPECT_EQ(shown(2).trimmed(), "1") << "255 characters are a line of the file";
}

INSTANTIATE_TEST_SUITE_P(
    EveryTableFile, OverLongFileLineTest,
    ::testing::Values(TableFile{"Parameters", kParameterFileHeader, kUserParameterCount,
                                [](const Forms& f) -> TableCommandWindow& { return *f.prmTbl; },
                                [](const Forms& f, int value) { return f.prmTbl->TxtPrm[value]; }},
                      TableFile{"Points", kPointTableHeader, kPointTableFileValues,
                                [](const Forms& f) -> TableCommandWindow& { return *f.pointTbl; },
                                [](const Forms& f, int value) {
                                    return f.pointTbl->Row(
                                        value / kPointColumnCount)[std::size_t(value % kPointColumnCount)];
                                }},
                      TableFile{"Commands", kComTableHeader, int(ComFileCells().size()),
                                [](const Forms& f) -> TableCommandWindow& { return *f.comTbl; },
                                [](const Forms& f, int value) {
                                    return f.comTbl->TextCom[ComFileCells()[std::size_t(value)]];
                                }}),
    [](const auto& info) { return std::string(info.param.name); });
