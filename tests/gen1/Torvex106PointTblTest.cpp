// The point table window as a user and the driver see it: column checks, marks and colours, keys,
// docking with the command table, "ta" reads, the write chain and the one-item read chain.
#include "PointTablesFixture.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/program/MDIParent.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "platform/WinUnits.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace torvex106;
using platform::MsgAnswer;

namespace {

// Runs the point table window against a scripted driver: type() and press() act on the boxes,
// Command_Click starts transfers, reply() plays the driver's answers and sent() shows what went
// out. An edit marks its row in PointDirty and colours it. A write sends the marked rows and each
// acknowledgement cleans one, while a table read fills all rows and clears all marks.
// PtblXfer.Busy ties answers to a running transfer. The docking tests work on the sub-window
// frames, where PtblJoined and the two Timer1 handlers keep the command table beside this one.
class PointTblTest : public PointTablesFixture {
protected:
    void SetUp() override { startLinked(); }
    QMdiSubWindow* frame(QWidget* window) { return static_cast<QMdiSubWindow*>(window->parentWidget()); }
    void expectRowColor(int p, const QColor& color) {
        EXPECT_EQ(CellColor(points().LabelPointNo[p]), color) << "point " << p;
        for (QLineEdit* box : points().Row(p))
            EXPECT_EQ(CellColor(box), color) << box->objectName().toStdString();
    }
};

} // namespace

TEST_F(PointTblTest, TypedValuesAreCheckedMarkedAndColoured) {
    struct Case {
        PointColumn column;
        // The stored value that the typed one is compared with after clamping; only a difference
        // marks the row. So -1 in a column holding 0 is clamped to 0 and marks nothing, while 5 in
        // NextStart becomes 3 and marks.
        std::int32_t before;
        const char* typed;
        const char* shown;
        std::int32_t stored;
        bool marks;
    };
    const Case cases[] = {
        {PointColumn::NextStart, 0, "5", "3", 3, true},
        {PointColumn::NextStart, 3, "3", "3", 3, false}, // the value it holds
        {PointColumn::WaitTime, 0, "65536", "65535", 65535, true},
        {PointColumn::Position, 0, "-123456789", "-99999999", -99999999, true},
        {PointColumn::Position, 12, "abc", "12", 12, false},
        {PointColumn::PosTor, 0, " 2.5", " 2.5", 2, true}, // in range: the text as typed
        {PointColumn::AccConst, 0, "-1", "0", 0, false},   // clamped to what it holds
    };
    int row = 0;
    for (const Case& c : cases) {
        // Written straight into the row, past the box's check, so the row starts unmarked. Each
        // case has a row of its own.
        SetFieldValue(m().points.PointRows[std::size_t(row)], c.column, c.before);
        QLineEdit* box = points().Box(c.column, row);
        type(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), c.shown) << c.typed;
        EXPECT_EQ(FieldValue(m().points.PointRows[std::size_t(row)], c.column), c.stored) << c.typed;
        EXPECT_EQ(m().points.PointDirty[std::size_t(row)], c.marks) << c.typed;
        expectRowColor(row, c.marks ? EditedCellColor() : PlainCellColor(row));
        ++row;
    }
    // Row 0 now has NextStart 3, which the mode word would hold as 3 * 16 = 48.
    EXPECT_EQ(m().points.PointRows[0].Mode, 0) << "the check leaves the mode word to the write";
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(PointTblTest, BoxesAndTextsAsDesigned) {
    EXPECT_EQ(points().windowTitle(), "PointTable");
    EXPECT_EQ(points().SSTabPntTbl->count(), 8);
    EXPECT_EQ(points().SSTabPntTbl->tabText(7), "56 - 63");
    EXPECT_EQ(points().LabelPointNo[8]->text(), "Point8");
    EXPECT_EQ(points().LabelTitle[8 * 3 + 3]->text(), " Position/ MoveCount");
    EXPECT_EQ(points().CmdJoin->text(), "Join ComTable");
    EXPECT_EQ(points().Command[2]->text(), "Write Servo");
    EXPECT_FALSE(points().Command[0]->isEnabled()) << "nothing to save before a read";
    expectRowColor(1, platform::WinColor(0xFFC0FF));
    expectRowColor(2, platform::WinColor(0xFFFFFF));
    // The typing limit: one character in a one-character column, more only by the program.
    QLineEdit* posTor = points().TextPosTor[0];
    posTor->setText("");
    // Sent as key events because the limit acts on typing alone. The box is emptied first so that
    // the 7 fits and the 6 does not.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QKeyEvent second(QEvent::KeyPress, Qt::Key_6, Qt::NoModifier, "6");
    QCoreApplication::sendEvent(posTor, &first);
    QCoreApplication::sendEvent(posTor, &second);
    EXPECT_EQ(posTor->text(), "7");
    // Eleven characters, two more than -99999999 has. QLineEdit's own maxLength would cut text set
    // by the program too.
    points().TextPosition[0]->setText("-2147483648");
    EXPECT_EQ(points().TextPosition[0]->text(), "-2147483648") << "a driver's value shows whole";

    f().mdiParent->mnuSystemLang_Click(1);
    EXPECT_EQ(points().windowTitle(), "ポイントテーブル");
    EXPECT_EQ(points().LabelTitle[7]->text(), "次ﾎﾟｲﾝﾄ");
    EXPECT_EQ(points().CmdJoin->text(), "指令ﾃｰﾌﾞﾙを結合");
    EXPECT_EQ(points().Command[3]->text(), "ｻｰﾎﾞから読出");
}

TEST_F(PointTblTest, RowKeysWrapAndTurnThePage) {
    // The focus moves only in an active window.
    f().mdiParent->show();
    f().mdiParent->activateWindow();
    QCoreApplication::processEvents();
    f().mdiParent->mdiArea->setActiveSubWindow(frame(&points()));
    struct Case {
        int row, key, next, page;
        PointColumn column;
    };
    // The next row is counted modulo 64 and its page is next / 8: down from 63 gives row 0 on page
    // 0, up from 0 gives row 63 on page 7. The column stays the same.
    for (const Case c :
         {Case{63, Qt::Key_Down, 0, 0, PointColumn::WaitTime}, Case{8, Qt::Key_Up, 7, 0, PointColumn::PosTor},
          Case{7, Qt::Key_Return, 8, 1, PointColumn::Position},
          Case{0, Qt::Key_Up, 63, 7, PointColumn::NextStart},
          Case{20, Qt::Key_Enter, 21, 2, PointColumn::AbsInc}}) {
        // The page comes first: a box on a hidden tab cannot take the focus.
        points().SSTabPntTbl->setCurrentIndex(c.row / 8);
        points().Box(c.column, c.row)->setFocus();
        press(points().Box(c.column, c.row), c.key);
        EXPECT_EQ(points().SSTabPntTbl->currentIndex(), c.page) << c.row << " " << c.key;
        EXPECT_TRUE(points().Box(c.column, c.next)->hasFocus()) << c.row << " " << c.key;
    }
    press(points().TextPosTor[33], Qt::Key_Left);
    EXPECT_EQ(points().SSTabPntTbl->currentIndex(), 2) << "other keys stay";
}

TEST_F(PointTblTest, DocksTheCommandTableAndUndocksOnAResize) {
    QMdiSubWindow* pointFrame = frame(&points());
    QMdiSubWindow* comFrame = frame(&com());
    pointFrame->setGeometry(10, 20, 700, 400);
    comFrame->setGeometry(600, 300, 300, 250);
    points().CmdJoin_Click();
    EXPECT_TRUE(m().points.PtblJoined);
    EXPECT_EQ(points().CmdJoin->text(), "Separate Table");
    // The window whose timer fires leads and the other follows. The point table's right edge is 10
    // + 700 = 710 and its bottom 20 + 400 = 420, so the command table, 250 high, goes to y = 170.
    points().Timer1_Timer();
    EXPECT_EQ(comFrame->pos(), QPoint(710, 170)) << "at the right edge, bottoms in line";
    EXPECT_EQ(comFrame->size(), QSize(300, 250));

    comFrame->move(850, 300);
    // Now the command table leads: x = 850 - 700 = 150 and y = 300 + 250 - 400 = 150.
    com().Timer1_Timer();
    EXPECT_EQ(pointFrame->pos(), QPoint(150, 150)) << "moving the command table drags the point table";
    EXPECT_EQ(pointFrame->size(), QSize(700, 400));

    comFrame->showMinimized();
    points().Timer1_Timer();
    EXPECT_FALSE(comFrame->isMinimized()) << "the docked table is brought back";

    points().Form_Activate();
    EXPECT_TRUE(points().Timer1.isActive());
    EXPECT_EQ(points().Timer1.interval(), 10);
    points().Form_Deactivate();
    EXPECT_FALSE(points().Timer1.isActive());

    pointFrame->resize(720, 400);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m().points.PtblJoined) << "a resize ends the docking";
    EXPECT_EQ(points().CmdJoin->text(), "Join ComTable");
    const QPoint comWas = comFrame->pos();
    points().Timer1_Timer();
    EXPECT_EQ(comFrame->pos(), comWas) << "the command table stays where it is";

    points().CmdJoin_Click();
    points().CmdJoin_Click();
    EXPECT_FALSE(m().points.PtblJoined) << "the button toggles";
    points().CmdJoin_Click();
    pointFrame->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m().points.PtblJoined) << "minimising ends the docking";

    pointFrame->showNormal();
    points().CmdJoin_Click();
    pointFrame->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pointFrame->isMinimized()) << "the user's close only minimises";
    EXPECT_FALSE(m().points.PtblJoined) << "and ends the docking";
}

// Separate, the tables have nothing to keep docked: an active table's 10 ms timer would only wake
// the program.
TEST_F(PointTblTest, TheDockingTimerRunsOnlyWhileTheTablesAreJoined) {
    // Each window has a Timer1 that must run only while the window is active and the tables are
    // joined. The steps reach that state both ways, by joining while active and by activating
    // while joined, and leave it by each condition.
    for (TableWindow* window : std::initializer_list<TableWindow*>{&points(), &com()}) {
        window->Form_Activate();
        EXPECT_FALSE(window->Timer1.isActive()) << "not joined";
        points().CmdJoin_Click();
        EXPECT_TRUE(window->Timer1.isActive()) << "joined while active";
        points().CmdJoin_Click();
        EXPECT_FALSE(window->Timer1.isActive()) << "separated";
        points().CmdJoin_Click();
        window->Form_Deactivate();
        EXPECT_FALSE(window->Timer1.isActive()) << "joined, but not active";
        window->Form_Activate();
        EXPECT_TRUE(window->Timer1.isActive());
        // The point table's resize ends the docking for both windows, so it must stop the command
        // table's timer as well.
        points().Form_Resize();
        EXPECT_FALSE(window->Timer1.isActive()) << "a resize ends the docking";
        window->Form_Deactivate();
    }
}

TEST_F(PointTblTest, DockedTablesStayInTheAreaAndTheAreaScrolls) {
    QMdiArea& area = *f().mdiParent->mdiArea;
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    const QSize room = area.viewport()->size();
    QMdiSubWindow* pointFrame = frame(&points());
    QMdiSubWindow* comFrame = frame(&com());
    // The docked pair would end at room.width() - 50 + 300, which is 250 beyond the edge, so both
    // frames must shift left by 250.
    pointFrame->setGeometry(room.width() - 500, 20, 450, 300);
    comFrame->resize(300, 250);
    points().CmdJoin_Click();
    points().Timer1_Timer();
    EXPECT_EQ(comFrame->geometry().right() + 1, room.width()) << "the pair slides back to the right edge";
    EXPECT_EQ(comFrame->x(), pointFrame->geometry().right() + 1) << "still docked";
    EXPECT_EQ(comFrame->geometry().bottom(), pointFrame->geometry().bottom());
    EXPECT_EQ(pointFrame->size(), QSize(450, 300));

    // Docking alone would put the point table at x = -100 - 450 = -550 and both bottoms 150 below
    // the edge, so the pair moves right by 550 and up by 150.
    comFrame->move(-100, room.height() - 100);
    com().Timer1_Timer();
    EXPECT_EQ(pointFrame->pos(), QPoint(0, room.height() - 300)) << "back from the left and bottom edges";
    EXPECT_EQ(comFrame->pos(), QPoint(450, room.height() - 250));

    points().CmdJoin_Click();
    EXPECT_FALSE(m().points.PtblJoined);
    EXPECT_TRUE(QRect(QPoint(), room).contains(comFrame->geometry())) << "separated, it stays in view";
}

TEST_F(PointTblTest, ReadServoFillsEveryRowClean) {
    type(points().TextPosition[4], "77");
    ASSERT_TRUE(m().points.PointDirty[4]);
    points().Command_Click(3);
    EXPECT_EQ(sent(), QStringList{"0ta"});
    EXPECT_TRUE(m().PtblXfer.Busy);
    EXPECT_TRUE(busyShown());
    EXPECT_FALSE(unlocked());

    reply(AllPointsReplyText());
    EXPECT_EQ(points().TextPosTor[37]->text(), "5");
    EXPECT_EQ(points().TextAbsInc[37]->text(), "0");
    EXPECT_EQ(points().TextNextStart[37]->text(), "2");
    EXPECT_EQ(points().TextPosition[0]->text(), "-32000");
    EXPECT_EQ(points().TextVelocity[63]->text(), "3");
    EXPECT_EQ(points().TextAccConst[63]->text(), "4");
    EXPECT_EQ(points().TextWaitTime[63]->text(), "6300");
    // Mode 37 is 100101 in binary: PosTor in the low three bits (5), AbsInc in bit 3 (0),
    // NextStart from bit 4 (2).
    EXPECT_EQ(m().points.PointRows[37].Mode, 37);
    for (int p = 0; p < kPointCount; ++p)
        ASSERT_FALSE(m().points.PointDirty[std::size_t(p)]) << p;
    expectRowColor(4, PlainCellColor(4));
    expectRowColor(5, PlainCellColor(5));
    EXPECT_TRUE(m().PtblXfer.Loaded);
    EXPECT_FALSE(m().PtblXfer.Busy);
    EXPECT_FALSE(busyShown());
    EXPECT_TRUE(unlocked());
    EXPECT_TRUE(points().Command[0]->isEnabled()) << "now there is something to save";
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "the poll follows, without a message";
    EXPECT_TRUE(bar().Timer1.isActive());
}

TEST_F(PointTblTest, WithTheRealTimeMonitorOnTheReadWaitsForThePoll) {
    m().settings.RtMon = true;
    // The poll must still be unanswered when the button is pressed: the read then queues behind
    // it, though the window already shows busy.
    tick(2); // the idle tick's poll
    clearSent();
    points().Command_Click(3);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(exchange().Queued(), QStringList{"0ta"});
    EXPECT_TRUE(busyShown());
    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0ta"});
}

TEST_F(PointTblTest, WriteServoSendsTheMarkedRowsInAscendingOrder) {
    points().Command_Click(2);
    EXPECT_TRUE(sent().isEmpty()) << "nothing marked: nothing sent";
    EXPECT_FALSE(busyShown());

    // Row 5 is edited before row 2, so the order of the frames below must come from the row
    // numbers, not from the edits.
    type(points().TextPosition[5], "-1000");
    type(points().TextVelocity[5], "3");
    type(points().TextAccConst[5], "2");
    type(points().TextWaitTime[5], "500");
    type(points().TextPosTor[5], "1");
    type(points().TextAbsInc[5], "1");
    type(points().TextNextStart[5], "1");
    type(points().TextPosition[2], "-1");
    points().Command_Click(2);
    // The literal is split because a hex escape takes in every hex digit after it, and the 0 of
    // the command would become part of it. The fields are row, mode, position, velocity,
    // acceleration and wait time in hexadecimal, so -1 goes out as FFFFFFFF.
    EXPECT_EQ(sentFrames(), QList<QByteArray>{"\x02"
                                              "0TW2;0;FFFFFFFF;0;0;0\x04"});
    EXPECT_TRUE(busyShown());
    EXPECT_FALSE(unlocked());
    // The acknowledgement names no row: it counts for the row last sent, cleans it and sends the
    // next marked one.
    reply("0TW");
    // -1000 is FFFFFC18 and 500 is 1F4. Mode 19 is hexadecimal for 1 (PosTor) + 8 (AbsInc) + 16
    // (NextStart).
    EXPECT_EQ(sentFrames(), QList<QByteArray>{"\x02"
                                              "0TW5;19;FFFFFC18;3;2;1F4\x04"});
    EXPECT_FALSE(m().points.PointDirty[2]);
    expectRowColor(2, PlainCellColor(2));
    EXPECT_FALSE(unlocked()) << "the chain keeps the controls locked";
    reply("0TW");
    EXPECT_EQ(sent(), QStringList{"0ma"});
    EXPECT_FALSE(m().points.PointDirty[5]);
    expectRowColor(5, PlainCellColor(5));
    EXPECT_FALSE(m().PtblXfer.Busy);
    EXPECT_FALSE(busyShown());
    EXPECT_TRUE(unlocked());
    EXPECT_FALSE(points().Command[2]->isEnabled()) << "nothing left to write";

    // With WriteSel[1] off the row goes out as TT instead of TW, and the chain must take TT as its
    // acknowledgement. 3F is row 63.
    m().settings.WriteSel[1] = false;
    type(points().TextWaitTime[63], "1");
    points().Command_Click(2);
    EXPECT_EQ(sent(), QStringList{"0TT3F;0;0;0;0;1"}) << "RAM only";
    reply("0TT");
    EXPECT_EQ(sent(), QStringList{"0ma"});
}

TEST_F(PointTblTest, AcknowledgementsOutsideAWriteOnlyUnlock) {
    type(points().TextPosition[1], "5");
    // No transfer is busy here, so the TW answer must not be credited to row 1, which keeps its
    // mark.
    SendCommand(context(), "0TW1;0;5;0;0;0"); // typed in the console
    reply("0TW");
    EXPECT_TRUE(unlocked());
    EXPECT_TRUE(m().points.PointDirty[1]);
    SendCommand(context(), "0TR0");
    clearSent();
    reply("0TR" + PointRowReplyText(0, 5, 0, 0, 0));
    EXPECT_TRUE(unlocked());
    EXPECT_EQ(points().TextPosition[0]->text(), "0");
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(PointTblTest, OneItemReadChainRunsToPoint63) {
    // Puts the chain just before its end by hand. Index is the row that the next TR answer belongs
    // to, since the answer carries no row number; 62 is 3E in the request.
    m().PtblXfer.Busy = true;
    m().PtblXfer.Index = 62;
    SendCommand(context(), "0TR3E");
    clearSent();
    // 2D is 45 = 5 + 8 + 32, giving PosTor 5, AbsInc 1 and NextStart 2.
    reply("0TR" + PointRowReplyText(0x2D, -100, 1, 2, 0xFFFF));
    EXPECT_EQ(points().TextPosTor[62]->text(), "5");
    EXPECT_EQ(points().TextNextStart[62]->text(), "2");
    EXPECT_EQ(points().TextPosition[62]->text(), "-100");
    EXPECT_EQ(points().TextWaitTime[62]->text(), "65535");
    EXPECT_EQ(sent(), QStringList{"0TR3F"});
    // Expected before the reply, because the last answer itself ends the chain and opens the box.
    env.boxes.expect("PointTable read finished.", MsgAnswer::Ok);
    reply("0TR" + PointRowReplyText(0, 7, 0, 0, 0));
    EXPECT_EQ(env.boxes.shown().last().title, "status");
    EXPECT_EQ(env.boxes.shown().last().icon, platform::MsgIcon::None);
    EXPECT_TRUE(m().PtblXfer.Loaded);
    EXPECT_FALSE(m().PtblXfer.Busy);
    EXPECT_EQ(sent(), QStringList{"0ma"});
    EXPECT_TRUE(bar().Timer1.isActive());
}
