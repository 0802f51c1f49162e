// The command table window as a user and the driver see it: cell checks, keys across the hidden
// cell, "ca" reads, the write chain, the one-item read chain and the command table file (.sct).
#include "PointTablesFixture.h"
#include "gen1/link/SendCommand.h"
#include "gen1/program/MDIParent.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "platform/WinUnits.h"

#include <QMdiSubWindow>

using namespace torvex106;
using platform::MsgAnswer;

namespace {

// Works the command table window through typed cells, servo reads and writes, and files, and
// compares the cell texts, the stored values, the edit marks and the frames sent. Cells 0 to 9
// hold velocities, 10 to 19 acceleration times and 21 to 27 torque entries 1 to 7. Cell 20 is
// hidden and belongs to acceleration entry 10, so the keys, files and whole-table reads pass it
// by. An edit or a file load marks cells, and a servo write sends the marked ones, one per reply.
class ComTblTest : public PointTablesFixture {
protected:
    void SetUp() override { startLinked(); }

    // The lines of a file with velocities 100 x (i + 1), acceleration times 10 x (i + 1) and
    // torques 1000 x i.
    static QStringList valueLines() {
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << QString::number(100 * (i + 1));
        for (int i = 0; i < 10; ++i)
            lines << QString::number(10 * (i + 1));
        for (int i = 1; i <= 7; ++i)
            lines << QString::number(1000 * i);
        return lines;
    }
    static QByteArray fileOf(const QStringList& valueLines, const QString& header = kComTableHeader) {
        return tableFile(header, valueLines);
    }
    void readFile(const QByteArray& bytes) { PointTablesFixture::readFile(com(), bytes); }
    QColor color(int cell) { return CellColor(com().TextCom[cell]); }
};

class ComTblOffLineTest : public ComTblTest {
protected:
    // Replaces the linked start instead of adding to it. The setting is stored first because the
    // program reads it as it starts.
    void SetUp() override {
        store("COMSetting", "Online", "False");
        start();
    }
};

} // namespace

TEST_F(ComTblOffLineTest, ReadingOffLineEnablesOnlyWriteFileWhichSavesTheSameTable) {
    const QByteArray file = fileOf(valueLines());
    readFile(file);
    EXPECT_TRUE(m().ComXfer.Loaded);
    EXPECT_TRUE(m().com.ComDirty[27]);
    EXPECT_FALSE(com().Command[2]->isEnabled()) << "off-line nothing goes to a driver";
    EXPECT_FALSE(com().Command[3]->isEnabled());
    // A click on a disabled button does nothing, so the test stops here rather than go on to
    // compare a file that was never written.
    ASSERT_TRUE(com().Command[0]->isEnabled());
    env.dialogs.answer(path("again.sct"));
    com().Command[0]->click();
    EXPECT_EQ(contents(path("again.sct")), file);
}

TEST_F(ComTblTest, StartsWithAccelerationTimesOf1) {
    // Runs to 10 inclusive to take in the hidden cell's entry, whose cell still shows 0.
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(m().com.ComAtc[std::size_t(i)], 1) << i;
    EXPECT_EQ(com().TextCom[10]->text(), "1");
    EXPECT_EQ(com().TextCom[19]->text(), "1");
    EXPECT_EQ(com().TextCom[20]->text(), "0");
    EXPECT_EQ(com().TextCom[0]->text(), "0");
    EXPECT_TRUE(com().TextCom[20]->isHidden());
    EXPECT_EQ(color(1), platform::WinColor(0xFFC0FF));
    EXPECT_EQ(color(2), platform::WinColor(0xFFFFFF));
    EXPECT_EQ(com().windowTitle(), "Command Table");
    EXPECT_EQ(com().Label5->text(), "  Torque  (%x100)");
    f().mdiParent->mnuSystemLang_Click(1);
    EXPECT_EQ(com().windowTitle(), "指令テーブル");
    EXPECT_EQ(com().Label4->text(), "加減速(ms)");
    EXPECT_EQ(com().Command[3]->text(), " ｻｰﾎﾞから 読出");
}

TEST_F(ComTblTest, TypedValuesAreCheckedMarkedAndColoured) {
    struct Case {
        int cell;
        const char* typed;
        const char* shown;
        std::int32_t stored;
        bool marks;
    };
    // A value is clamped first and marks its cell only if the result differs from the one held: 0
    // in cell 10 becomes 1, which it already holds, so there is no mark. 15001 passes as an
    // acceleration time but is cut to 15000 as a torque. 1e3 is stored as 1000 and stays as typed,
    // while abc brings the old value back.
    const Case cases[] = {
        {0, "-5", "0", 0, false}, // clamped to the value it holds
        {1, "9999", "4500", 4500, true},
        {2, "abc", "0", 0, false},
        {3, "0", "0", 0, false},
        {10, "0", "1", 1, false},
        {11, "15001", "15001", 15001, true},
        {21, "15001", "15000", 15000, true},
        {22, "1e3", "1e3", 1000, true},
    };
    for (const Case& c : cases) {
        type(com().TextCom[c.cell], QString::fromLatin1(c.typed));
        EXPECT_EQ(com().TextCom[c.cell]->text(), c.shown) << c.cell;
        EXPECT_EQ(ComCellValue(m().com, c.cell), c.stored) << c.cell;
        EXPECT_EQ(m().com.ComDirty[std::size_t(c.cell)], c.marks) << c.cell;
        EXPECT_EQ(color(c.cell), c.marks ? EditedCellColor() : PlainCellColor(c.cell)) << c.cell;
    }
    // The cell still holds 4500 from the case above, so that edit has to survive the bad text.
    type(com().TextCom[1], "abc");
    EXPECT_EQ(com().TextCom[1]->text(), "4500");
    EXPECT_TRUE(m().com.ComDirty[1]) << "a bad text keeps the mark and colour";
    EXPECT_EQ(color(1), EditedCellColor());
}

TEST_F(ComTblTest, KeysMoveAcrossTheHiddenCell) {
    // The focus moves only in an active window.
    f().mdiParent->show();
    f().mdiParent->activateWindow();
    QCoreApplication::processEvents();
    // The cast relies on the window sitting in the MDI area, where its parent widget is the
    // QMdiSubWindow.
    f().mdiParent->mdiArea->setActiveSubWindow(static_cast<QMdiSubWindow*>(com().parentWidget()));
    struct Case {
        int cell, key, next;
    };
    // Return and Down go from 19 to 21 and Up goes back the same way. At the ends the focus wraps
    // between 27 and 0.
    for (const Case c :
         {Case{9, Qt::Key_Return, 10}, Case{19, Qt::Key_Return, 21}, Case{19, Qt::Key_Down, 21},
          Case{21, Qt::Key_Up, 19}, Case{27, Qt::Key_Down, 0}, Case{0, Qt::Key_Up, 27}}) {
        com().TextCom[c.cell]->setFocus();
        press(com().TextCom[c.cell], c.key);
        EXPECT_TRUE(com().TextCom[c.next]->hasFocus()) << c.cell << " " << c.key;
    }
}

TEST_F(ComTblTest, ReadServoFillsTheCellsButTheHiddenOne) {
    // Leaves a mark that the read has to clear, and the next two lines give the hidden cell a
    // value in both the model and the text, so that any change to it would show.
    type(com().TextCom[4], "7");
    m().com.ComAtc[10] = 33;
    com().TextCom[20]->setText("33");
    com().Command_Click(3);
    EXPECT_EQ(sent(), QStringList{"0ca"});
    EXPECT_TRUE(busyShown());
    reply(AllComTableReplyText());
    EXPECT_EQ(com().TextCom[0]->text(), "100");
    EXPECT_EQ(com().TextCom[9]->text(), "1000");
    EXPECT_EQ(com().TextCom[10]->text(), "10");
    EXPECT_EQ(com().TextCom[19]->text(), "100");
    EXPECT_EQ(com().TextCom[21]->text(), "1000");
    EXPECT_EQ(com().TextCom[27]->text(), "7000");
    EXPECT_EQ(com().TextCom[20]->text(), "33") << "the hidden cell is left alone";
    EXPECT_EQ(m().com.ComAtc[10], 33);
    EXPECT_EQ(m().com.ComTorque[0], 0) << "torque entry 0 is not read";
    EXPECT_FALSE(m().com.ComDirty[4]);
    EXPECT_EQ(color(4), PlainCellColor(4));
    EXPECT_TRUE(m().ComXfer.Loaded);
    EXPECT_FALSE(m().ComXfer.Busy);
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(sent(), QStringList{"0ma"});
}

TEST_F(ComTblTest, WriteServoWritesTheMarkedCellsInOrder) {
    com().Command_Click(2);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(busyShown());

    // Typed from the last cell to the first, so the frames below can only be in cell order if the
    // chain sorts them out itself.
    type(com().TextCom[27], "15000");
    type(com().TextCom[15], "300");
    type(com().TextCom[3], "1500");
    com().Command_Click(2);
    // 1500 is hexadecimal 5DC. The literal is split after \x02 because the 0 that follows would
    // otherwise be read as part of the escape.
    EXPECT_EQ(sentFrames(), QList<QByteArray>{"\x02"
                                              "0VW3;5DC\x04"});
    EXPECT_TRUE(busyShown());
    reply("0VW");
    // The next frame waits for the reply to the one before, which also clears that cell's mark and
    // colour. Cell 15 is acceleration entry 5, and 300 is 12C.
    EXPECT_EQ(sentFrames(), QList<QByteArray>{"\x02"
                                              "0CW5;12C\x04"});
    EXPECT_FALSE(m().com.ComDirty[3]);
    EXPECT_EQ(color(3), PlainCellColor(3));
    reply("0CW");
    EXPECT_EQ(sentFrames(), QList<QByteArray>{"\x02"
                                              "0QW7;3A98\x04"});
    reply("0QW");
    EXPECT_EQ(sent(), QStringList{"0ma"});
    EXPECT_FALSE(m().ComXfer.Busy);
    EXPECT_FALSE(busyShown());
    EXPECT_FALSE(com().Command[2]->isEnabled());

    // With this entry off, the same chain uses VT and CT in place of VW and CW, with entry and
    // value built alike.
    m().settings.WriteSel[2] = false;
    type(com().TextCom[3], "1");
    type(com().TextCom[12], "2");
    com().Command_Click(2);
    EXPECT_EQ(sent(), QStringList{"0VT3;1"});
    reply("0VT");
    EXPECT_EQ(sent(), QStringList{"0CT2;2"});
    reply("0CT");
    EXPECT_EQ(sent(), QStringList{"0ma"});
}

TEST_F(ComTblTest, OneItemReadChainVisitsEveryCell) {
    // The transfer is set up by hand near the end of the velocities, so that two replies carry it
    // over to the acceleration times.
    m().ComXfer.Busy = true;
    m().ComXfer.Index = 8;
    SendCommand(context(), "0VR8");
    clearSent();
    reply("0VR0064");
    EXPECT_EQ(com().TextCom[8]->text(), "100");
    EXPECT_EQ(sent(), QStringList{"0VR9"});
    reply("0VR0065");
    EXPECT_EQ(sent(), QStringList{"0CR0"});
    // A read reply carries only a value, so the index decides which cell it fills. Moving it skips
    // the cells between: 2A goes to cell 20 as 42, and the next request is for torque entry 1,
    // cell 21.
    m().ComXfer.Index = 20;
    reply("0CR0000002A");
    EXPECT_EQ(m().com.ComAtc[10], 42) << "only this chain fills the hidden cell";
    EXPECT_EQ(com().TextCom[20]->text(), "42");
    EXPECT_EQ(sent(), QStringList{"0QR1"});
    m().ComXfer.Index = 27;
    reply("0QR3A98");
    EXPECT_EQ(com().TextCom[27]->text(), "15000");
    EXPECT_TRUE(m().ComXfer.Loaded);
    EXPECT_FALSE(m().ComXfer.Busy);
    EXPECT_EQ(sent(), QStringList{"0ma"});
    EXPECT_FALSE(m().com.ComDirty[27]) << "the read chain leaves the marks";

    reply("0VR0001");
    EXPECT_TRUE(sent().isEmpty()) << "not busy: nothing follows";
    m().ComXfer.Busy = true;
    // Cell 25 is a torque cell, so the velocity reply does not match the index and the chain sends
    // no further request, though it is marked busy.
    m().ComXfer.Index = 25;
    SendCommand(context(), "0VR9");
    clearSent();
    reply("0VR0001");
    EXPECT_TRUE(sent().isEmpty()) << "a velocity reply for a torque cell is not part of the chain";
}

TEST_F(ComTblTest, FileRoundTripAndLoadedColours) {
    readFile(fileOf(valueLines()));
    EXPECT_EQ(m().com.ComVelocity[9], 1000);
    EXPECT_EQ(m().com.ComAtc[0], 10);
    EXPECT_EQ(m().com.ComTorque[7], 7000);
    for (int cell : ComFileCells()) {
        ASSERT_TRUE(m().com.ComDirty[std::size_t(cell)]) << cell;
        ASSERT_EQ(color(cell), LoadedCellColor()) << cell;
    }
    EXPECT_FALSE(m().com.ComDirty[20]);
    EXPECT_TRUE(m().ComXfer.Loaded);
    EXPECT_TRUE(com().Command[2]->isEnabled());

    // The answer has to be ready before the click, which opens the save dialog.
    env.dialogs.answer(path("out.sct"));
    com().Command_Click(0);
    const platform::FileDialogRequest save = env.dialogs.requests().last();
    EXPECT_EQ(save.filter, "Commands(*.sct)|*.sct|All(*.*)|*.*");
    EXPECT_EQ(save.defaultExt, "sct");
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(contents(path("out.sct")), fileOf(valueLines())) << "28 lines, CR LF";
}

TEST_F(ComTblTest, FileValuesAreClampedAndMarked) {
    QStringList lines = valueLines();
    lines[0] = "5000";
    lines[1] = "&H1388"; // 5000 as well
    lines[10] = "0";
    lines[26] = "1.5e4";
    readFile(fileOf(lines));
    EXPECT_EQ(m().com.ComVelocity[0], 4500);
    EXPECT_EQ(com().TextCom[0]->text(), "4500");
    EXPECT_EQ(color(0), EditedCellColor());
    EXPECT_EQ(m().com.ComVelocity[1], 4500) << "whatever the line's form";
    EXPECT_EQ(color(1), EditedCellColor());
    EXPECT_EQ(m().com.ComAtc[0], 1);
    EXPECT_EQ(m().com.ComTorque[7], 15000);
    EXPECT_EQ(com().TextCom[27]->text(), "1.5e4");
    // Clamped cells take the colour of an edit, and values taken as they are take the loaded
    // colour.
    EXPECT_EQ(color(2), LoadedCellColor());
    com().Command_Click(2);
    // 4500 is hexadecimal 1194.
    EXPECT_EQ(sent(), QStringList{"0VW0;1194"}) << "4500, not 5000";
}

TEST_F(ComTblTest, BadFiles) {
    env.boxes.expect("Idetification Error", MsgAnswer::Ok);
    // The header differs only in case and is still refused, before any value is taken.
    readFile(fileOf(valueLines(), kComTableHeader.toUpper()));
    EXPECT_FALSE(m().com.ComDirty[0]);
    EXPECT_EQ(env.boxes.shown().last().icon, platform::MsgIcon::Critical);

    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    // Twenty lines reach cell 19 and then run out. What was read is kept and marked, but the table
    // does not count as loaded.
    readFile(fileOf(valueLines().mid(0, 20)));
    EXPECT_EQ(m().com.ComAtc[9], 100) << "the first 20 values stay";
    EXPECT_TRUE(m().com.ComDirty[19]);
    EXPECT_FALSE(m().com.ComDirty[21]);
    EXPECT_FALSE(m().ComXfer.Loaded);

    // None of these fits a signed 16-bit number: 40000 is above 32767, abc is no number and
    // &H10000 is 65536. They fail the file, whereas 5000 fits and is merely clamped to 4500.
    for (const char* bad : {"40000", "abc", "&H10000"}) {
        QStringList lines = valueLines();
        lines[2] = QString::fromLatin1(bad); // a 16-bit velocity
        env.boxes.expect("File Access Error", MsgAnswer::Ok);
        readFile(fileOf(lines));
    }
    f().mdiParent->mnuSystemLang_Click(1);
    env.boxes.expect("Torvexの速度/加減速/トルクテーブルファイルではありません", MsgAnswer::Ok);
    readFile("x\r\n");
}
