// Point-table transfers as the driver and the user see them: the frames on the wire, the
// progress window and its texts, abort, the end rules and the editor's buttons.
#include "Torvex2Fixture.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace torvex2;
using platform::MsgAnswer;

namespace {

// The words the simulated point p holds, each inside its column's range: distinct for every point
// and word but the loop count, torque and loop-clear words, which follow the point number.
std::int32_t DriveWord(int point, int k) {
    // The range of each word decides its formula: the loop count is taken modulo 100, so point 150
    // gives 50. Move is negative to cover the sign on the wire: point 1 holds -100, sent as
    // FFFFFF9C.
    switch (k) {
    case kWordMove:
        return -point * 100;
    case kWordFlags:
        return point * 16 + k;
    case kWordLoopCount:
        return point % 100;
    case kWordTorque:
    case kWordLoopClear:
        return point;
    default:
        return point * 4 + k;
    }
}

// Builds the drive's answer: the name, then each word as eight upper-case hexadecimal digits. The
// cast to unsigned turns negative words into their two's complement. A smaller fieldCount gives a
// reply that is framed correctly but too short. The answer carries no point number, so the program
// can tell which point it belongs to only from the request it sent.
QByteArray PointReply(int point, int fieldCount = kWordsPerPoint) {
    QByteArray text = "TBLR2";
    for (int k = 0; k < fieldCount; ++k)
        text +=
            ';' + QByteArray::number(std::uint32_t(DriveWord(point, k)), 16).toUpper().rightJustified(8, '0');
    return Reply(text);
}

class PointTransferTest : public Torvex2Fixture {
protected:
    Tbl_Writ& editor() { return *windows().tblWrit; }
    PntRW& progress() { return editor().ProgressWindow(); }
    // Reads the buffer directly, so a test can tell what was stored apart from what the grid
    // shows.
    std::int32_t word(int point, int k) {
        return module().Points.PointData[std::size_t(PointWordIndex(point, k))];
    }

    // Identifies the drive and sends the first status poll, so the next reply ends an exchange.
    void connect() {
        // Leaves a status poll in flight and an empty record of sent frames. Tests that call start
        // rely on this, since start begins by answering that poll.
        identify();
        transmit();
        clearSent();
    }
    // Starts a transfer with the button and sends its first request.
    QByteArray start(int button) {
        reply(Reply("S;0;0;0;0")); // the status poll in flight ends; the framed request goes next
        editor().CmdRW[std::size_t(button)]->click();
        transmit();
        return lastSent();
    }
    void showPage(int page) { editor().PntSelButton[std::size_t(page)]->setChecked(true); }
    // Saves the table through the editor's save button; the file's bytes.
    QByteArray savedTable(const QString& name) {
        // The answer to the file dialog is queued before the click, because the dialog is asked
        // for while the click is handled. A file that wasn't written gives empty bytes.
        const QString path = QDir(env.programFolder()).filePath(name);
        env.dialogs.answer(path);
        editor().CmdFile[1]->click();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(PointTransferTest, ReadingAPageShowsProgressAndEndsWithThePageLoaded) {
    connect();
    showPage(3);
    // The click comes while the status poll is still unanswered: the progress window is up at once
    // with its general text, and the first request leaves only after the poll's reply. Page 3
    // starts at point 96, which is 60 in hexadecimal.
    editor().CmdRW[2]->click();
    EXPECT_TRUE(progress().isVisible());
    EXPECT_EQ(progress().windowModality(), Qt::WindowModal);
    EXPECT_EQ(progress().Label1->text(), "通信中...");
    reply(Reply("S;0;0;0;0"));
    transmit();
    EXPECT_EQ(lastSent(), Frame("TBLR2;60"));

    // Stops before 127 because the last point's answer brings no further point request; it is
    // checked on its own below.
    for (int point = 96; point < 127; ++point) {
        EXPECT_EQ(answer(PointReply(point)), Frame("TBLR2;" + QByteArray::number(point + 1, 16).toUpper()));
        EXPECT_EQ(progress().Label1->text(), "読み出し中．．． No. " + QString::number(point + 1));
        EXPECT_TRUE(progress().isVisible());
    }
    EXPECT_NE(CommandWord(answer(PointReply(127))), "TBLR2") << "the polls resume";
    EXPECT_FALSE(progress().isVisible());
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_EQ(module().Transfer.XferBlock, 0);
    EXPECT_EQ(word(96, 0), -9600);
    EXPECT_EQ(word(127, 12), 127);
    // Row 0 of the page is point 96 and row 31 is point 127, whose speed is 127 * 4 + 1 = 509,
    // shown with a leading blank.
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 0)->text(), "-9600");
    EXPECT_EQ(editor().Txt(PointColumn::Spd, 31)->text(), " " + QString::number(DriveWord(127, kWordSpeed)));
    const std::array<bool, kPointPageCount> onlyPage3{false, false, false, true, false, false, false, false};
    EXPECT_EQ(module().Points.PageLoaded, onlyPage3);
    // One whole page is enough to write that page back. Writing all needs every page, so its
    // button and bit 0x01 of ReadOkFlags stay off.
    EXPECT_TRUE(editor().CmdRW[3]->isEnabled());
    EXPECT_FALSE(editor().CmdRW[1]->isEnabled());
    EXPECT_EQ(module().Transfer.ReadOkFlags & 0x01, 0);
}

TEST_F(PointTransferTest, ThePageThatCompletesTheTableEnablesWriteAll) {
    connect();
    // Marks seven pages as read without transferring them, so that reading page 7, points 224 to
    // 255, is what completes the table.
    module().Points.PageLoaded.fill(true);
    module().Points.PageLoaded[7] = false;
    showPage(7);
    ASSERT_EQ(start(2), Frame("TBLR2;E0"));
    for (int point = 224; point < 255; ++point)
        answer(PointReply(point));
    answer(PointReply(255));
    EXPECT_TRUE(editor().CmdRwEnable());
    EXPECT_TRUE(editor().CmdRW[1]->isEnabled());
    EXPECT_EQ(module().Transfer.ReadOkFlags & 0x01, 0x01);
}

TEST_F(PointTransferTest, ReadingAllPointsCoversTheTableAndMarksEveryPage) {
    connect();
    ASSERT_EQ(start(0), Frame("TBLR2;0"));
    // Point numbers go out as upper-case hexadecimal without leading zeros, so point 9 is followed
    // by "A". The fatal check stops at the first wrong request instead of reporting all that
    // follow.
    for (int point = 0; point < 255; ++point)
        ASSERT_EQ(answer(PointReply(point)), Frame("TBLR2;" + QByteArray::number(point + 1, 16).toUpper()));
    answer(PointReply(255));
    EXPECT_FALSE(progress().isVisible());
    EXPECT_TRUE(editor().CmdRwEnable());
    EXPECT_TRUE(editor().CmdRW[1]->isEnabled());
    // 200 * 16 + 5 = 3205. An answer stored one point too early or too late would differ by 16.
    EXPECT_EQ(word(200, 5), 200 * 16 + 5);
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 1)->text(), "-100")
        << "the page on screen shows what was read";
}

TEST_F(PointTransferTest, DamagedPointRepliesAreAskedAgainAndNeverStored) {
    // Each damage at its own point of page 0; the drive answers the second ask whole.
    const QByteArray whole = PointReply(0).mid(4, PointReply(0).size() - 5); // "TBLR2;..."
    // Takes the text out of its frame, damages it and frames it again, so the frame itself is well
    // formed and the refusal can come only from the text. The text starts at offset 4, behind the
    // start byte and "00;".
    const auto damaged = [&](int point, const std::function<QByteArray(QByteArray)>& damage) {
        return Reply(damage(PointReply(point).mid(4, whole.size())));
    };
    // A reply under another name may have been the damaged answer or a reply to something else:
    // after the answer, a second one may still be owed, and the next point waits a little for it.
    const struct {
        // otherName is true where the first field can no longer be read as "TBLR2". The other
        // cases keep the name and spoil the field count or the digits: removing the first ";"
        // behind offset 10, for example, joins two words into one of 16 digits and leaves 12
        // fields.
        const char* name;
        std::function<QByteArray(QByteArray)> damage;
        bool otherName;
    } cases[] = {
        {"field missing", [](QByteArray t) { return t.left(t.lastIndexOf(';')); }, false},
        {"field extra", [](QByteArray t) { return t + ";0"; }, false},
        {"non-hexadecimal character", [](QByteArray t) { return t.replace(8, 1, "G"); }, false},
        {"two fields run together", [](QByteArray t) { return t.remove(t.indexOf(';', 10), 1); }, false},
        {"empty field", [](QByteArray t) { return t.replace(t.indexOf(';', 10) + 1, 8, ""); }, false},
        {"byte that failed parity", [](QByteArray t) { return t.replace(20, 1, QByteArray(1, '\0')); },
         false},
        {"damaged name", [](QByteArray t) { return t.replace(3, 1, "x"); }, true},
        {"name cut", [](QByteArray t) { return t.mid(1); }, true},
        {"empty reply", [](QByteArray) { return QByteArray(); }, true},
    };
    connect();
    ASSERT_EQ(start(2), Frame("TBLR2;0"));
    int point = 0;
    // Each case spends one point, since the good second answer moves the read on. Damage strikes
    // once per point, which stays below the three refusals that would bring up a box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray request = lastSent();
        EXPECT_EQ(answer(damaged(point, c.damage)), request) << "asked again";
        EXPECT_EQ(word(point, 0), 0) << "nothing stored";
        reply(PointReply(point));
        if (c.otherName) {
            // The next point is held back although the answer was good, because one more may be on
            // its way. Four ticks without a reply end that wait.
            EXPECT_FALSE(transmit());
            tick(4);
        }
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("TBLR2;" + QByteArray::number(point + 1, 16).toUpper()));
        ++point;
    }
    // A ";" just before the terminator is no damage.
    EXPECT_EQ(answer(Reply(PointReply(point).mid(4, whole.size()) + ';')),
              Frame("TBLR2;" + QByteArray::number(point + 1, 16).toUpper()));
    // The nine cases and the answer with the extra ";" used points 0 to 9; the rest of the page is
    // answered normally.
    for (++point; point < kPointsPerPage; ++point)
        answer(PointReply(point));
    EXPECT_FALSE(progress().isVisible());
    // The repeats happened without a message to the user.
    EXPECT_TRUE(env.boxes.shown().isEmpty());

    for (int p = 0; p < kPointsPerPage; ++p)
        for (int k = 0; k < kWordsPerPoint; ++k)
            EXPECT_EQ(word(p, k), DriveWord(p, k)) << "point " << p << " word " << k;
    const QByteArray damagedRead = savedTable(QStringLiteral("damaged.ptc"));

    // The same page read over a clean line shows and saves the same.
    const QString shown = editor().Txt(PointColumn::Locate, 1)->text();
    // Clears the 32 * 13 = 416 words of the page, so the second read has to fill them itself and
    // can't pass on what the first one left.
    std::fill_n(module().Points.PointData.begin(), kPointsPerPage * kWordsPerPoint, 0);
    start(2);
    for (point = 0; point < kPointsPerPage; ++point)
        answer(PointReply(point));
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 1)->text(), shown);
    // The saved file holds the whole table, so this also compares the points outside the page.
    EXPECT_EQ(damagedRead, savedTable(QStringLiteral("clean.ptc")));
}

TEST_F(PointTransferTest, DamagedWriteAcknowledgementsAreAskedAgain) {
    // An altered, a longer, a shortened and an empty name, and the name of the read answer. The
    // name is all an acknowledgement holds, so each of these counts as another name and brings the
    // wait for a second one.
    const QByteArray damagedNames[] = {"TBLW?", "TBLW2x", "TBL", "", "TBLR2"};
    connect();
    // Puts the editor in the state after a read of page 0, without which the page's write button
    // is off.
    module().Points.PageLoaded[0] = true;
    editor().CmdRW[3]->setEnabled(true);
    ASSERT_EQ(CommandWord(start(3)), "TBLW2");
    for (const QByteArray& name : damagedNames) {
        SCOPED_TRACE(name.constData());
        const QByteArray request = lastSent();
        EXPECT_EQ(answer(Reply(name)), request) << "the same point is written again";
        reply(Reply("TBLW2"));
        EXPECT_FALSE(transmit()) << "a second acknowledgement may still be owed";
        tick(4);
        ASSERT_TRUE(transmit()) << "the next point follows";
        EXPECT_NE(lastSent(), request);
    }
    for (int point = int(std::size(damagedNames)); point < kPointsPerPage; ++point)
        answer(Reply("TBLW2"));
    EXPECT_FALSE(progress().isVisible());
    // Drops a frame that equals the one just before it, so a repeat in place counts once: 32
    // points and five repeats reduce to 32. A point sent again later would still make the list
    // longer.
    QList<QByteArray> points;
    for (const QByteArray& frame : sent())
        if (CommandWord(frame) == "TBLW2" && (points.isEmpty() || points.back() != frame)) points << frame;
    ASSERT_EQ(points.size(), kPointsPerPage) << "every point once, each repeated only in place";
    // The ";" behind the number keeps point 1 from also matching 10 to 1F.
    for (int point = 0; point < kPointsPerPage; ++point)
        EXPECT_TRUE(points[point].startsWith("\x02"
                                             "00;TBLW2;" +
                                             QByteArray::number(point, 16).toUpper() + ';'));
}

TEST_F(PointTransferTest, AReplyRefusedThreeTimesAsksRetryOrCancel) {
    connect();
    const QByteArray first = start(0);
    // A reply with too few fields and a status reply are both refused and lead to a silent repeat.
    // Only the third refusal in a row asks the user.
    EXPECT_EQ(answer(Reply("TBLR2;1")), first);
    EXPECT_EQ(answer(Reply("S;0;0;0;0")), first);
    env.boxes.expect("通信エラーが発生しました", MsgAnswer::Retry);
    EXPECT_EQ(answer(Reply("TBLR2;1")), first) << "Retry sends the point again";
    EXPECT_TRUE(progress().isVisible());
    reply(PointReply(0));
    tick(4); // the status reply in its place may have been an answer that is still owed
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("TBLR2;1"));

    const std::vector<std::int32_t> before = module().Points.PointData;
    // The good answer to point 0 started the count afresh: two refusals of point 1 pass without a
    // box and the third brings it up.
    for (int i = 0; i < 2; ++i)
        answer(Reply("TBLR?"));
    env.boxes.expect("通信エラーが発生しました", MsgAnswer::Cancel);
    reply(Reply("TBLR?"));
    EXPECT_FALSE(progress().isVisible());
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_NE(CommandWord(answer(Reply("TBLR2"))), "TBLR2") << "a late answer moves nothing";
    // Neither the refused replies nor the one that arrives after Cancel may change a word.
    EXPECT_EQ(module().Points.PointData, before);
    EXPECT_EQ(word(0, 1), DriveWord(0, 1));
}

TEST_F(PointTransferTest, ALateAnswerAfterRetryIsNotTakenForTheNextPoint) {
    // The drive answers point 5 after the time-out box was answered Retry: both answers to point 5
    // come, one after the other; point 6 goes out only after the second.
    for (const bool secondComes : {true, false}) {
        SCOPED_TRACE(secondComes ? "the second answer comes" : "the second answer is lost");
        connect();
        start(0);
        for (int point = 0; point < 5; ++point)
            answer(PointReply(point));
        ASSERT_EQ(lastSent(), Frame("TBLR2;5"));
        env.boxes.expect("通信に失敗しました", MsgAnswer::Retry);
        // 31 ticks without a reply run past the time-out, and the box is shown and answered within
        // them. After Retry two requests for point 5 are out, so two answers may come.
        tick(31);
        ASSERT_TRUE(transmit());
        ASSERT_EQ(lastSent(), Frame("TBLR2;5"));
        clearSent();
        // The first answer is good, but sending the request for point 6 now would let the second
        // answer to point 5 be stored as point 6, since answers carry no number.
        reply(PointReply(5));
        EXPECT_FALSE(transmit()) << "point 6 waits for the second answer to point 5";
        if (secondComes) {
            reply(PointReply(5));
        } else {
            // The second answer is awaited as long as the exchange took since the Retry, and a
            // little longer, then given up: not for the time the box was up.
            tick(4);
        }
        ASSERT_TRUE(transmit());
        EXPECT_EQ(sent(), QList<QByteArray>{Frame("TBLR2;6")});
        EXPECT_TRUE(module().Drive.Identified);
        for (int point = 6; point < kPointCount; ++point)
            answer(PointReply(point));
        EXPECT_FALSE(progress().isVisible());
        // A shift by one would start at point 6, whose move word would be -500 instead of -600,
        // and run on to the end of the table.
        for (int point : {5, 6, 7, 255})
            for (int k = 0; k < kWordsPerPoint; ++k)
                EXPECT_EQ(word(point, k), DriveWord(point, k)) << point;
    }
}

TEST_F(PointTransferTest, AnAnswerBehindTheTimeOutBoxIsJudgedAndTheBoxStillDecides) {
    // The drive answers point 1 while the time-out box is up: a whole answer carries the read on
    // and the box's answer changes nothing; a damaged one is refused and the box's Retry asks again.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a damaged answer behind the box" : "a whole answer behind the box");
        connect();
        start(0);
        answer(PointReply(0));
        ASSERT_EQ(lastSent(), Frame("TBLR2;1"));
        clearSent();
        // The drive's answer arrives while the box is open, before the user's choice is known.
        // Twelve fields instead of thirteen make the damaged variant.
        env.slowUser.whileShown = [&] { reply(PointReply(1, damaged ? 12 : kWordsPerPoint)); };
        env.boxes.expect("通信に失敗しました", MsgAnswer::Retry);
        tick(31);
        // Removed at once, or another box would send the same answer again.
        env.slowUser.whileShown = nullptr;
        ASSERT_TRUE(transmit());
        // Exactly one request goes out. If Retry took effect after a whole answer, point 1 would
        // be asked again as well.
        EXPECT_EQ(sent(), QList<QByteArray>{Frame(damaged ? "TBLR2;1" : "TBLR2;2")});
        EXPECT_TRUE(module().Drive.Identified) << "the drive that answered stays identified";
        EXPECT_TRUE(progress().isVisible());
        // In the damaged round point 1 is still open and needs its answer before the loop can go
        // on with point 2.
        if (damaged) answer(PointReply(1));
        for (int point = 2; point < kPointCount; ++point)
            answer(PointReply(point));
        EXPECT_FALSE(progress().isVisible());
        EXPECT_EQ(module().Transfer.XferMode, 0);
        for (int point : {0, 1, 2, 255})
            for (int k = 0; k < kWordsPerPoint; ++k)
                EXPECT_EQ(word(point, k), DriveWord(point, k)) << point;
    }
}

TEST_F(PointTransferTest, AReadStartedOverAnArmedPollWaitsForTheAnswerOwedToACancelledOne) {
    connect();
    start(0);
    env.boxes.expect("通信に失敗しました", MsgAnswer::Cancel);
    tick(31); // point 0 is not answered in time; its answer may still come
    // After the time-out is cancelled the program asks the drive to identify itself, and the
    // answer to point 0 is still owed across that exchange.
    ASSERT_TRUE(transmit());
    ASSERT_EQ(lastSent(), Frame("CND"));
    reply(Reply("CND;2;E0;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5")); // the status poll is armed
    editor().CmdRW[0]->click(); // the new read's first request takes the poll's place
    clearSent();
    transmit();
    EXPECT_TRUE(sent().isEmpty()) << "it waits for the answer still owed";
    reply(PointReply(7)); // the owed answer, whatever it holds, stores nothing
    ASSERT_TRUE(transmit());
    // Taking the owed reply for an answer to the new read would have moved it on to point 1.
    // Asking for point 0 shows that it was used up without being counted.
    EXPECT_EQ(sent(), QList<QByteArray>{Frame("TBLR2;0")});
    EXPECT_EQ(answer(PointReply(0)), Frame("TBLR2;1"));
    EXPECT_EQ(word(0, 0), DriveWord(0, 0));
}

TEST_F(PointTransferTest, ALateAcknowledgementAfterRetryIsNotTakenForTheNextPoint) {
    connect();
    // Stands in for a whole read, since writing all is allowed only after one.
    module().Transfer.ReadOkFlags = 0x01;
    editor().CmdRW[1]->setEnabled(true);
    start(1);
    for (int point = 0; point < 3; ++point)
        answer(Reply("TBLW2"));
    // The frame is kept whole because a write request carries the words as well as the number, and
    // the repeat must match in both.
    const QByteArray point3 = lastSent();
    env.boxes.expect("通信に失敗しました", MsgAnswer::Retry);
    tick(31);
    ASSERT_TRUE(transmit());
    ASSERT_EQ(lastSent(), point3);
    // An acknowledgement is just "TBLW2". If point 4 went out now, the second one owed to point 3
    // would pass for its own, and point 4 would count as written without the drive having
    // confirmed it.
    reply(Reply("TBLW2"));
    EXPECT_FALSE(transmit()) << "point 4 waits for the second acknowledgement of point 3";
    reply(Reply("TBLW2"));
    ASSERT_TRUE(transmit());
    EXPECT_TRUE(lastSent().startsWith("\x02"
                                      "00;TBLW2;4;"));
    // Point 4 is acknowledged by its own answer, not by the one owed to point 3.
    clearSent();
    EXPECT_TRUE(answer(Reply("TBLW2"))
                    .startsWith("\x02"
                                "00;TBLW2;5;"));
}

TEST_F(PointTransferTest, ClosingTheProgressWindowStopsAtTheNextReplyAndShowsWhatWasRead) {
    connect();
    start(0);
    answer(PointReply(0));
    answer(PointReply(1));
    progress().close();
    // Closing only raises the flag and hides the window. The exchange in flight is still finished,
    // so point 2 is stored and shown before the transfer ends and the flag is cleared.
    EXPECT_TRUE(module().Transfer.XferAbort);
    EXPECT_FALSE(progress().isVisible()) << "the editor's wait ends at once";
    EXPECT_NE(CommandWord(answer(PointReply(2))), "TBLR2");
    EXPECT_FALSE(module().Transfer.XferAbort);
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_EQ(word(2, 0), -200);
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 2)->text(), "-200");
    // A read that was stopped doesn't count as a whole table, but both read buttons are free for
    // another try.
    EXPECT_FALSE(editor().CmdRwEnable());
    EXPECT_TRUE(editor().CmdRW[0]->isEnabled());
    EXPECT_TRUE(editor().CmdRW[2]->isEnabled());

    // The next transfer starts with the flag cleared and runs past its first point.
    module().Transfer.XferAbort = true;
    // If the flag set above were still up when the first reply came, the read would end after
    // point 0 instead of asking for point 1.
    ASSERT_EQ(start(2), Frame("TBLR2;0"));
    EXPECT_EQ(answer(PointReply(0)), Frame("TBLR2;1"));
}

TEST_F(PointTransferTest, WritingThePageSendsTheStoredGridTextsPointByPoint) {
    connect();
    module().Points.PageLoaded[3] = true;
    showPage(3);
    // The texts are put into the grid only. They reach the buffer when the button is clicked,
    // which stores the page before the first frame is built.
    editor().Txt(PointColumn::Locate, 0)->setText("-1");
    editor().Txt(PointColumn::Sense, 0)->setText(" 2");
    editor().Txt(PointColumn::JumpEx2, 0)->setText(" 300");
    // 60 is point 96 and FFFFFFFF its move of -1. Sense 2 gives the flags 10, and 300 in the
    // second extra branch gives 12C. Requests send words without leading zeros and end in ";",
    // unlike the eight-digit fields of the answers.
    ASSERT_EQ(start(3), Frame("TBLW2;60;FFFFFFFF;1;1;0;0;10;FFFFFFFF;12C;FFFFFFFF;0;0;0;FFFFFFFF;"));
    EXPECT_EQ(word(96, 0), -1) << "the page is stored before the first point goes";
    // The other 31 points were not edited, so they go out with the start values, where only the
    // number changes from frame to frame.
    for (int point = 97; point < 128; ++point) {
        EXPECT_EQ(answer(Reply("TBLW2")), Frame("TBLW2;" + QByteArray::number(point, 16).toUpper() +
                                                ";0;1;1;0;0;0;FFFFFFFF;FFFFFFFF;FFFFFFFF;0;0;0;FFFFFFFF;"));
        EXPECT_EQ(progress().Label1->text(), "書き込み中．．． No." + QString::number(point));
    }
    EXPECT_NE(CommandWord(answer(Reply("TBLW2"))), "TBLW2");
    EXPECT_FALSE(progress().isVisible());
    EXPECT_TRUE(editor().CmdRW[3]->isEnabled());
    EXPECT_FALSE(editor().CmdRW[1]->isEnabled()) << "write all follows the all-points-read flag";
}

TEST_F(PointTransferTest, WritingAllSendsEveryPointAndCanBeAborted) {
    connect();
    module().Transfer.ReadOkFlags = 0x01;
    editor().CmdRW[1]->setEnabled(true); // as after reading every point
    // Gives the last point a value of its own, so its frame proves that the write reached the end
    // of the buffer and not just the right count.
    module().Points.PointData[std::size_t(PointWordIndex(255, 0))] = 7;
    ASSERT_EQ(start(1), Frame("TBLW2;0;0;1;1;0;0;0;FFFFFFFF;FFFFFFFF;FFFFFFFF;0;0;0;FFFFFFFF;"));
    for (int point = 1; point < 255; ++point)
        ASSERT_EQ(CommandWord(answer(Reply("TBLW2"))), "TBLW2");
    EXPECT_EQ(answer(Reply("TBLW2")),
              Frame("TBLW2;FF;7;1;1;0;0;0;FFFFFFFF;FFFFFFFF;FFFFFFFF;0;0;0;FFFFFFFF;"));
    EXPECT_NE(CommandWord(answer(Reply("TBLW2"))), "TBLW2");
    EXPECT_TRUE(editor().CmdRW[1]->isEnabled());

    ASSERT_EQ(start(1), Frame("TBLW2;0;0;1;1;0;0;0;FFFFFFFF;FFFFFFFF;FFFFFFFF;0;0;0;FFFFFFFF;"));
    // Closed while point 0 is waiting for its acknowledgement. That reply ends the transfer, so no
    // second point is written.
    progress().close();
    EXPECT_NE(CommandWord(answer(Reply("TBLW2"))), "TBLW2");
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_FALSE(module().Transfer.XferAbort);
}

TEST_F(PointTransferTest, OffLineTheDriveButtonsOnlySaySo) {
    module().Port.OffLine = 1;
    for (int button : {0, 1, 2, 3}) {
        // A disabled button ignores clicks, so each is enabled first to make its handler run. The
        // box is announced before the click because it opens during it.
        editor().CmdRW[std::size_t(button)]->setEnabled(true);
        env.boxes.expect("現在オフラインモードです。", MsgAnswer::Ok);
        editor().CmdRW[std::size_t(button)]->click();
    }
    env.boxes.expect("現在オフラインモードです。", MsgAnswer::Ok);
    editor().CmdFlash->click();
    EXPECT_EQ(env.boxes.shown().last().title, "オフライン");
    // Nothing may be left waiting that would go out once the program is on line again.
    EXPECT_TRUE(nextToSend().isEmpty());
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_FALSE(progress().isVisible());
}

TEST_F(PointTransferTest, FlashIsFramedWithoutAskingAndItsReplyChangesNothing) {
    connect();
    // Ends the poll first, so the line is free and FLASH is the next frame to go. No box is
    // announced, as the command goes without a question.
    reply(Reply("S;0;0;0;0"));
    editor().CmdFlash->click();
    transmit();
    EXPECT_EQ(lastSent(), Frame("FLASH"));
    EXPECT_NE(CommandWord(answer(Reply("FLASH"))), "FLASH");
}

TEST_F(PointTransferTest, APointReplyWhileNoTransferRunsIsIgnored) {
    connect();
    const std::vector<std::int32_t> before = module().Points.PointData;
    // Arrives in place of the status reply. With no transfer running there is no current point to
    // store it under, so buffer and block number must stay as they were.
    reply(PointReply(0));
    transmit();
    reply(Reply("TBLW2"));
    EXPECT_EQ(module().Points.PointData, before);
    EXPECT_EQ(module().Transfer.XferBlock, 0);
}

TEST_F(PointTransferTest, ADriverErrorAskedAndCancelledEndsTheReadAndShowsIt) {
    connect();
    start(0);
    answer(PointReply(0));
    env.boxes.expect("通信エラーが発生しました", MsgAnswer::Retry);
    // An error reply asks the user the first time it comes, unlike a damaged answer, which is
    // first repeated twice in silence.
    EXPECT_EQ(answer(Reply("ERR")), Frame("TBLR2;1")) << "Retry sends the point again";
    env.boxes.expect("通信エラーが発生しました", MsgAnswer::Cancel);
    reply(Reply("ERR"));
    EXPECT_FALSE(progress().isVisible());
    EXPECT_EQ(module().Transfer.XferMode, 0);
    // The grid is filled from the buffer when the read ends, also after Cancel. Point 0 was read
    // with move 0 and speed 1.
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 0)->text(), " 0");
    EXPECT_EQ(editor().Txt(PointColumn::Spd, 0)->text(), " 1");
}

TEST_F(PointTransferTest, TheReplyToAPollInFlightWhenTheButtonWasPressedIsNoFailure) {
    connect();
    editor().CmdRW[0]->click();
    // The reply belongs to the poll sent before the click. If it were judged as an answer to the
    // read, it would count as a refusal.
    reply(Reply("S;0;0;0;0"));
    transmit();
    EXPECT_EQ(lastSent(), Frame("TBLR2;0"));
    EXPECT_TRUE(progress().isVisible());
}

TEST_F(PointTransferTest, ATimeOutCancelledEndsTheTransfer) {
    connect();
    start(0);
    answer(PointReply(0));
    env.boxes.expect("通信に失敗しました", MsgAnswer::Cancel);
    tick(31);
    EXPECT_FALSE(progress().isVisible());
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_EQ(editor().Txt(PointColumn::Spd, 0)->text(), " 1") << "the grid shows the buffer";
}

TEST_F(PointTransferTest, GoingOffLineEndsTheTransferAndLosingTheIdentificationDoesNot) {
    connect();
    start(0);
    // Going off line is noticed at the next tick, without waiting for a reply or a time-out, and
    // no box is shown for it.
    module().Port.OffLine = 1;
    tick();
    EXPECT_FALSE(progress().isVisible());
    EXPECT_EQ(module().Transfer.XferMode, 0);

    module().Port.OffLine = 0;
    tick();
    transmit();
    // Not identified: the read waits for the drive to say who it is, then goes.
    editor().CmdRW[0]->click();
    reply(Reply("S;0;0;0;0"));
    EXPECT_TRUE(progress().isVisible());
    // The transfer stays set up while the identification runs, so the user doesn't have to click
    // again: CND goes first, and its answer releases the request for point 0.
    EXPECT_EQ(module().Transfer.XferMode, 9);
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("CND"));
    reply(Reply("CND;" + kWholeCnd));
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("TBLR2;0"));
}

// Both connections: the "USB" port and the "RS232C" port, each unplugged during a transfer.
class PointTransferOnLostPortTest : public PointTransferTest, public ::testing::WithParamInterface<bool> {
protected:
    // The test parameter chooses the connection through the port settings the fixture starts with;
    // the first check of the test makes sure the choice took effect.
    QByteArray cpDat() const override {
        return GetParam() ? " 1 \r\n 0 \r\n 2 \r\n 0 \r\nTrue\r\n 20 \r\n" : QByteArray();
    }
};

TEST_P(PointTransferOnLostPortTest, AVanishedPortEndsTheTransferAndTheLinkIdentifiesAgain) {
    ASSERT_EQ(module().Port.Rs232cMode, GetParam());
    // The write round runs on the link that the read round lost and won back, so it also shows
    // that a transfer works after reconnecting.
    for (const bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "read" : "write");
        connect();
        // Enabled in the read round too, so that finding it disabled at the end is the work of the
        // cut read and not its state from the start.
        editor().CmdRW[3]->setEnabled(true); // as after a read of the page
        start(reading ? 2 : 3);
        answer(reading ? PointReply(0) : Reply("TBLW2"));
        ASSERT_TRUE(progress().isVisible());
        env.boxes.expect(QStringLiteral("デバイスがありません"), platform::MsgAnswer::Ok);
        // The device goes away between two exchanges and the loss is found in the next tick, where
        // the box appears. It must be announced before that.
        env.serial.backend(activeDevice()).vanish();
        tick();
        EXPECT_FALSE(progress().isVisible());
        EXPECT_EQ(module().Transfer.XferMode, 0);
        EXPECT_TRUE(editor().CmdRW[0]->isEnabled());
        EXPECT_TRUE(editor().CmdRW[2]->isEnabled());
        // A page read cut short leaves the page not read whole: it is written only after a whole read.
        EXPECT_EQ(editor().CmdRW[3]->isEnabled(), !reading);
        // The port is open again and the first frame asks for the identification, not for the
        // point at which the transfer broke off.
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("CND"));
        if (reading) {
            EXPECT_EQ(editor().Txt(PointColumn::Locate, 0)->text(), " 0") << "the grid shows what was read";
        }
        // Completes the identification and lets the next poll go, so the following round starts
        // with the link in order.
        reply(Reply("CND;2;E0;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5"));
        transmit();
        clearSent();
    }
}

// Names the two runs after their connection, so a failure shows which port it belongs to instead
// of a bare index.
INSTANTIATE_TEST_SUITE_P(BothConnections, PointTransferOnLostPortTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Rs232c" : "Usb"; });

} // namespace
