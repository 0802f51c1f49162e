// Point-table transfers as the driver and the user see them: the frames on the wire, the
// progress window and its texts, abort, the end rules and the editor's buttons.
#include "Torvex2Fixture.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"

using namespace torvex2;
using platform::MsgAnswer;

namespace {

// The words the simulated point p holds: distinct for every point and word.
std::int32_t DriveWord(int point, int k) {
    return k == 0 ? -point * 100 : point * 16 + k;
}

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
    std::int32_t word(int point, int k) {
        return module().Points.PointData[std::size_t(PointWordIndex(point, k))];
    }

    // Identifies the drive and sends the first status poll, so the next reply ends an exchange.
    void connect() {
        identify();
        transmit();
        clearSent();
    }
    // Starts a transfer with the button and sends its first request.
    QByteArray start(int button) {
        reply(Reply("S;0")); // the status poll in flight ends; the framed request goes next
        editor().CmdRW[std::size_t(button)]->click();
        transmit();
        return lastSent();
    }
    void showPage(int page) { editor().PntSelButton[std::size_t(page)]->setChecked(true); }
};

TEST_F(PointTransferTest, ReadingAPageShowsProgressAndEndsWithThePageLoaded) {
    connect();
    showPage(3);
    editor().CmdRW[2]->click();
    EXPECT_TRUE(progress().isVisible());
    EXPECT_EQ(progress().windowModality(), Qt::WindowModal);
    EXPECT_EQ(progress().Label1->text(), "通信中...");
    reply(Reply("S;0"));
    transmit();
    EXPECT_EQ(lastSent(), Frame("TBLR2;60"));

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
    EXPECT_EQ(word(127, 12), 127 * 16 + 12);
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 0)->text(), "-9600");
    EXPECT_EQ(editor().Txt(PointColumn::Spd, 31)->text(), " " + QString::number(127 * 16 + 1));
    const std::array<bool, kPointPageCount> onlyPage3{false, false, false, true, false, false, false, false};
    EXPECT_EQ(module().Points.PageLoaded, onlyPage3);
    EXPECT_TRUE(editor().CmdRW[3]->isEnabled());
    EXPECT_FALSE(editor().CmdRW[1]->isEnabled());
    EXPECT_EQ(module().Transfer.ReadOkFlags & 0x01, 0);
}

TEST_F(PointTransferTest, ThePageThatCompletesTheTableEnablesWriteAll) {
    connect();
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
    for (int point = 0; point < 255; ++point)
        ASSERT_EQ(answer(PointReply(point)), Frame("TBLR2;" + QByteArray::number(point + 1, 16).toUpper()));
    answer(PointReply(255));
    EXPECT_FALSE(progress().isVisible());
    EXPECT_TRUE(editor().CmdRwEnable());
    EXPECT_TRUE(editor().CmdRW[1]->isEnabled());
    EXPECT_EQ(word(200, 5), 200 * 16 + 5);
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 1)->text(), "-100")
        << "the page on screen shows what was read";
}

TEST_F(PointTransferTest, ShortAndLongPointRepliesFillThirteenWordsAtMost) {
    connect();
    showPage(1);
    start(2);
    answer(PointReply(32, 10));
    EXPECT_EQ(word(32, 9), 32 * 16 + 9);
    EXPECT_EQ(word(32, 10), 0);
    EXPECT_EQ(word(32, 12), 0);
    reply(Reply("TBLR2;1;2;3;4;5;6;7;8;9;A;B;C;D;E"));
    EXPECT_EQ(word(33, 12), 13);
    EXPECT_EQ(word(34, 0), 0) << "the fourteenth field goes nowhere";
}

TEST_F(PointTransferTest, ClosingTheProgressWindowStopsAtTheNextReplyAndShowsWhatWasRead) {
    connect();
    start(0);
    answer(PointReply(0));
    answer(PointReply(1));
    progress().close();
    EXPECT_TRUE(module().Transfer.XferAbort);
    EXPECT_FALSE(progress().isVisible()) << "the editor's wait ends at once";
    EXPECT_NE(CommandWord(answer(PointReply(2))), "TBLR2");
    EXPECT_FALSE(module().Transfer.XferAbort);
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_EQ(word(2, 0), -200);
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 2)->text(), "-200");
    EXPECT_FALSE(editor().CmdRwEnable());
    EXPECT_TRUE(editor().CmdRW[0]->isEnabled());
    EXPECT_TRUE(editor().CmdRW[2]->isEnabled());

    // The next transfer starts with the flag cleared and runs past its first point.
    module().Transfer.XferAbort = true;
    ASSERT_EQ(start(2), Frame("TBLR2;0"));
    EXPECT_EQ(answer(PointReply(0)), Frame("TBLR2;1"));
}

TEST_F(PointTransferTest, WritingThePageSendsTheStoredGridTextsPointByPoint) {
    connect();
    module().Points.PageLoaded[3] = true;
    showPage(3);
    editor().Txt(PointColumn::Locate, 0)->setText("-1");
    editor().Txt(PointColumn::Sense, 0)->setText(" 2");
    editor().Txt(PointColumn::JumpEx2, 0)->setText(" 300");
    ASSERT_EQ(start(3), Frame("TBLW2;60;FFFFFFFF;1;1;0;0;10;FFFFFFFF;12C;FFFFFFFF;0;0;0;FFFFFFFF;"));
    EXPECT_EQ(word(96, 0), -1) << "the page is stored before the first point goes";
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
    module().Points.PointData[std::size_t(PointWordIndex(255, 0))] = 7;
    ASSERT_EQ(start(1), Frame("TBLW2;0;0;1;1;0;0;0;FFFFFFFF;FFFFFFFF;FFFFFFFF;0;0;0;FFFFFFFF;"));
    for (int point = 1; point < 255; ++point)
        ASSERT_EQ(CommandWord(answer(Reply("TBLW2"))), "TBLW2");
    EXPECT_EQ(answer(Reply("TBLW2")),
              Frame("TBLW2;FF;7;1;1;0;0;0;FFFFFFFF;FFFFFFFF;FFFFFFFF;0;0;0;FFFFFFFF;"));
    EXPECT_NE(CommandWord(answer(Reply("TBLW2"))), "TBLW2");
    EXPECT_TRUE(editor().CmdRW[1]->isEnabled());

    ASSERT_EQ(start(1), Frame("TBLW2;0;0;1;1;0;0;0;FFFFFFFF;FFFFFFFF;FFFFFFFF;0;0;0;FFFFFFFF;"));
    progress().close();
    EXPECT_NE(CommandWord(answer(Reply("TBLW2"))), "TBLW2");
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_FALSE(module().Transfer.XferAbort);
}

TEST_F(PointTransferTest, OffLineTheDriveButtonsOnlySaySo) {
    module().Port.OffLine = 1;
    for (int button : {0, 1, 2, 3}) {
        editor().CmdRW[std::size_t(button)]->setEnabled(true);
        env.boxes.expect("現在オフラインモードです。", MsgAnswer::Ok);
        editor().CmdRW[std::size_t(button)]->click();
    }
    env.boxes.expect("現在オフラインモードです。", MsgAnswer::Ok);
    editor().CmdFlash->click();
    EXPECT_EQ(env.boxes.shown().last().title, "オフライン");
    EXPECT_TRUE(module().Mailbox.Pending.isEmpty());
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_FALSE(progress().isVisible());
}

TEST_F(PointTransferTest, FlashIsFramedWithoutAskingAndItsReplyChangesNothing) {
    connect();
    reply(Reply("S;0"));
    editor().CmdFlash->click();
    transmit();
    EXPECT_EQ(lastSent(), Frame("FLASH"));
    EXPECT_NE(CommandWord(answer(Reply("FLASH"))), "FLASH");
}

TEST_F(PointTransferTest, APointReplyWhileNoTransferRunsIsIgnored) {
    connect();
    const std::vector<std::int32_t> before = module().Points.PointData;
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
    EXPECT_EQ(answer(Reply("ERR")), Frame("TBLR2;1")) << "Retry sends the point again";
    env.boxes.expect("通信エラーが発生しました", MsgAnswer::Cancel);
    reply(Reply("ERR"));
    EXPECT_FALSE(progress().isVisible());
    EXPECT_EQ(module().Transfer.XferMode, 0);
    EXPECT_EQ(editor().Txt(PointColumn::Locate, 0)->text(), " 0");
    EXPECT_EQ(editor().Txt(PointColumn::Spd, 0)->text(), " 1");
}

TEST_F(PointTransferTest, AnotherReplyInPlaceOfThePointsIsAFailedStep) {
    // Noise in the reply's name, an empty reply or a reply of the wrong kind: the transfer does
    // not stall behind the polls but asks like a driver error.
    struct Case {
        int button;
        QByteArray replyText;
    };
    const Case cases[] = {{0, "TBLR?;1;2;3"}, {0, ""}, {0, "S;0"}, {1, "TBLR2;1"}, {3, "W"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replyText.constData());
        connect();
        editor().CmdRW[std::size_t(c.button)]->setEnabled(true);
        const QByteArray first = start(c.button);
        env.boxes.expect("通信エラーが発生しました", MsgAnswer::Retry);
        EXPECT_EQ(answer(Reply(c.replyText)), first) << "Retry sends the point again";
        EXPECT_TRUE(progress().isVisible());
        env.boxes.expect("通信エラーが発生しました", MsgAnswer::Cancel);
        reply(Reply(c.replyText));
        EXPECT_FALSE(progress().isVisible());
        EXPECT_EQ(module().Transfer.XferMode, 0);
        transmit();
    }
    // The reply to a poll still in flight when the button was pressed is no failure.
    connect();
    editor().CmdRW[0]->click();
    reply(Reply("S;0"));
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

TEST_F(PointTransferTest, GoingOffLineOrLosingTheIdentificationEndsTheTransfer) {
    connect();
    start(0);
    module().Port.OffLine = 1;
    tick();
    EXPECT_FALSE(progress().isVisible());
    EXPECT_EQ(module().Transfer.XferMode, 0);

    module().Port.OffLine = 0;
    tick();
    transmit();
    // Not identified: the request the editor frames is replaced by the identification.
    editor().CmdRW[0]->click();
    reply(Reply("S;0"));
    EXPECT_FALSE(progress().isVisible());
    EXPECT_EQ(module().Transfer.XferMode, 0);
}

// Both connections: the "USB" port and the "RS232C" port, each unplugged during a transfer.
class PointTransferOnLostPortTest : public PointTransferTest, public ::testing::WithParamInterface<bool> {
protected:
    QByteArray cpDat() const override {
        return GetParam() ? " 1 \r\n 0 \r\n 2 \r\n 0 \r\nTrue\r\n 20 \r\n" : QByteArray();
    }
};

TEST_P(PointTransferOnLostPortTest, AVanishedPortEndsTheTransferAndTheLinkIdentifiesAgain) {
    ASSERT_EQ(module().Port.Rs232cMode, GetParam());
    for (const bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "read" : "write");
        connect();
        editor().CmdRW[3]->setEnabled(true); // as after a read of the page
        start(reading ? 2 : 3);
        answer(reading ? PointReply(0) : Reply("TBLW2"));
        ASSERT_TRUE(progress().isVisible());
        env.serial.backend(activeDevice()).vanish();
        env.boxes.expect(QStringLiteral("通信に失敗しました"), platform::MsgAnswer::Ok);
        tick();
        EXPECT_FALSE(progress().isVisible());
        EXPECT_EQ(module().Transfer.XferMode, 0);
        EXPECT_TRUE(editor().CmdRW[0]->isEnabled());
        EXPECT_TRUE(editor().CmdRW[2]->isEnabled());
        EXPECT_TRUE(editor().CmdRW[3]->isEnabled());
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("CND"));
        if (reading) {
            EXPECT_EQ(editor().Txt(PointColumn::Locate, 0)->text(), " 0") << "the grid shows what was read";
        }
        reply(Reply("CND;2;E0;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5"));
        transmit();
        clearSent();
    }
}

INSTANTIATE_TEST_SUITE_P(BothConnections, PointTransferOnLostPortTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Rs232c" : "Usb"; });

} // namespace
