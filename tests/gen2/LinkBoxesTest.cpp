// The link's message boxes keep running timers behind them; none of them may stack up.
#include "InRangeReplies.h"
#include "Torvex2Fixture.h"
#include "gen2/link/PortInp.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/Prm_Writ.h"

#include <functional>

using namespace torvex2;
using platform::MsgAnswer;

namespace {

// The user takes a while over each box while the timers keep running behind it.
class LinkBoxesTest : public Torvex2Fixture {
protected:
    testing_support::SlowUserBoxes& boxes = env.slowUser;
    const QString kLinkError = QStringLiteral("通信に失敗しました");
};

} // namespace

TEST_F(LinkBoxesTest, TimeOutBoxDoesNotStackAndTheWatchdogRestartsWhenItCloses) {
    identify();
    transmit();
    post("T;0;F;0;A;D");
    reply("\x02"
          "00;S;0;0;0;0\x03");
    transmit();
    env.boxes.expect(kLinkError, MsgAnswer::Cancel);
    boxes.whileShown = [this] { tick(100); };
    tick(31);
    EXPECT_EQ(env.boxes.shown().size(), 1);
    EXPECT_EQ(link().Exchange().WatchdogTicks(), 0);
    EXPECT_EQ(nextToSend(), "\x02"
                            "00;CND\x04")
        << "Cancel re-identifies";
}

TEST_F(LinkBoxesTest, NoPortOpenAttemptWhileTheOpenErrorBoxIsUp) {
    env.serial.records()[0]->nextOpenResult = platform::OpenResult::InvalidPort;
    env.boxes.expect(QStringLiteral("ポート番号が不正です"), MsgAnswer::Ok);
    boxes.whileShown = [this] { tick(10); };
    tick();
    EXPECT_EQ(env.boxes.shown().size(), 1);
    EXPECT_TRUE(windows().portInp->isVisible());
    tick(10);
    EXPECT_EQ(env.boxes.shown().size(), 1) << "nor while the settings dialog is up";
    windows().portInp->CmdOKCancel_Click(1);
}

TEST_F(LinkBoxesTest, ALateReplyWhileTheTimeOutBoxIsUpLeavesTheAnswerWithNothingToDo) {
    // The late reply is handled behind the box and the link sends its next request at once; the
    // user's answer must not put a second request on the line.
    identify();
    for (const MsgAnswer answer : {MsgAnswer::Retry, MsgAnswer::Cancel}) {
        env.serial.records()[0]->writes.clear();
        transmit();
        post("TRST");
        reply(Reply(WholePollReply(CommandWord(module().Mailbox.LastSent))));
        ASSERT_TRUE(transmit());
        ASSERT_EQ(lastSent(), "\x02"
                              "00;TRST\x04");
        env.boxes.expect(kLinkError, answer);
        boxes.whileShown = [this] {
            reply("\x02"
                  "00;TRST\x03");
            transmit();
        };
        const QList<QByteArray> before = sent();
        tick(31);
        boxes.whileShown = nullptr;
        transmit();
        EXPECT_EQ(sent().size(), before.size() + 1) << "exactly one request follows the late reply";
        EXPECT_FALSE(titleBar().DelayTimer.isActive());
        // Let the exchange in flight finish before the next round.
        reply("\x02"
              "00;CND;" +
              kWholeCnd + "\x03");
        transmit();
    }
}

TEST_F(LinkBoxesTest, ALostPortIsToldOnceAndOpensAgainByItselfWhenItsDeviceIsBackEvenUnderTheBox) {
    identify();
    transmit();
    platform::FakeSerialRecord& port = *env.serial.records()[0];
    // The adapter is away for a while: its device cannot be opened meanwhile.
    port.nextOpenResult = platform::OpenResult::InvalidPort;
    env.boxes.expect(QStringLiteral("COMM1 (/dev/ttyUSB0): デバイスがありません"), MsgAnswer::Ok);
    boxes.whileShown = [&] {
        tick(30); // 3 s with the box up: no second box, no settings dialog
        EXPECT_FALSE(port.open);
        port.nextOpenResult = platform::OpenResult::Opened;
        tick();
        EXPECT_TRUE(port.open) << "opened again under the box";
    };
    env.serial.backend(0).vanish();
    tick();
    boxes.whileShown = nullptr;
    EXPECT_EQ(env.boxes.shown().size(), 1);
    EXPECT_FALSE(windows().portInp->isVisible());
    EXPECT_EQ(module().Port.OffLine, 0);
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("CND"));
    reply(Reply("CND;" + kWholeCnd));
    EXPECT_TRUE(module().Drive.Identified) << "polls go on by themselves";
}

TEST_F(LinkBoxesTest, AfterRetryTheNextBlockIsNotHeldForAsLongAsTheBoxWasUp) {
    identify();
    transmit();
    windows().prmWrit->CmdRW[0]->click();
    reply(Reply("S;0;0;0;0"));
    ASSERT_TRUE(transmit());
    ASSERT_EQ(lastSent(), Frame("R;00"));
    // The block read times out; the user leaves the box up for a minute, then asks again.
    env.boxes.expect(kLinkError, MsgAnswer::Retry);
    boxes.whileShown = [this] { tick(600); };
    tick(31);
    boxes.whileShown = nullptr;
    ASSERT_TRUE(transmit());
    ASSERT_EQ(lastSent(), Frame("R;00"));
    reply(ReadReply(BlockValues(0, 0)));
    // The first send may still be answered late, for as long as the exchange has taken since the
    // Retry, and a little longer; not for as long as the box was up.
    int ticks = 0;
    while (!transmit() && ticks < 10) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(lastSent(), Frame("R;01")) << "after " << ticks << " ticks";
    EXPECT_LE(ticks, 4);
}
