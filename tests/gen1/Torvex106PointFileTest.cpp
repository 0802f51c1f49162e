// The point table text file (.tbl) through the point table window's file buttons: the bytes
// written, reading back, and what a bad file does.
#include "PointTablesFixture.h"
#include "gen1/program/MDIParent.h"
#include "gen1/protocol/PointRowRules.h"

using namespace torvex106;
using platform::MsgAnswer;

namespace {

// Drives the file buttons of the point table window in a linked program: Command_Click(0) saves
// and Command_Click(1) loads, with the dialog's answer and any expected box set up before the
// click. A load changes three things together, which the tests compare: the stored PointRows, the
// PointDirty marks with the row colours, and PtblXfer.Loaded. A whole file sets Loaded, a failed
// read leaves it false. The handlers are called directly, so a disabled button does not stop a
// test.
class PointFileTest : public PointTablesFixture {
protected:
    void SetUp() override { startLinked(); }

    // The value lines of a file whose point p holds PosTor p mod 8, AbsInc p mod 2, position
    // -99999999 + p, velocity p mod 10, acceleration (p + 3) mod 10, wait 65535 - p, NextStart
    // p mod 4.
    static QStringList valueLines() {
        QStringList lines;
        for (int p = 0; p < kPointCount; ++p)
            lines << QString::number(p % 8) << QString::number(p % 2) << QString::number(-99999999 + p)
                  << QString::number(p % 10) << QString::number((p + 3) % 10) << QString::number(65535 - p)
                  << QString::number(p % 4);
        return lines;
    }
    static QByteArray fileOf(const QStringList& valueLines, const QString& header = kPointTableHeader) {
        return tableFile(header, valueLines);
    }
    // The qualifier is needed because this one-argument readFile hides the fixture's two-argument
    // one.
    void readFile(const QByteArray& bytes) { PointTablesFixture::readFile(points(), bytes); }
    void expectRowColor(int p, const QColor& color) {
        for (QLineEdit* box : points().Row(p))
            EXPECT_EQ(CellColor(box), color) << box->objectName().toStdString();
        EXPECT_EQ(CellColor(points().LabelPointNo[p]), color) << p;
    }
};

class PointFileOffLineTest : public PointFileTest {
protected:
    // Does not call the base SetUp, which would start the program linked. The setting must be
    // stored before start() for the program to come up off-line.
    void SetUp() override {
        store("COMSetting", "Online", "False");
        start();
    }
};

} // namespace

TEST_F(PointFileTest, WritesAndReadsBackTheSame64Points) {
    readFile(fileOf(valueLines()));
    // A copy, because PointRows is emptied below and then compared with it.
    const auto loaded = m().points.PointRows;
    EXPECT_EQ(loaded[63].WaitTime, 65472);
    EXPECT_EQ(loaded[0].Position, -99999999);
    EXPECT_EQ(loaded[7].PosTor, 7);

    env.dialogs.answer(path("out.tbl"));
    points().Command_Click(0);
    const platform::FileDialogRequest save = env.dialogs.requests().last();
    EXPECT_EQ(save.filter, "Point Table Data(*.tbl)|*.tbl|All(*.*)|*.*");
    EXPECT_EQ(save.defaultExt, "tbl");
    EXPECT_TRUE(save.overwritePrompt);
    // One header line and 64 * 7 = 448 value lines make the 449.
    EXPECT_EQ(contents(path("out.tbl")), fileOf(valueLines())) << "449 lines of plain decimals, CR LF";
    EXPECT_EQ(contents(path("out.tbl")).count("\r\n"), kPointTableFileLines);

    // Rows and marks are both cleared, so what is found after the second read can only come from
    // out.tbl.
    m().points.PointRows = {};
    m().points.PointDirty = {};
    env.dialogs.answer(path("out.tbl"));
    points().Command_Click(1);
    EXPECT_TRUE(env.dialogs.requests().last().fileMustExist);
    EXPECT_EQ(m().points.PointRows, loaded);
    for (int p = 0; p < kPointCount; ++p)
        ASSERT_TRUE(m().points.PointDirty[std::size_t(p)]) << p;
    expectRowColor(0, LoadedCellColor());
    expectRowColor(63, LoadedCellColor());
    EXPECT_EQ(points().TextWaitTime[0]->text(), "65535");
    EXPECT_TRUE(m().PtblXfer.Loaded);
    EXPECT_TRUE(points().Command[2]->isEnabled()) << "on-line the loaded points can be written";
    EXPECT_TRUE(points().Command[0]->isEnabled());
    EXPECT_TRUE(sent().isEmpty()) << "no comparison with the driver";
}

// Clamping works on the parsed number, so the notation does not matter: &H0A is 10 and becomes 9,
// 1e5 is 100000 and becomes 65535. The box then shows the clamped number, while a value in range
// keeps the text of its line.
TEST_F(PointFileTest, ValuesBeyondAColumnAreClampedWhateverTheirForm) {
    QStringList lines = valueLines();
    lines[7 * 2 + 0] = "9";          // PosTor 9 of point 2
    lines[7 * 3 + 3] = "&H0A";       // velocity 10 of point 3
    lines[7 * 4 + 2] = "-123456789"; // position of point 4
    lines[7 * 5 + 5] = "1e5";        // wait time of point 5
    lines[7 * 6 + 1] = " 1 ";        // AbsInc of point 6 with blanks
    readFile(fileOf(lines));
    EXPECT_EQ(m().points.PointRows[2].PosTor, 7);
    EXPECT_EQ(points().TextPosTor[2]->text(), "7");
    EXPECT_EQ(m().points.PointRows[3].Velocity, 9);
    EXPECT_EQ(points().TextVelocity[3]->text(), "9");
    EXPECT_EQ(m().points.PointRows[4].Position, -99999999);
    EXPECT_EQ(points().TextPosition[4]->text(), "-99999999");
    EXPECT_EQ(m().points.PointRows[5].WaitTime, 65535);
    EXPECT_EQ(m().points.PointRows[6].AbsInc, 1);
    EXPECT_EQ(points().TextAbsInc[6]->text(), " 1 ") << "the line as read";
    expectRowColor(2, LoadedCellColor());

    points().Command_Click(2);
    // Every loaded point is marked, so the write starts at point 0: mode 0, position -99999999 as
    // the 32-bit two's complement FA0A1F01, velocity 0, acceleration 3 and wait time 65535 as
    // FFFF.
    EXPECT_EQ(sent().first(), "0TW0;0;FA0A1F01;0;3;FFFF") << "nothing outside the limits reaches the drive";
}

TEST_F(PointFileTest, AWrongHeaderChangesNothing) {
    // An edit made beforehand shows that a rejected header leaves typed values alone too.
    type(points().TextPosition[3], "5");
    env.boxes.expect("Idetification Error", MsgAnswer::Ok);
    readFile(fileOf(valueLines(), kPointTableHeader.toUpper()));
    EXPECT_EQ(env.boxes.shown().last().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(env.boxes.shown().last().title, "Error");
    EXPECT_EQ(m().points.PointRows[0].Position, 0);
    EXPECT_EQ(m().points.PointRows[3].Position, 5);
    EXPECT_FALSE(m().points.PointDirty[0]);
    EXPECT_FALSE(m().PtblXfer.Loaded);

    f().mdiParent->mnuSystemLang_Click(1);
    env.boxes.expect("Torvexのポイントテーブルファイルではありません", MsgAnswer::Ok);
    readFile("something else\r\n");
    EXPECT_EQ(env.boxes.shown().last().title, "エラー");
}

TEST_F(PointFileTest, AFileThatEndsEarlyKeepsWhatWasRead) {
    type(points().TextPosition[40], "5");
    // Points 0 to 2 whole, point 3 up to its position.
    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    // 24 lines: 21 for points 0 to 2, then PosTor, AbsInc and position of point 3. Values read
    // before the end are kept, not rolled back, so point 3 gets -99999999 + 3 = -99999996.
    readFile(fileOf(valueLines().mid(0, 7 * 3 + 3)));
    EXPECT_EQ(m().points.PointRows[2].WaitTime, 65533);
    expectRowColor(2, LoadedCellColor());
    EXPECT_TRUE(m().points.PointDirty[3]) << "a point read in part differs from the driver";
    expectRowColor(3, EditedCellColor());
    EXPECT_EQ(m().points.PointRows[3].Position, -99999996);
    EXPECT_EQ(m().points.PointRows[3].Velocity, 0) << "not read";
    EXPECT_FALSE(m().points.PointDirty[4]) << "later points are unchanged";
    EXPECT_EQ(m().points.PointRows[40].Position, 5);
    EXPECT_FALSE(m().PtblXfer.Loaded);
}

TEST_F(PointFileTest, BadLinesFailTheRead) {
    // The same column takes 9 and clamps it to 7, but -1 and 256 fail the read just as text or an
    // empty line does.
    for (const char* bad : {"-1", "256", "abc", "", "1e10"}) {
        QStringList lines = valueLines();
        lines[7 * 1 + 0] = QString::fromLatin1(bad); // PosTor of point 1
        env.boxes.expect("File Access Error", MsgAnswer::Ok);
        readFile(fileOf(lines));
        EXPECT_FALSE(m().PtblXfer.Loaded) << bad;
    }
    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    env.dialogs.answer(path("missing.tbl"));
    points().Command_Click(1);
    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    // An empty file has no header line to compare, and counts as an access error, not as a foreign
    // file.
    readFile("");
}

TEST_F(PointFileTest, CancelledDialogsDoNothing) {
    env.dialogs.answer(std::nullopt);
    points().Command_Click(1);
    env.dialogs.answer(QString());
    points().Command_Click(0);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

TEST_F(PointFileTest, AFailedSaveIsReported) {
    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    // The folder does not exist, so the file cannot be created.
    env.dialogs.answer(path("no folder/new.tbl"));
    points().Command_Click(0);
    EXPECT_FALSE(QFile::exists(path("no folder/new.tbl")));
}

TEST_F(PointFileOffLineTest, ReadingOffLineEnablesOnlyWriteFile) {
    readFile(fileOf(valueLines()));
    EXPECT_TRUE(m().PtblXfer.Loaded);
    EXPECT_TRUE(m().points.PointDirty[63]);
    expectRowColor(63, LoadedCellColor());
    EXPECT_TRUE(points().Command[0]->isEnabled()) << "the loaded table can be saved again";
    EXPECT_FALSE(points().Command[2]->isEnabled()) << "off-line nothing goes to a driver";
    EXPECT_FALSE(points().Command[3]->isEnabled());
}
