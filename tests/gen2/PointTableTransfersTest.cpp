// Transfers of points and parameters on a line that loses, adds or cuts replies, as a user and a
// drive see them: a lost status reply drops nothing that waits, a reply from another axis just
// before an answer shifts nothing, a read cut short is not taken for a whole one, and what is
// clicked while the settings reopen the port goes once it is open.
#include "TransfersFixture.h"
#include "gen2/link/PortInp.h"

namespace torvex2 {
namespace {

// A drive that keeps its point table, and the editor that shows it.
class PointTableTransfersTest : public LinkCommandsDuringTransfersTest {
protected:
    std::vector<std::int32_t> editorTable() {
        return {module().Points.PointData.begin(), module().Points.PointData.end()};
    }
    // Puts `table` into the editor, as a user who typed it on every page.
    void setEditorTable(const std::vector<std::int32_t>& table) {
        std::copy(table.begin(), table.end(), module().Points.PointData.begin());
        points().ShowPointPage();
    }
    // Reads all points from `drive` on a clean line.
    void readAll(PointDrive& drive) {
        points().CmdRW[0]->click();
        answerEach(1, WholeAnswer);
        answerEach(300, [&](const QByteArray& frame) { return drive.Answer(frame); });
        ASSERT_FALSE(running());
        ASSERT_TRUE(points().CmdRW[1]->isEnabled());
    }
    // The frames of the point steps sent, in order.
    QList<QByteArray> pointSteps(const QByteArray& stepWord) {
        QList<QByteArray> steps;
        for (const QByteArray& frame : sent())
            if (CommandWord(frame) == stepWord) steps.append(frame);
        return steps;
    }
    PointDrive drive{[](int p) { return 20 + p; }};
};

TEST_F(PointTableTransfersTest, ALostStatusReplyDropsNothingThatWaits) {
    prepare();
    readAll(drive);
    const std::vector<std::int32_t> driveTable = drive.Table();
    std::vector<std::int32_t> typed = driveTable;
    for (std::size_t w = 2; w < typed.size(); w += kWordsPerPoint)
        typed[w] = std::int32_t(900 + w / kWordsPerPoint); // every point's acceleration time
    for (const char* transfer : {"parameter write", "point write-all", "point read-all"}) {
        SCOPED_TRACE(transfer);
        const std::string name = transfer;
        drive = PointDrive([](int p) { return 20 + p; });
        // Writing, the editor holds other points than the drive; reading, the drive other points
        // than the editor.
        setEditorTable(name == "parameter write" ? driveTable : typed);
        clearSent();
        // A status poll is on the line; the transfer is clicked, then Alarm Reset, and the poll's
        // answer is lost on the line.
        reply(Reply(WholeAnswer(module().Mailbox.LastSent)));
        ASSERT_TRUE(transmit());
        ASSERT_EQ(CommandWord(lastSent()), "S");
        if (name == "parameter write")
            prm().CmdRW_Click(1);
        else
            points().CmdRW[name == "point write-all" ? 1 : 0]->click();
        windows().alarm->CmdARST->click();
        ASSERT_TRUE(running());
        tick(31);
        for (int ticks = 0; ticks < 10 && !titleBar().DelayTimer.isActive(); ++ticks)
            tick();
        ASSERT_TRUE(transmit());
        answerEach(400, [&](const QByteArray& frame) { return drive.Answer(frame); });
        EXPECT_FALSE(running()) << "the transfer ended";
        EXPECT_TRUE(editorsFree());
        EXPECT_TRUE(sent().contains(Frame("CND"))) << "the drive was asked who it is";
        EXPECT_EQ(sent().count(Frame("ARST")), 1) << "Alarm Reset went once";
        EXPECT_TRUE(env.boxes.shown().isEmpty());
        if (name == "parameter write") {
            int writes = 0;
            for (const QByteArray& frame : sent())
                writes += CommandWord(frame) == "W";
            EXPECT_EQ(writes, 2) << "both blocks were written";
            EXPECT_TRUE(prm().CmdRW[1]->isEnabled());
        } else if (name == "point write-all") {
            EXPECT_EQ(drive.Table(), typed) << "the drive holds every point as written";
            EXPECT_EQ(pointSteps("TBLW2").size(), kPointCount);
        } else {
            EXPECT_EQ(editorTable(), driveTable) << "the editor shows the drive's points";
            EXPECT_EQ(pointSteps("TBLR2").size(), kPointCount);
            EXPECT_TRUE(points().CmdRW[1]->isEnabled());
        }
        reply(Reply(WholeAnswer(module().Mailbox.LastSent)));
        transmit();
    }
}

TEST_F(PointTableTransfersTest, AFrameFromAnotherAxisJustBeforeAnAnswerShiftsNothing) {
    prepare();
    const std::vector<std::int32_t> typed = PointDrive([](int p) { return 3000 + p; }).Table();
    PointDrive axisOne([](int p) { return 7000 + p; });
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write ? "write all" : "read all");
        if (write) setEditorTable(typed);
        const QByteArray stepWord = write ? "TBLW2" : "TBLR2";
        clearSent();
        points().CmdRW[write ? 1 : 0]->click();
        answerEach(1, WholeAnswer);
        // Before the answers to every seventh point, a copy of it from axis 01 comes first, the
        // real answer right behind it.
        answerEach(400, [&](const QByteArray& frame) {
            const QByteArray answerText = drive.Answer(frame);
            const bool stray = CommandWord(frame) == stepWord &&
                               PointDrive::Fields(frame).value(1).toInt(nullptr, 16) % 7 == 3;
            if (stray)
                reply("\x02"
                      "01;" +
                      axisOne.Answer(frame) + "\x03");
            return answerText;
        });
        EXPECT_FALSE(running());
        EXPECT_TRUE(env.boxes.shown().isEmpty());
        std::vector<int> stepPoints, everyPoint;
        for (const QByteArray& step : pointSteps(stepWord))
            stepPoints.push_back(PointDrive::Fields(step).value(1).toInt(nullptr, 16));
        for (int p = 0; p < kPointCount; ++p)
            everyPoint.push_back(p);
        EXPECT_EQ(stepPoints, everyPoint) << "each point went once, in order";
        if (write) {
            EXPECT_EQ(drive.Table(), typed) << "the drive holds every point as written";
        } else {
            EXPECT_EQ(editorTable(), drive.Table()) << "the editor shows the drive's points";
            EXPECT_TRUE(points().CmdRW[1]->isEnabled());
        }
        reply(Reply(WholeAnswer(module().Mailbox.LastSent)));
        transmit();
    }
}

TEST_F(PointTableTransfersTest, AReadCutByAnotherAxisIsNotTakenForAWholeRead) {
    prepare();
    readAll(drive);
    ASSERT_TRUE(prm().CmdRW[1]->isEnabled());
    ASSERT_TRUE(points().CmdFile[1]->isEnabled());
    ASSERT_TRUE(prm().CmdFile[1]->isEnabled());
    const QString pointsTitle = points().windowTitle();
    const QString prmTitle = prm().windowTitle();
    struct Cut {
        const char* name;
        bool pointRead;
        int stepsBeforeCut;
    };
    for (const Cut& cut : {Cut{"point read-all", true, 40}, Cut{"parameter read", false, 1}}) {
        SCOPED_TRACE(cut.name);
        PointDrive other([](int p) { return 4000 + p; });
        if (cut.pointRead)
            points().CmdRW[0]->click();
        else
            prm().CmdRW_Click(0);
        answerEach(1, WholeAnswer);
        answerEach(cut.stepsBeforeCut, [&](const QByteArray& frame) { return other.Answer(frame); });
        ASSERT_TRUE(running());
        titleBar().LblAxis_Click();
        titleBar().CmbAxis->setCurrentIndex(1);
        titleBar().CmbAxis_KeyDown(13);
        EXPECT_FALSE(running());
        EXPECT_TRUE(editorsFree());
        const QWidget& window =
            cut.pointRead ? static_cast<QWidget&>(points()) : static_cast<QWidget&>(prm());
        const QString wholeTitle = cut.pointRead ? pointsTitle : prmTitle;
        EXPECT_NE(window.windowTitle(), wholeTitle) << "the window says the read is incomplete";
        EXPECT_TRUE(window.windowTitle().startsWith(wholeTitle));
        if (cut.pointRead) {
            EXPECT_FALSE(points().CmdRW[1]->isEnabled()) << "Write all needs a whole read again";
            EXPECT_EQ(module().Transfer.ReadOkFlags & 0x01, 0);
            EXPECT_FALSE(points().CmdFile[1]->isEnabled()) << "saving needs a whole read again";
        } else {
            EXPECT_FALSE(prm().CmdRW[1]->isEnabled()) << "Write needs a whole read again";
            EXPECT_EQ(module().Transfer.ReadOkFlags & 0x02, 0);
            EXPECT_FALSE(prm().CmdFile[1]->isEnabled()) << "saving needs a whole read again";
        }
        EXPECT_TRUE(env.boxes.shown().isEmpty());
        // Back at axis 0, a whole read makes the window whole again.
        titleBar().LblAxis_Click();
        titleBar().CmbAxis->setCurrentIndex(0);
        titleBar().CmbAxis_KeyDown(13);
        for (int exchange = 0; exchange < 3 && CommandWord(module().Mailbox.LastSent) != "CND"; ++exchange)
            answer(Reply(WholeAnswer(module().Mailbox.LastSent)));
        answer(Reply(WholeAnswer(module().Mailbox.LastSent)));
        if (cut.pointRead)
            readAll(drive);
        else {
            prm().CmdRW_Click(0);
            answerEach(1, WholeAnswer);
            answerWhole(10);
        }
        EXPECT_FALSE(running());
        EXPECT_EQ(window.windowTitle(), wholeTitle);
        EXPECT_TRUE(cut.pointRead ? points().CmdRW[1]->isEnabled() : prm().CmdRW[1]->isEnabled());
        EXPECT_TRUE(cut.pointRead ? points().CmdFile[1]->isEnabled() : prm().CmdFile[1]->isEnabled());
    }
}

TEST_F(PointTableTransfersTest, AReadClickedRightAfterTheSettingsOkGoes) {
    prepare();
    for (const bool pointRead : {false, true}) {
        SCOPED_TRACE(pointRead ? "point read-all" : "parameter read");
        windows().portInp->CmdOKCancel_Click(0);
        if (pointRead)
            points().CmdRW[0]->click();
        else
            prm().CmdRW_Click(0);
        ASSERT_TRUE(running());
        clearSent();
        tick(); // the port opens again
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("CND"));
        answerEach(400, [&](const QByteArray& frame) { return drive.Answer(frame); });
        EXPECT_FALSE(running());
        EXPECT_TRUE(editorsFree());
        EXPECT_TRUE(sent().contains(pointRead ? Frame("TBLR2;FF") : Frame("R;02")))
            << "the read went to its end";
        if (pointRead) EXPECT_EQ(editorTable(), drive.Table());
        EXPECT_TRUE(env.boxes.shown().isEmpty());
        reply(Reply(WholeAnswer(module().Mailbox.LastSent)));
        transmit();
    }
}

} // namespace
} // namespace torvex2
