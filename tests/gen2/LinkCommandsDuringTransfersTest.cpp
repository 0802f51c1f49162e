// The user's commands and answers while a parameter or point transfer runs: a window's command
// waits its turn and goes out once (or never, when the port is lost meanwhile), a damaged step is
// asked again, Cancel ends what the user cancelled whatever came behind the box, Retry starts a
// new series of tries, a byte that failed parity costs no time-out, and a reply from another axis
// answers nothing.
#include "InRangeReplies.h"
#include "PrmWritFixture.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"

#include <functional>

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
    const struct {
        const char* name;
        QByteArray command;
        std::function<void()> click;
    } commands[] = {
        {"Alarm Reset", "ARST", [this] { windows().alarm->CmdARST->click(); }},
        {"TRST", "TRST", [this] { windows().ioMon->CmdTRST->click(); }},
    };
    for (const Transfer& transfer : transfers())
        for (const auto& command : commands)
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
