// The user's commands and answers while a parameter or point transfer runs: a window's command
// waits its turn and goes out once (or never, when the port is lost meanwhile), a damaged step is
// asked again, Cancel ends what the user cancelled whatever came behind the box, Retry starts a
// new series of tries, a byte that failed parity costs no time-out, a reply from another axis
// answers nothing, a lost status reply drops nothing, a read cut short is not taken for a whole
// one, and what is clicked while the settings reopen the port goes once it is open.
#include "InRangeReplies.h"
#include "PrmWritFixture.h"
#include "gen2/link/PortInp.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"

#include <array>
#include <functional>
#include <vector>

namespace torvex2 {
namespace {

using platform::MsgAnswer;

// What a drive with every value 0 answers to `frame`, whole.
QByteArray WholeAnswer(const QByteArray& frame) {
    const QByteArray word = CommandWord(frame);
    if (word == "R")
        return ReadAnswer(BlockValues(frame.contains("R;02") ? 2 : frame.contains("R;01") ? 1 : 0, 0));
    if (word == "TBLR2") return PointAnswer();
    if (word == "W" || word == "TBLW2" || word == "FLASH" || word == "ARST" || word == "TRST") return word;
    return WholePollReply(word);
}

// The same answer damaged on the line: its last field lost, or, for one without fields, its name.
QByteArray DamagedAnswer(const QByteArray& frame) {
    const QByteArray whole = WholeAnswer(frame);
    const qsizetype lastField = whole.lastIndexOf(';');
    return lastField < 0 ? whole + "?" : whole.left(lastField);
}

// A drive that keeps its point table: a point written is stored, a point read answers what it
// holds; every other request gets its whole answer as a drive with every value 0 gives it.
class PointDrive {
public:
    // Point p holds the point of PointAnswer with acceleration time `accelOf(p)`.
    explicit PointDrive(const std::function<std::int32_t(int)>& accelOf) {
        for (int p = 0; p < kPointCount; ++p)
            points_[std::size_t(p)] = Words(PointAnswer(accelOf(p)));
    }
    QByteArray Answer(const QByteArray& frame) {
        const QByteArray word = CommandWord(frame);
        const QList<QByteArray> fields = Fields(frame);
        if (word == "TBLW2" && fields.size() > kWordsPerPoint + 1) {
            auto& point = points_[std::size_t(fields[1].toInt(nullptr, 16))];
            for (int k = 0; k < kWordsPerPoint; ++k)
                point[std::size_t(k)] = std::int32_t(fields[k + 2].toUInt(nullptr, 16));
            return word;
        }
        if (word != "TBLR2") return WholeAnswer(frame);
        QByteArray text = word;
        for (const std::int32_t value : points_[std::size_t(fields.value(1).toInt(nullptr, 16))])
            text += ';' + QByteArray::number(std::uint32_t(value), 16).toUpper().rightJustified(8, '0');
        return text;
    }
    std::vector<std::int32_t> Table() const {
        std::vector<std::int32_t> words;
        for (const auto& point : points_)
            words.insert(words.end(), point.begin(), point.end());
        return words;
    }

    // The fields of a request: its command word, then its arguments.
    static QList<QByteArray> Fields(const QByteArray& frame) {
        return frame.mid(4, frame.size() - 5).split(';');
    }

private:
    using Point = std::array<std::int32_t, kWordsPerPoint>;
    static Point Words(const QByteArray& answer) {
        const QList<QByteArray> fields = answer.split(';');
        Point point{};
        for (int k = 0; k < kWordsPerPoint; ++k)
            point[std::size_t(k)] = std::int32_t(fields[k + 1].toUInt(nullptr, 16));
        return point;
    }
    std::array<Point, kPointCount> points_{};
};

class LinkCommandsDuringTransfersTest : public PrmWritFixture {
protected:
    Tbl_Writ& points() { return *windows().tblWrit; }
    bool running() { return module().Transfer.ParamXfer != 0 || module().Transfer.XferMode != 0; }
    bool editorsFree() {
        return prm().CmdRW[0]->isEnabled() && points().CmdRW[0]->isEnabled() &&
               points().CmdRW[2]->isEnabled();
    }
    // The drive answers what is on the line, as `answerOf` words it, until nothing more is sent
    // or `exchanges` have passed.
    void answerEach(int exchanges, const std::function<QByteArray(const QByteArray&)>& answerOf) {
        for (int i = 0; i < exchanges && module().Transfer.ParamXfer + module().Transfer.XferMode != 0; ++i) {
            reply(Reply(answerOf(module().Mailbox.LastSent)));
            // A request of the name of one asked again waits until the answer its first send may
            // still bring has had its time.
            for (int ticks = 0; ticks < 10 && !titleBar().DelayTimer.isActive(); ++ticks)
                tick();
            if (!transmit()) return;
        }
    }
    void answerWhole(int exchanges) { answerEach(exchanges, WholeAnswer); }

    struct Transfer {
        const char* name;
        std::function<void()> start;
    };
    QList<Transfer> transfers() {
        return {
            {"parameter read", [this] { prm().CmdRW_Click(0); }},
            {"parameter write", [this] { prm().CmdRW_Click(1); }},
            {"point page read", [this] { points().CmdRW[2]->click(); }},
            {"point page write", [this] { points().CmdRW[3]->click(); }},
        };
    }
    // The windows' commands a user may click while a transfer runs.
    struct Command {
        const char* name;
        QByteArray command;
        std::function<void()> click;
    };
    QList<Command> commands() {
        return {
            {"Alarm Reset", "ARST", [this] { windows().alarm->CmdARST->click(); }},
            {"the internal-data window's TRST", "TRST", [this] { windows().mon2->Monitor.CmdTRST->click(); }},
            {"the I/O monitor's TRST", "TRST", [this] { windows().ioMon->CmdTRST->click(); }},
        };
    }
    // One read of each kind: parameters and a page of points.
    QList<Transfer> reads() { return {transfers()[0], transfers()[2]}; }
    // Starts `transfer` and answers the poll in flight; its first step is on the line, returned.
    QByteArray startedAtFirstStep(const Transfer& transfer) {
        transfer.start();
        answerWhole(1);
        return lastSent();
    }
    // Identifies the drive, reads the parameters and a page of points, so that every transfer may
    // start; the status poll is armed.
    void prepare() {
        identify();
        transmit();
        prm().CmdRW_Click(0);
        answerWhole(10);
        points().CmdRW[2]->click();
        answerWhole(40);
        ASSERT_FALSE(running());
        ASSERT_TRUE(prm().CmdRW[1]->isEnabled());
        ASSERT_TRUE(points().CmdRW[3]->isEnabled());
        clearSent();
    }
};

TEST_F(LinkCommandsDuringTransfersTest, AlarmResetAndTorquePeakResetGoOutOnceAndTheTransferEnds) {
    prepare();
    for (const Transfer& transfer : transfers())
        for (const Command& command : commands())
            for (const bool damagedSteps : {false, true}) {
                SCOPED_TRACE(std::string(transfer.name) + ", " + command.name +
                             (damagedSteps ? ", a step's reply damaged" : ""));
                transfer.start();
                answerEach(1, WholeAnswer); // the poll in flight: the first step goes out
                ASSERT_TRUE(running());
                command.click();
                // Each step's reply comes damaged first, then whole: the refused step is asked
                // again while the command waits.
                bool damageNext = damagedSteps;
                answerEach(80, [&](const QByteArray& frame) {
                    const QByteArray word = CommandWord(frame);
                    const bool step = word == "R" || word == "W" || word == "TBLR2" || word == "TBLW2";
                    if (step && damageNext) {
                        damageNext = false;
                        return DamagedAnswer(frame);
                    }
                    damageNext = damagedSteps;
                    return WholeAnswer(frame);
                });
                EXPECT_FALSE(running());
                EXPECT_TRUE(editorsFree());
                EXPECT_EQ(sent().count(Frame(command.command)), 1) << "sent once";
                EXPECT_TRUE(env.boxes.shown().isEmpty());
                reply(Reply(WholeAnswer(module().Mailbox.LastSent)));
                transmit();
                clearSent();
            }
}

TEST_F(LinkCommandsDuringTransfersTest, ACommandWhileALateAnswerIsOwedGoesOnceAndThePointTransferEndsExact) {
    prepare();
    const int page = module().Points.CurrentPage;
    const auto pageWords = [page](const std::vector<std::int32_t>& table) {
        const auto first = table.begin() + PointWordIndex(page * kPointsPerPage, 0);
        return std::vector<std::int32_t>(first, first + kPointsPerPage * kWordsPerPoint);
    };
    const std::vector<std::int32_t> editorBefore(module().Points.PointData.begin(),
                                                 module().Points.PointData.end());
    for (const bool write : {true, false})
        for (const Command& command : commands()) {
            SCOPED_TRACE(std::string(write ? "point write, " : "point read, ") + command.name);
            // Writing, the drive holds other points than the editor; reading, the editor other
            // points than the drive.
            PointDrive drive([write](int p) { return write ? 5000 + p : 20 + p; });
            std::copy(editorBefore.begin(), editorBefore.end(), module().Points.PointData.begin());
            const QByteArray stepWord = write ? "TBLW2" : "TBLR2";
            points().CmdRW[write ? 3 : 2]->click();
            answerEach(1, WholeAnswer); // the poll in flight: the first point goes out
            ASSERT_EQ(CommandWord(lastSent()), stepWord);
            // Point 3's answer comes with a damaged name: the point is sent again, and its first
            // answer is owed late while the next point waits for it.
            bool commandClicked = false;
            for (int exchange = 0; exchange < 120; ++exchange) {
                const QByteArray frame = lastSent();
                QByteArray answerText = drive.Answer(frame);
                const bool pointThree =
                    CommandWord(frame) == stepWord && PointDrive::Fields(frame).value(1) == "3";
                if (pointThree && sent().count(frame) == 1) answerText.replace(0, stepWord.size(), "TBLQ2");
                reply(Reply(answerText));
                if (pointThree && sent().count(frame) == 2) {
                    EXPECT_FALSE(titleBar().DelayTimer.isActive())
                        << "the next point waits for the late answer";
                    command.click();
                    commandClicked = true;
                }
                for (int ticks = 0; ticks < 10 && !titleBar().DelayTimer.isActive(); ++ticks)
                    tick();
                if (!transmit()) break;
            }
            EXPECT_TRUE(commandClicked);
            EXPECT_FALSE(running()) << "the transfer ended";
            EXPECT_TRUE(editorsFree());
            EXPECT_EQ(sent().count(Frame(command.command)), 1) << "sent once";
            const std::vector<std::int32_t> editor(module().Points.PointData.begin(),
                                                   module().Points.PointData.end());
            EXPECT_EQ(pageWords(drive.Table()), pageWords(editor))
                << (write ? "the drive holds the written points" : "the editor shows the drive's points");
            EXPECT_TRUE(env.boxes.shown().isEmpty());
            clearSent();
        }
}

TEST_F(LinkCommandsDuringTransfersTest, CancelEndsTheTransferEvenWhenItsAnswerCameBehindTheBox) {
    prepare();
    for (const Transfer& transfer : transfers()) {
        SCOPED_TRACE(transfer.name);
        transfer.start();
        answerWhole(1);
        ASSERT_TRUE(running());
        const QByteArray step = lastSent();
        // The step's answer is 3.6 s late: it arrives while the failure box is up.
        env.boxes.expect(QStringLiteral("通信に失敗しました"), MsgAnswer::Cancel);
        env.slowUser.whileShown = [&] {
            reply(Reply(WholeAnswer(step)));
            tick(3);
        };
        tick(31);
        env.slowUser.whileShown = nullptr;
        EXPECT_FALSE(running());
        EXPECT_TRUE(editorsFree());
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("CND")) << "the drive is asked who it is; no further step goes out";
        EXPECT_FALSE(transmit());
        reply(Reply(WholeAnswer(module().Mailbox.LastSent)));
        transmit();
    }
}

TEST_F(LinkCommandsDuringTransfersTest, RetryTakesTheAnswerThatCameBehindTheBoxAndTheTransferGoesOn) {
    prepare();
    prm().CmdRW_Click(0);
    answerWhole(1);
    ASSERT_EQ(lastSent(), Frame("R;00"));
    env.boxes.expect(QStringLiteral("通信に失敗しました"), MsgAnswer::Retry);
    env.slowUser.whileShown = [&] { reply(Reply(WholeAnswer(Frame("R;00")))); };
    tick(31);
    env.slowUser.whileShown = nullptr;
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("R;01")) << "the answer was taken, not asked for again";
    answerWhole(5);
    EXPECT_FALSE(running());
    EXPECT_EQ(sent().count(Frame("R;00")), 1);
}

TEST_F(LinkCommandsDuringTransfersTest, ACommandWaitingWhenThePortIsLostIsNotSentWhenItComesBack) {
    prepare();
    for (const Transfer& transfer : reads()) {
        SCOPED_TRACE(transfer.name);
        const QByteArray step = startedAtFirstStep(transfer);
        windows().ioMon->CmdTRST->click();
        // The step's answer comes damaged: it is asked again while the command waits its turn.
        reply(Reply(DamagedAnswer(step)));
        ASSERT_TRUE(transmit());
        ASSERT_EQ(lastSent(), step);

        env.boxes.expect(QStringLiteral("デバイスがありません"), MsgAnswer::Ok);
        env.serial.backend(0).vanish();
        tick();
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("CND"));
        EXPECT_FALSE(running());
        clearSent();
        answerEach(1, WholeAnswer);
        for (int exchange = 0; exchange < 4; ++exchange)
            answer(Reply(WholeAnswer(module().Mailbox.LastSent)));
        EXPECT_FALSE(sent().contains(Frame("TRST"))) << "the command of before the loss stays unsent";
        EXPECT_TRUE(module().Drive.Identified);
        clearSent();
    }
}

TEST_F(LinkCommandsDuringTransfersTest, RetryStartsANewSeriesOfTries) {
    prepare();
    prm().CmdRW_Click(0);
    answerWhole(1);
    ASSERT_EQ(lastSent(), Frame("R;00"));
    const QByteArray damaged = Reply(DamagedAnswer(Frame("R;00")));
    env.boxes.expect(QStringLiteral("通信エラーが発生しました"), MsgAnswer::Retry);
    for (int tries = 0; tries < 3; ++tries) {
        reply(damaged);
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("R;00"));
    }
    EXPECT_EQ(env.boxes.shown().size(), 1) << "the third refusal asks the user";
    for (int tries = 0; tries < 2; ++tries) {
        reply(damaged);
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("R;00")) << "asked again without a box";
    }
    EXPECT_EQ(env.boxes.shown().size(), 1);
    answerWhole(5);
    EXPECT_FALSE(running());
}

TEST_F(LinkCommandsDuringTransfersTest, ABlockWithAByteThatFailedParityIsAskedAgainAtOnceWithoutABox) {
    prepare();
    for (const Transfer& transfer : reads()) {
        SCOPED_TRACE(transfer.name);
        const QByteArray step = startedAtFirstStep(transfer);
        QByteArray withNul = WholeAnswer(step);
        withNul[withNul.size() - 1] = '\0';
        reply(Reply(withNul));
        ASSERT_TRUE(transmit()) << "no time-out is waited for";
        EXPECT_EQ(lastSent(), step);
        answerWhole(80);
        EXPECT_FALSE(running());
        EXPECT_TRUE(env.boxes.shown().isEmpty());
    }
}

TEST_F(LinkCommandsDuringTransfersTest, AReplyFromAnotherAxisAnswersNothing) {
    prepare();
    setText(5, "ABC");
    prm().CmdRW_Click(0);
    answerWhole(1);
    ASSERT_EQ(lastSent(), Frame("R;00"));
    reply("\x02"
          "01;" +
          WholeAnswer(Frame("R;00")) + "\x03");
    EXPECT_EQ(text(5), "ABC") << "nothing of it is shown";
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("R;00")) << "the own drive's answer is still awaited";
    answerWhole(5);
    EXPECT_EQ(text(5), " 0");
}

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
