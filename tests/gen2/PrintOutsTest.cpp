// The print-outs into the recording printer, and the column rule of their lines.
#include "Torvex2Fixture.h"
#include "gen2/link/TitleBar.h"
#include "gen2/program/MDItbl.h"
#include "gen2/program/ServiceMode.h"
#include "gen2/protocol/PointTable.h"
#include "gen2/windows/PrintText.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"

using namespace torvex2;
using platform::MsgAnswer;

namespace {

// Runs the print-outs from the main window's handlers and compares the lines or image that a
// recording printer collected. Each handler first asks a question; after OK it prints, or ends
// with an error box or a file dialog when there is no usable printer. Text print-outs start with
// five head lines, so the tests take the body from index 5. Widths are counted in columns, where a
// full-width character takes two, and FitText() and TextColumns() carry that rule. The recorder
// keeps collecting across print-outs, so a test that prints twice clears the lines in between.
class PrintOutsTest : public Torvex2Fixture {
protected:
    MDItbl& mdi() { return *windows().mdi; }
    const QStringList& printed() const { return env.printed->lines; }
    // A part of the text is enough for expect(); the full wording is checked where it matters.
    void expectPrinterError() { env.boxes.expect(QStringLiteral("ﾌﾟﾘﾝﾀｴﾗｰです。"), MsgAnswer::Ok); }
};

} // namespace

// After Cancel no document may be started, so neither lines nor an ended document are recorded.
TEST_F(PrintOutsTest, CancelPrintsNothing) {
    env.boxes.expect(QStringLiteral("パラメータ一覧 を印刷します。"), MsgAnswer::Cancel);
    mdi().PrintPrm_Click();
    EXPECT_EQ(env.boxes.shown().back().title, "印刷");
    EXPECT_EQ(env.boxes.shown().back().buttons, platform::MsgButtons::OkCancel);
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_EQ(env.printed->documentsEnded, 0);
}

// The ROM version in the head comes from the title bar, which holds a placeholder until the drive
// has been identified.
TEST_F(PrintOutsTest, PageHeadBeforeAndAfterIdentification) {
    tick();
    // Read after tick() and before printing, so the head is compared with the time on display.
    const QString clock = titleBar().LblDateTime->text();
    env.boxes.expect(QStringLiteral("アラーム履歴 を印刷します。"), MsgAnswer::Ok);
    mdi().PrintAlm_Click();
    ASSERT_GE(printed().size(), 5);
    EXPECT_EQ(printed().mid(0, 5), (QStringList{"Zanth servo アラーム履歴        " + clock, "",
                                                "        Torvex Ver.2.08  /  ROM Ver.-.--", "", ""}));

    identify("2;E0;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5");
    env.printed->lines.clear();
    env.boxes.expect(QStringLiteral("アラーム履歴 を印刷します。"), MsgAnswer::Ok);
    mdi().PrintAlm_Click();
    EXPECT_EQ(printed()[2], "        Torvex Ver.2.08  /  ROM Ver." + titleBar().LblROMV->text());
    EXPECT_NE(titleBar().LblROMV->text(), "-.--");
    // Clearing the lines leaves the document count alone, so both print-outs are counted.
    EXPECT_EQ(env.printed->documentsEnded, 2);
}

// A line is the label fitted to 28 columns, 4 spaces, and the value right-aligned in 10, so the
// value field starts in column 33. A value longer than 10 is not cut but runs past the right edge.
TEST_F(PrintOutsTest, ParameterLinesPutTheValuesInColumn33) {
    Prm_Writ& prm = *windows().prmWrit;
    prm.TxtPrm[0]->setText(" 3");
    prm.TxtPrm[21]->setText("12345678901"); // longer than ten: printed whole
    env.boxes.expect(QStringLiteral("パラメータ一覧 を印刷します。"), MsgAnswer::Ok);
    mdi().PrintPrm_Click();
    const QStringList body = printed().mid(5);
    // A blank line stands before each group of ten, which gives 80 + 8 lines.
    ASSERT_EQ(body.size(), 88) << "80 lines in 8 groups of 10";
    EXPECT_EQ(body[0], "");
    EXPECT_EQ(body[1], FitText("00：軸番号", 28, 0) + "             3");
    for (int n = 0; n < 80; ++n) {
        const QString& line = body[n / 10 + 1 + n];
        // Removes the value field, 10 characters or the value's own length if longer, and measures
        // what is left in columns, because the Japanese labels have fewer characters than columns.
        EXPECT_EQ(TextColumns(line.left(line.size() - std::max<qsizetype>(10, prm.TxtPrm[n]->text().size()))),
                  32)
            << n;
    }
    EXPECT_TRUE(body[21 / 10 + 1 + 21].endsWith("    12345678901"));
    EXPECT_EQ(env.printed->documentsEnded, 1);

    // Service mode extends the list to 110 lines, so the last one, 109, is at 10 + 1 + 109 = 120
    // in the body.
    SetServiceMode(windows(), true);
    env.printed->lines.clear();
    env.boxes.expect(QStringLiteral("パラメータ一覧 を印刷します。"), MsgAnswer::Ok);
    mdi().PrintPrm_Click();
    EXPECT_EQ(printed().size(), 5 + 121) << "110 lines in 11 groups";
    EXPECT_EQ(printed()[5 + 120], FitText(prm.LblMaxMin[109]->text(), 28, 0) + "    " +
                                      prm.TxtPrm[109]->text().rightJustified(10));
}

// Each of the eight history entries takes a blank line and a numbered line, 16 in all. Empty
// entries are still printed with their number, counted from 00.
TEST_F(PrintOutsTest, AlarmLinesNumberTheHistory) {
    env.boxes.expect(QStringLiteral("アラーム履歴 を印刷します。"), MsgAnswer::Ok);
    mdi().PrintAlm_Click();
    const QStringList body = printed().mid(5);
    ASSERT_EQ(body.size(), 16);
    EXPECT_EQ(body[0], "");
    EXPECT_EQ(body[1], "00    ");
    EXPECT_EQ(body[15], "07    ");
    EXPECT_EQ(AlarmHistoryLines({"過負荷(09)", "通信異常(11)"}),
              (QStringList{"", "00    過負荷(09)", "", "01    通信異常(11)"}));
}

// Printing has to store the page on display first, otherwise the typed speed would be missing from
// both the paper and the point data.
TEST_F(PrintOutsTest, PointTableHoldsAllPointsWithTheShownPageStored) {
    Tbl_Writ& table = *windows().tblWrit;
    // Pages hold 32 points, so row 5 of page 2 is point 2 * 32 + 5 = 69.
    table.PntSelButton_Click(2);
    table.Txt(PointColumn::Spd, 5)->setText(" 1234"); // point 69, typed and not yet stored
    env.boxes.expect(QStringLiteral("ポイントテーブル一覧 を印刷します。"), MsgAnswer::Ok);
    mdi().PrintTbl_Click();
    EXPECT_TRUE(printed()[0].startsWith("Zanth servo ポイントデータ一覧        "));
    const QStringList body = printed().mid(5);
    // One heading line, then a blank line and a data line for each of the 256 points.
    ASSERT_EQ(body.size(), 1 + 2 * 256);
    EXPECT_EQ(body[0], "        " + FitText("INC", 10, 1) + FitText("移動量", 10, 1) +
                           FitText("速度", 10, 1) + FitText("加減速", 10, 1) + FitText("待時間", 10, 1) +
                           FitText("連続", 10, 1) + FitText("通常分岐", 10, 1) + FitText("S字", 10, 1) +
                           FitText("入力分岐1", 10, 1) + FitText("入力分岐2", 10, 1) +
                           FitText("入力分岐3", 10, 1) + FitText("ループ回数", 10, 1) +
                           FitText("ﾙｰﾌﾟ後分岐", 10, 1) + FitText("ｾﾝｻ", 10, 1) + FitText("トルク", 10, 1) +
                           FitText("Mｺｰﾄﾞ", 10, 1));
    EXPECT_EQ(TextColumns(body[0]), 8 + 16 * 10);
    for (const auto& [point, label] : std::vector<std::pair<int, QString>>{{0, "POINT0  "},
                                                                           {9, "POINT9  "},
                                                                           {10, "POINT10 "},
                                                                           {19, "POINT19 "},
                                                                           {100, "POINT100"},
                                                                           {199, "POINT199"},
                                                                           {200, "POINT200"},
                                                                           {255, "POINT255"}}) {
        // The data line of a point follows its blank line: point 69 is at 1 + 138 + 1 = 140.
        const QString line = body[1 + 2 * point + 1];
        EXPECT_EQ(line.left(8), label) << point;
        // The data is single-width, so the character count equals the columns here; the heading
        // above needs TextColumns().
        EXPECT_EQ(line.size(), 8 + 16 * 10) << point;
    }
    // Speed is the third column, after the 8 label columns and two fields of 10.
    EXPECT_EQ(body[1 + 2 * 69 + 1].mid(8 + 20, 10), "      1234");
    // The point data holds 13 values per point in one flat array, with the speed at offset 1.
    EXPECT_EQ(module().Points.PointData[69 * 13 + 1], 1234);
}

// The waveform goes to the printer as one picture, so no text lines and no page head are recorded.
TEST_F(PrintOutsTest, WaveformPrintOutIsTheWindowsImage) {
    env.boxes.expect(QStringLiteral("波形モニタを印刷します。"), MsgAnswer::Ok);
    mdi().PrintWave_Click();
    ASSERT_EQ(env.printed->images.size(), 1);
    EXPECT_FALSE(env.printed->images[0].isNull());
    EXPECT_TRUE(printed().isEmpty());
}

// All four handlers share this path. Both boxes are expected before the call because the handler
// shows them one after the other and returns afterwards.
TEST_F(PrintOutsTest, MissingPrinterIsReportedRightAfterTheQuestion) {
    env.printed->failWith = QStringLiteral("No printer is installed.");
    for (auto print : {&MDItbl::PrintPrm_Click, &MDItbl::PrintTbl_Click, &MDItbl::PrintAlm_Click,
                       &MDItbl::PrintWave_Click}) {
        env.boxes.expect(QStringLiteral("を印刷します。"), MsgAnswer::Ok);
        expectPrinterError();
        (mdi().*print)();
        const auto& box = env.boxes.shown().back();
        EXPECT_EQ(box.text, "ﾌﾟﾘﾝﾀｴﾗｰです。\rプリンタの設定を確認して下さい。");
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    }
    EXPECT_EQ(env.printed->documentsEnded, 0);
}

// With no printer installed a file dialog takes its place. Cancelling it counts as the user's
// decision, so no error box follows, unlike a printer that fails.
TEST_F(PrintOutsTest, WithoutAPrinterTheUserChoosesAPdfFileAndCancelEndsThePrintOutQuietly) {
    env.printed->installed = false;
    for (auto print : {&MDItbl::PrintPrm_Click, &MDItbl::PrintTbl_Click, &MDItbl::PrintAlm_Click,
                       &MDItbl::PrintWave_Click}) {
        const qsizetype boxesBefore = env.boxes.shown().size();
        env.boxes.expect(QStringLiteral("を印刷します。"), MsgAnswer::Ok);
        // An empty answer stands for Cancel in the file dialog.
        env.dialogs.answer(std::nullopt);
        (mdi().*print)();
        EXPECT_EQ(env.boxes.shown().size(), boxesBefore + 1) << "only the question: the user cancelled";
        env.boxes.verifyAllAnswered();
        const platform::FileDialogRequest& asked = env.dialogs.requests().back();
        EXPECT_EQ(asked.title, "プリンタが見つかりません。PDFファイルに印刷します");
        EXPECT_EQ(asked.filter, "PDF (*.pdf)|*.pdf");
        EXPECT_EQ(asked.defaultExt, "pdf");
        EXPECT_TRUE(asked.overwritePrompt);
    }
    EXPECT_EQ(env.dialogs.requests().size(), 4);
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_TRUE(env.printed->images.isEmpty());
    EXPECT_EQ(env.printed->documentsEnded, 0);

    const QString pdf = QDir(env.programFolder()).filePath(QStringLiteral("alarms.pdf"));
    env.boxes.expect(QStringLiteral("アラーム履歴 を印刷します。"), MsgAnswer::Ok);
    env.dialogs.answer(pdf);
    mdi().PrintAlm_Click();
    EXPECT_EQ(env.printed->pdfPath, pdf);
    EXPECT_EQ(env.printed->documentsEnded, 1);
    EXPECT_TRUE(printed()[0].startsWith("Zanth servo アラーム履歴"));
}

// Twenty lines are the five head lines and 15 of the 88 body lines. The job that has already begun
// must be aborted and not ended, so that it doesn't count as a finished print-out.
TEST_F(PrintOutsTest, AFailurePartWayAbortsTheJob) {
    env.printed->failAfterLines = 20;
    env.boxes.expect(QStringLiteral("パラメータ一覧 を印刷します。"), MsgAnswer::Ok);
    expectPrinterError();
    mdi().PrintPrm_Click();
    EXPECT_EQ(printed().size(), 20);
    EXPECT_EQ(env.printed->documentsAborted, 1);
    EXPECT_EQ(env.printed->documentsEnded, 0);
}

// Align 0 keeps the start of the text and pads on the right; align 1 keeps the end and pads on the
// left. Half-width kana count one column. A full-width character that would be split is left out
// and replaced by a space: the three-character label is 6 columns, so width 5 keeps two characters
// and adds one space.
TEST(FitTextTest, MakesTextsExactlyAsWideAsAsked) {
    const struct {
        QString text;
        int width, align;
        QString fitted;
    } cases[] = {
        {"abc", 5, 0, "abc  "},
        {"abc", 5, 1, "  abc"},
        {"abcdef", 4, 0, "abcd"},
        {"abcdef", 4, 1, "cdef"},
        {"軸番号", 8, 0, "軸番号  "},
        {"軸番号", 8, 1, "  軸番号"},
        {"軸番号", 4, 0, "軸番"},
        {"軸番号", 4, 1, "番号"},
        {"軸番号", 5, 0, "軸番 "},
        {"軸番号", 5, 1, " 番号"},
        {"ｻｰﾎﾞ", 4, 0, "ｻｰﾎﾞ"},
        {"ｻｰﾎﾞｹﾞｲﾝ", 4, 1, "ｹﾞｲﾝ"},
        {"00：軸番号", 7, 0, "00：軸 "},
        {"", 3, 1, "   "},
        {"abc", 3, 2, "abc"},
        // A zero-width no-break space that the cut leaves in front (a damaged branding name).
        {QStringLiteral("ab\uFEFFcd"), 4, 1, QStringLiteral("\uFEFFcd")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitText(c.text, c.width, c.align), c.fitted)
            << c.text.toStdString() << " " << c.width << " " << c.align;
        // Checks the width separately from the text. In the no-break space case the cut keeps "cd"
        // and that character for a width of 4, so it is counted as two columns.
        EXPECT_EQ(TextColumns(FitText(c.text, c.width, c.align)), c.width);
    }
}
