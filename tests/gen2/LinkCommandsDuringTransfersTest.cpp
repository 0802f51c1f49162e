// The user's commands and answers while a parameter or point transfer runs: a window's command
// waits its turn and goes out once (or never, when the port is lost meanwhile), a damaged step is
// asked again, Cancel ends what the user cancelled whatever came behind the box, Retry starts a
// new series of tries, a byte that failed parity costs no time-out, and a reply from another axis
// answers nothing.
#include "TransfersFixture.h"
#include "gen2/windows/PntRW.h"

namespace torvex2 {
namespace {

using platform::MsgAnswer;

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

} // namespace
} // namespace torvex2
