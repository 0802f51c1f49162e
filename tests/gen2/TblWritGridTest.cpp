/*
 * Exercises the point table editor's grid without a main window: page switches, the rule applied
 * to a box when it is left, selection, row keys, scrolling, texts and resizing. The 32 rows show
 * one of eight pages of the point buffer. Boxes hold text, and the stored numbers follow when the
 * page is left, so the tests type, switch pages and then read words. Layout measures are in units
 * of which 15 make a pixel, which is why sizes are divided by 15 before they are compared with
 * widgets.
 */
#include "gen2/PointTestTexts.h"
#include "gen2/protocol/TblWritLayout.h"
#include "gen2/windows/Tbl_Writ.h"
#include "support/TestDoubles.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

using platform::MsgAnswer;
using C = PointColumn;

class TblWritGrid : public ::testing::Test {
protected:
    TblWritGrid() { FillPointStartValues(PointWords(buffer), Torvex2Texts()); }
    ~TblWritGrid() override { doubles.boxes.verifyAllAnswered(); }

    QString box(C column, int row) const { return window.Txt(column, row)->text(); }
    // Setting the text moves no focus, so the column's rule does not run; a test that wants it
    // calls Txt_LostFocus itself.
    void type(C column, int row, const QString& text) { window.Txt(column, row)->setText(text); }
    std::int32_t word(int point, int k) const {
        return buffer.PointData[std::size_t(PointWordIndex(point, k))];
    }
    // sendEvent delivers the event before it returns and does not take ownership, so an event on
    // the stack will do.
    void key(QWidget* target, int qtKey, QEvent::Type type = QEvent::KeyPress) {
        QKeyEvent event(type, qtKey, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    testing_support::TestServices doubles;
    platform::Services services = doubles.services();
    Module module;
    PointBuffer& buffer = module.Points;
    Windows windows;
    Tbl_Writ window{module, services, Torvex2Texts(), windows};
};

// The boxes first show their design texts, such as \"1\", and are refilled from the buffer by a
// page switch, which writes numbers with a leading blank, \" 1\". Going to page 1 and back is what
// makes the difference visible. Sense stays \"0\" without the blank.
TEST_F(TblWritGrid, StartsWithTheDesignTextsAndShowsNumberTextsAfterAPageSwitch) {
    EXPECT_EQ(box(C::Spd, 0), "1");
    EXPECT_EQ(box(C::Locate, 0), "0");
    EXPECT_EQ(box(C::JumpEx2, 31), "-- ");
    EXPECT_EQ(window.LblPno[31]->text(), "POINT31");
    EXPECT_TRUE(window.PntSelButton[0]->isChecked());
    EXPECT_TRUE(window.CmdRW[0]->isEnabled());
    EXPECT_FALSE(window.CmdRW[1]->isEnabled());
    EXPECT_TRUE(window.CmdRW[2]->isEnabled());
    EXPECT_FALSE(window.CmdRW[3]->isEnabled());

    window.PntSelButton[1]->setChecked(true);
    EXPECT_EQ(window.LblPno[0]->text(), "POINT32");
    EXPECT_EQ(window.LblPno[31]->text(), "POINT63");
    window.PntSelButton[0]->setChecked(true);
    EXPECT_EQ(buffer.CurrentPage, 0);
    EXPECT_EQ(box(C::Spd, 0), " 1");
    EXPECT_EQ(box(C::Locate, 0), " 0");
    EXPECT_EQ(box(C::Sense, 0), "0");
    EXPECT_EQ(box(C::JumpEx2, 31), "-- ");
}

// 3.6 is stored as 4, but 2.5 as 2, since a half goes to the even neighbour. A text that is no
// number is stored as 0. Coming back to the page shows the rounded values, not what was typed.
TEST_F(TblWritGrid, APageSwitchStoresTheLeftPageRoundingHalvesToEven) {
    type(C::Spd, 0, " 3.6");
    type(C::Spd, 1, " 2.5");
    type(C::LPCLR, 2, "x");
    window.PntSelButton[5]->setChecked(true);
    EXPECT_EQ(word(0, kWordSpeed), 4);
    EXPECT_EQ(word(1, kWordSpeed), 2);
    EXPECT_EQ(word(2, kWordLoopClear), 0);
    window.PntSelButton[0]->setChecked(true);
    EXPECT_EQ(box(C::Spd, 0), " 4");
    EXPECT_EQ(box(C::Spd, 1), " 2");
}

// The flag is read when a page is shown, so it is set before the switch.
TEST_F(TblWritGrid, WritePageButtonFollowsTheShownPagesLoadedFlag) {
    buffer.PageLoaded[3] = true;
    window.PntSelButton[3]->setChecked(true);
    EXPECT_TRUE(window.CmdRW[3]->isEnabled());
    window.PntSelButton[4]->setChecked(true);
    EXPECT_FALSE(window.CmdRW[3]->isEnabled());
}

// Seven loaded pages out of eight are not enough.
TEST_F(TblWritGrid, CmdRwEnableNeedsEveryPage) {
    for (int page = 0; page < 7; ++page)
        buffer.PageLoaded[std::size_t(page)] = true;
    EXPECT_FALSE(window.CmdRwEnable());
    buffer.PageLoaded[7] = true;
    EXPECT_TRUE(window.CmdRwEnable());
}

TEST_F(TblWritGrid, ClearAsksThenClearsOnlyTheGridUntilTheNextStore) {
    window.PntSelButton[2]->setChecked(true);
    type(C::Locate, 5, " 123");
    doubles.boxes.expect("全てクリアします。よろしいですか？", MsgAnswer::Cancel);
    window.CmdClear->click();
    EXPECT_EQ(box(C::Locate, 5), " 123");

    // Point 70 lies on the shown page, 64 to 95. The value goes into the buffer behind the grid's
    // back, so it reveals whether clearing touches the buffer or the boxes alone.
    buffer.PointData[std::size_t(PointWordIndex(70, kWordMove))] = 555;
    doubles.boxes.expect("編集画面上のポイントデータを\r全てクリアします。よろしいですか？", MsgAnswer::Ok);
    window.CmdClear->click();
    EXPECT_EQ(doubles.boxes.shown().last().title, "ポイントテーブル");
    EXPECT_EQ(doubles.boxes.shown().last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(box(C::Locate, 5), " 0");
    EXPECT_EQ(box(C::Spd, 5), " 1");
    EXPECT_EQ(box(C::JumpEx1, 5), "-- ");
    EXPECT_EQ(word(70, kWordMove), 555); // the buffer changes only when the page is stored

    // Leaving page 2 stores the cleared boxes over points 64 to 95, the 555 included. Point 5
    // belongs to the page being entered and must keep its 9.
    buffer.PointData[std::size_t(PointWordIndex(5, kWordMove))] = 9;
    window.PntSelButton[0]->setChecked(true);
    for (int point = 64; point < 96; ++point) {
        EXPECT_EQ(word(point, kWordMove), 0);
        EXPECT_EQ(word(point, kWordSpeed), 1);
        EXPECT_EQ(word(point, kWordAccel), 1);
        // A box showing \"-- \" is stored as -1.
        EXPECT_EQ(word(point, kWordBranch3), -1);
        EXPECT_EQ(word(point, kWordLoopClear), -1);
    }
    EXPECT_EQ(word(5, kWordMove), 9);
}

TEST_F(TblWritGrid, LeavingABoxAppliesItsColumnRule) {
    struct Case {
        C column;
        const char* typed;
        const char* shown;
    };
    // Columns treat bad input differently. Speed and M code are limited to the nearest bound, 5000
    // to 4500 and 16 to 15, while a loop count of 256 falls back to unused. \"12abc\" is not read
    // as 12. The torque keeps its fraction here, because rounding waits until the page is stored.
    const Case cases[] = {{C::Spd, "5000", " 4500"}, {C::JumpEx1, "12abc", "-- "}, {C::LPCLR, "256", "-- "},
                          {C::Jump, "abc", "0"},     {C::Trq, "2.5", " 2.5"},      {C::Mcode, "16", " 15"}};
    for (const Case& c : cases) {
        type(c.column, 7, QString::fromUtf8(c.typed));
        window.Txt_LostFocus(c.column, 7);
        EXPECT_EQ(box(c.column, 7), QString::fromUtf8(c.shown)) << c.typed;
    }
}

// Entering a box selects its text and sets a flag. A mouse click then drops the selection by
// placing the caret, so the first release selects again and clears the flag; the second release
// leaves the caret alone. A key release clears the flag too, so that a click after keyboard use
// places the caret.
TEST_F(TblWritGrid, EntrySelectsAllAndTheFirstMouseReleaseKeepsTheSelection) {
    QLineEdit* speed = window.Txt(C::Spd, 3);
    speed->setText(" 1234");
    window.Txt_GotFocus(C::Spd, 3);
    EXPECT_EQ(speed->selectedText(), " 1234");
    EXPECT_TRUE(window.ClickSelectsAll());
    speed->setCursorPosition(2); // the click's own caret placement
    window.Txt_MouseUp(C::Spd, 3);
    EXPECT_EQ(speed->selectedText(), " 1234");
    EXPECT_FALSE(window.ClickSelectsAll());
    speed->setCursorPosition(2);
    window.Txt_MouseUp(C::Spd, 3); // a later click places the caret
    EXPECT_TRUE(speed->selectedText().isEmpty());

    window.Txt_GotFocus(C::Spd, 3);
    key(speed, Qt::Key_A, QEvent::KeyRelease);
    EXPECT_FALSE(window.ClickSelectsAll());
}

TEST_F(TblWritGrid, RowKeysWrapWithinThePageAndRunTheRuleOfTheBoxLeft) {
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    window.Txt(C::Trq, 0)->setFocus();
    // The key handling is checked through real focus changes, which some platforms do not grant to
    // a test window.
    if (!window.Txt(C::Trq, 0)->hasFocus()) GTEST_SKIP() << "this platform gives no window the focus";
    window.Txt(C::Trq, 0)->setText("999");
    key(window.Txt(C::Trq, 0), Qt::Key_Up);
    EXPECT_TRUE(window.Txt(C::Trq, 31)->hasFocus());
    // Moving up from row 0 left that box, so its rule ran and limited 999 to 300.
    EXPECT_EQ(box(C::Trq, 0), " 300");
    // Return moves down as the Down key does, here from row 31 round to row 0 of the same page.
    key(window.Txt(C::Trq, 31), Qt::Key_Return);
    EXPECT_TRUE(window.Txt(C::Trq, 0)->hasFocus());
    key(window.Txt(C::Trq, 0), Qt::Key_Down);
    EXPECT_TRUE(window.Txt(C::Trq, 1)->hasFocus());
    // Left stays in the box, since it belongs to the caret.
    key(window.Txt(C::Trq, 1), Qt::Key_Left);
    EXPECT_TRUE(window.Txt(C::Trq, 1)->hasFocus());
    EXPECT_EQ(buffer.CurrentPage, 0);
}

TEST_F(TblWritGrid, EnteringABoxScrollsItIntoView) {
    const int viewportWidth = window.Picture6->width() * 15;
    const QRect last = tblwrit::BoxRect(C::LPCLR, 31);
    window.Txt_GotFocus(C::LPCLR, 31);
    // QRect::right() is one less than the true edge, hence the + 1; 115 units of margin follow.
    // The scroll bar cannot pass its maximum, so the smaller value counts.
    EXPECT_EQ(window.HScroll1->value(),
              std::min(window.HScroll1->maximum(), last.right() + 1 + 115 - viewportWidth));
    EXPECT_EQ(window.VScroll1->value(), window.VScroll1->maximum());
    EXPECT_EQ(window.Picture1->x(), -window.HScroll1->value() / 15);
    // Picture3 follows the grid sideways and Picture4 follows it up and down, so both stay aligned
    // with the boxes.
    EXPECT_EQ(window.Picture3->x(), window.Picture1->x());
    EXPECT_EQ(window.Picture4->y(), window.Picture1->y());

    window.Txt_GotFocus(C::Inc, 0);
    EXPECT_EQ(window.HScroll1->value(), 0);
    EXPECT_EQ(window.VScroll1->value(), 0);
    EXPECT_EQ(window.Picture1->pos(), QPoint(0, 0));
}

TEST_F(TblWritGrid, TextsCaptionsAndToolTips) {
    window.ApplyTexts(); // as the main window's language routine does
    EXPECT_EQ(window.windowTitle(), "ポイントテーブル");
    EXPECT_EQ(window.CmdFile[0]->text(), "ﾌｧｲﾙから読出");
    EXPECT_EQ(window.CmdRW[3]->text(), "現在の表示(32pt)");
    EXPECT_EQ(window.CmdRW[1]->text(), "全ﾎﾟｲﾝﾄ(256pt)");
    EXPECT_EQ(window.LblMaxMin[25]->text(), "Mｺｰﾄﾞ");
    EXPECT_EQ(window.LblMaxMin[17]->text(), "S\n字");
    EXPECT_EQ(window.LblMaxMin[11]->toolTip(), "0：絶対値 1：相対値");
    EXPECT_EQ(window.Txt(C::JumpEx1, 4)->toolTip(), "ポイント0～255へ分岐 --:未使用");
    EXPECT_EQ(window.Txt(C::JumpEx3, 4)->toolTip(), window.Txt(C::JumpEx2, 0)->toolTip());
    EXPECT_EQ(window.CmdFlash->toolTip(), "RAM上データをEEPROMに保存");
    EXPECT_EQ(window.PntSelButton[7]->text(), "224-255");
}

// Width is kept within 8900 to 13500 units and height within 6200 to 14000, each on its own.
TEST_F(TblWritGrid, ResizeKeepsItsLimitsAndFollowsTheWindowSize) {
    EXPECT_EQ(tblwrit::KeptWindowSize({5000, 5500}), QSize(8900, 6200));
    EXPECT_EQ(tblwrit::KeptWindowSize({20000, 20000}), QSize(13500, 14000));
    EXPECT_EQ(tblwrit::KeptWindowSize({10000, 9000}), QSize(10000, 9000));
    EXPECT_EQ(window.size(), QSize(8900 / 15, 6200 / 15));

    window.show();
    window.resize(10500 / 15, 9000 / 15);
    // The division drops the remainder: 8200 / 15 gives 546 pixels.
    EXPECT_EQ(window.Picture6->width(), (10500 - 2300) / 15);
    EXPECT_EQ(window.HScroll1->y(), (9000 - 2115) / 15);
    EXPECT_EQ(window.VScroll1->height(), (9000 - 3180) / 15);
    EXPECT_EQ(window.Picture5->height(), window.VScroll1->height());
    EXPECT_EQ(window.CmdFile[0]->y(), (9000 - 1515) / 15);
    EXPECT_EQ(window.CmdFlash->y(), (9000 - 1035) / 15);

    // A maximised window is put back to a normal one at the upper limits, 900 by 933 pixels. The
    // events have to be processed before the result can be seen.
    window.showMaximized();
    QApplication::processEvents();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.size(), QSize(13500 / 15, 14000 / 15));
}

TEST_F(TblWritGrid, ClosingMinimisesAndKeepsTheGrid) {
    window.show();
    type(C::Locate, 0, " 42");
    // close() returns false because the window refuses the close event and minimises instead.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_EQ(box(C::Locate, 0), " 42");
}

} // namespace
} // namespace torvex2
