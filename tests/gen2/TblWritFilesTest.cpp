/*
 * Drives the point table editor's file buttons against real files in a temporary directory, with
 * scripted answers for the file dialogs and message boxes. A test queues the answers and the
 * expected boxes, clicks a button, then checks the dialog requests, the bytes on disk, the words
 * in the point buffer and the write buttons. The queueing has to come before the click, because
 * the click runs the whole dialogue before it returns. Besides point files made by PointFileBytes,
 * the tests build an older text pair, a point file and a command file, which loading converts
 * together.
 */
#include "gen2/PointTestTexts.h"
#include "gen2/protocol/PointFiles.h"
#include "gen2/windows/Tbl_Writ.h"
#include "support/TestDoubles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

using platform::MsgAnswer;
using C = PointColumn;

// A file that cannot be opened gives the same empty array as an empty one, so a comparison with
// real content also fails when nothing was written.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT_TRUE leaves just this helper; the calling test goes on. The local QFile closes
// on return, so the bytes are on disk before the window opens the file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds 64 records of seven lines each. The third line is the position, -10 * i, and the fourth
// picks one of ten speeds, i % 10. Point 3 therefore carries -30 and speed entry 3, followed by
// acceleration entry 2 and a wait of 5.
QByteArray oldPointFile(const char* header = "Zanth-Servo point table data file") {
    QByteArray text = QByteArray(header) + "\r\n";
    for (int i = 0; i < 64; ++i)
        text += "1\r\n0\r\n" + QByteArray::number(-10 * i) + "\r\n" + QByteArray::number(i % 10) +
                "\r\n2\r\n5\r\n1\r\n";
    return text;
}

// Lists ten speeds (1000 to 1009), ten accelerations and seven torques, one per line. Two values
// stand out on purpose: acceleration entry 2 is 12000 and the first torque is 15050, so that the
// conversion has to limit the one and scale the other.
QByteArray commandFile(const char* header = "Zanth-Servo v/a/t commands file") {
    QByteArray text = QByteArray(header) + "\r\n";
    for (int i = 0; i < 10; ++i)
        text += QByteArray::number(1000 + i) + "\r\n";
    for (int i = 0; i < 10; ++i)
        text += QByteArray::number(i == 2 ? 12000 : 50 + i) + "\r\n";
    for (int i = 1; i <= 7; ++i)
        text += QByteArray::number(i == 1 ? 15050 : 100 * i) + "\r\n";
    return text;
}

class TblWritFiles : public ::testing::Test {
protected:
    // The members, the window among them, are built before this body runs, so the start values
    // reach the buffer after the window has set up its boxes.
    TblWritFiles() { FillPointStartValues(PointWords(buffer), Torvex2Texts()); }
    ~TblWritFiles() override { doubles.boxes.verifyAllAnswered(); }

    QString path(const QString& name) const { return dir.filePath(name); }
    std::int32_t word(int point, int k) const {
        return buffer.PointData[std::size_t(PointWordIndex(point, k))];
    }
    // Both write buttons must be enabled for a true result, so an expected false is already met
    // when one of them is disabled.
    bool writeButtonsEnabled() const { return window.CmdRW[1]->isEnabled() && window.CmdRW[3]->isEnabled(); }

    QTemporaryDir dir;
    testing_support::TestServices doubles;
    platform::Services services = doubles.services();
    Module module;
    PointBuffer& buffer = module.Points;
    Windows windows;
    // Members are built in the order declared. The window is made from the module, the services
    // and the window list, so it has to stay below them; it is also destroyed first.
    Tbl_Writ window{module, services, Torvex2Texts(), windows};
};

// Page 3 begins at point 3 * 32 = 96, so the text in row 0 must arrive in that point's move word
// although no page switch follows the typing. The target file is filled with other bytes first,
// and the exact comparison leaves no room for any of them.
TEST_F(TblWritFiles, SaveStoresTheShownPageAndReplacesTheWholeFile) {
    window.PntSelButton[3]->setChecked(true);
    window.Txt(C::Locate, 0)->setText(" -77");
    writeFile(path("table.ptc"), QByteArray(20000, 'x'));
    doubles.dialogs.answer(path("table.ptc"));
    window.CmdFile[1]->click();

    const auto& request = doubles.dialogs.requests().last();
    EXPECT_EQ(request.filter, "PointTable File(*.ptc)|*.ptc");
    EXPECT_TRUE(request.fileName.isEmpty());
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(word(96, kWordMove), -77);
    EXPECT_EQ(fileBytes(path("table.ptc")), PointFileBytes(PointWords(buffer)));
}

TEST_F(TblWritFiles, AFailedSaveIsReported) {
    // The folder does not exist, so the file cannot be created there.
    doubles.dialogs.answer(path("no such folder/table.ptc"));
    doubles.boxes.expect("ファイルへの書き込みに失敗しました", MsgAnswer::Ok);
    window.CmdFile[1]->click();
    EXPECT_EQ(doubles.boxes.shown().last().title, "エラー");
}

// The two changed words lie on different pages, point 1 on page 0 and point 200 on page 6, so both
// the visible boxes and a page out of view are covered. CmdRwEnable turns true because the load
// marks all eight pages.
TEST_F(TblWritFiles, LoadingAPointFileShowsItMarksEveryPageAndEnablesWriting) {
    PointTableWords data;
    std::copy(buffer.PointData.begin(), buffer.PointData.end(), data.begin());
    data[std::size_t(PointWordIndex(1, kWordMove))] = 4321;
    data[std::size_t(PointWordIndex(200, kWordTorque))] = 99;
    // The extension is outside the dialog's filter, yet the file loads: its content decides the
    // kind.
    writeFile(path("saved.any"), PointFileBytes(data));
    doubles.dialogs.answer(path("saved.any"));
    window.CmdFile[0]->click();

    EXPECT_EQ(doubles.dialogs.requests().last().filter, "PointTable File (*.ptc;*.tbl)|*.ptc;*.tbl");
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.PointData.begin(), buffer.PointData.end()));
    EXPECT_EQ(window.Txt(C::Locate, 1)->text(), " 4321");
    EXPECT_TRUE(window.CmdRwEnable());
    EXPECT_TRUE(writeButtonsEnabled());

    // The next open dialog starts with the name last used.
    doubles.dialogs.answer(std::nullopt);
    window.CmdFile[0]->click();
    EXPECT_EQ(doubles.dialogs.requests().last().fileName, path("saved.any"));
}

// The header differs from the accepted one in letter case alone, which is enough for a refusal.
// The dialog then opens a second time, and the empty answer cancels it and ends the loop.
TEST_F(TblWritFiles, AFileOfNeitherKindIsRefusedAndTheDialogComesAgain) {
    writeFile(path("wrong.tbl"), oldPointFile("zanth-servo point table data file"));
    doubles.dialogs.answer(path("wrong.tbl"));
    doubles.dialogs.answer(std::nullopt);
    doubles.boxes.expect(path("wrong.tbl") + "\rポイントテーブルデータのファイルではありません",
                         MsgAnswer::Ok);
    window.CmdFile[0]->click();
    EXPECT_EQ(doubles.boxes.shown().last().title, "error");
    EXPECT_EQ(doubles.boxes.shown().last().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(doubles.dialogs.requests().size(), 2);
    EXPECT_FALSE(window.CmdRwEnable());
    EXPECT_FALSE(writeButtonsEnabled());
}

TEST_F(TblWritFiles, AMissingFileIsReported) {
    doubles.dialogs.answer(path("gone.ptc"));
    doubles.boxes.expect("ファイルが見つかりません。", MsgAnswer::Ok);
    window.CmdFile[0]->click();
}

TEST_F(TblWritFiles, ImportConvertsTheFirst64PointsWithTheirCommandTable) {
    writeFile(path("old.tbl"), oldPointFile());
    writeFile(path("old.sct"), commandFile());
    // Point 64 is the first one past the 64 converted points, so its value must survive the
    // import.
    buffer.PointData[std::size_t(PointWordIndex(64, kWordMove))] = 31;
    doubles.dialogs.answer(path("old.tbl"));
    doubles.dialogs.answer(path("old.sct"));
    doubles.boxes.expect(
        "旧バージョンのポイントテーブルファイルが選択されました。\r\n速度/加減速/トルク指令テーブルファイルを"
        "選択してください。",
        MsgAnswer::Ok);
    window.CmdFile[0]->click();

    EXPECT_EQ(doubles.boxes.shown().last().title, "ポイントテーブルファイル変換");
    EXPECT_EQ(doubles.dialogs.requests().last().filter, "Commands (*.sct)|*.sct");
    EXPECT_EQ(word(3, kWordMove), -30);
    EXPECT_EQ(word(3, kWordSpeed), 1003);
    // Acceleration entry 2 holds 12000 and is limited to 9999. The torque below comes from 15050,
    // which divided by 100 gives 150.
    EXPECT_EQ(word(3, kWordAccel), 9999);
    EXPECT_EQ(word(3, kWordWait), 5);
    EXPECT_EQ(word(3, kWordNext), 4);
    // Each converted point leads to its successor, as 3 does to 4, but the last one leads back to
    // 0.
    EXPECT_EQ(word(63, kWordNext), 0);
    EXPECT_EQ(word(3, kWordTorque), 150);
    EXPECT_EQ(word(64, kWordMove), 31);
    EXPECT_EQ(window.Txt(C::Spd, 3)->text(), " 1003");
    EXPECT_EQ(window.Txt(C::Trq, 3)->text(), " 150");
    EXPECT_FALSE(window.CmdRwEnable()); // an import marks no page as loaded
    EXPECT_TRUE(writeButtonsEnabled());

    // Both files were closed: the same import runs again.
    doubles.dialogs.answer(path("old.tbl"));
    doubles.dialogs.answer(path("old.sct"));
    doubles.boxes.expect("旧バージョン", MsgAnswer::Ok);
    window.CmdFile[0]->click();
    EXPECT_EQ(word(3, kWordSpeed), 1003);
}

// Points 0 to 8 are still valid in this file; the entry 10, outside 0 to 9, first occurs at point
// 9. An unchanged buffer shows that nothing is stored until the whole conversion has succeeded.
TEST_F(TblWritFiles, AFailedImportChangesNothingAndSaysSo) {
    QByteArray points = oldPointFile();
    points.replace("\r\n9\r\n2\r\n", "\r\n10\r\n2\r\n"); // a velocity entry beyond the table
    writeFile(path("bad.tbl"), points);
    writeFile(path("old.sct"), commandFile());
    const std::vector<std::int32_t> before = buffer.PointData;
    doubles.dialogs.answer(path("bad.tbl"));
    doubles.dialogs.answer(path("old.sct"));
    doubles.boxes.expect("旧バージョン", MsgAnswer::Ok);
    doubles.boxes.expect("ファイルを変換できませんでした。", MsgAnswer::Ok);
    window.CmdFile[0]->click();
    EXPECT_EQ(buffer.PointData, before);
    EXPECT_FALSE(writeButtonsEnabled());
}

// The second file fails in three ways: wrong header, missing file, cancelled dialog. Cancelling
// brings no box beyond the notice about the old format, and after all three the buffer is as
// before.
TEST_F(TblWritFiles, ImportRefusesAWrongOrMissingCommandTable) {
    writeFile(path("old.tbl"), oldPointFile());
    writeFile(path("wrong.sct"), commandFile("Zanth-Servo point table data file"));
    const std::vector<std::int32_t> before = buffer.PointData;

    doubles.dialogs.answer(path("old.tbl"));
    doubles.dialogs.answer(path("wrong.sct"));
    doubles.boxes.expect("旧バージョン", MsgAnswer::Ok);
    doubles.boxes.expect(path("wrong.sct") + "\r\n速度/加減速/トルク指令テーブルのファイルではありません",
                         MsgAnswer::Ok);
    window.CmdFile[0]->click();
    EXPECT_EQ(doubles.boxes.shown().last().title, "error");

    doubles.dialogs.answer(path("old.tbl"));
    doubles.dialogs.answer(path("gone.sct"));
    doubles.boxes.expect("旧バージョン", MsgAnswer::Ok);
    doubles.boxes.expect("ファイルが見つかりません", MsgAnswer::Ok);
    window.CmdFile[0]->click();

    doubles.dialogs.answer(path("old.tbl"));
    doubles.dialogs.answer(std::nullopt);
    doubles.boxes.expect("旧バージョン", MsgAnswer::Ok);
    window.CmdFile[0]->click();

    EXPECT_EQ(buffer.PointData, before);
    EXPECT_FALSE(writeButtonsEnabled());
}

TEST_F(TblWritFiles, TheHiddenGestureExportsTheShownPageAsCsv) {
    window.PntSelButton[1]->setChecked(true);
    // This text is no number, so finding it in the CSV proves that the export reads the boxes
    // themselves and not the stored words.
    window.Txt(C::Locate, 0)->setText("not stored");
    doubles.dialogs.answer(path("page.ptc"));
    window.CmdFile_MouseUp(1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(doubles.dialogs.requests().last().filter, "CSV PointTable File (*.csv)|*.csv");
    // The chosen name ended in .ptc; the export replaces that ending with .csv.
    EXPECT_EQ(fileBytes(path("page.csv")), PointCsvBytes(window.GridTexts(), 1));
    EXPECT_TRUE(fileBytes(path("page.csv")).contains("\r\nPOINT32, 0,not stored, 1,"));
    EXPECT_FALSE(QFile::exists(path("page.ptc")));

    // Any other release does nothing.
    window.CmdFile_MouseUp(1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    window.CmdFile_MouseUp(1, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    window.CmdFile_MouseUp(0, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(doubles.dialogs.requests().size(), 1);
}

} // namespace
} // namespace torvex2
