// What a real line brings besides good replies: noise, and a port that goes away.
#include "Torvex106Fixture.h"
#include "gen1/link/SendCommand.h"
#include "gen1/protocol/ReplyCollector.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/NumMonitor.h"

#include <random>

using platform::MsgAnswer;
using namespace torvex106;

namespace {

class Torvex106RobustnessTest : public Torvex106Fixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (GetParam()) store("COMSetting", "USB-RS232C", "True");
        start();
        transmit();
        reply(MonitorText(0));
        reply("0PR0000006E");
        clearSent();
    }
    bool unlocked() { return f().comConsole->CmdButton[0]->isEnabled(); }
};

// Random bytes in random chunks, rich in frame characters and reply codes so that the collectors
// and the handlers meet cut, empty, overlong and nonsensical frames.
QList<QByteArray> NoiseChunks(std::uint32_t seed, int totalBytes) {
    static const QByteArray kAlphabet =
        QByteArray("\x02\x03\x04") + "0123456789ABCDEFabcdefmaPRADwdER;-" + "\xff\x80";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, int(kAlphabet.size()) - 1);
    std::uniform_int_distribution<int> chunkSize(1, 700);
    QList<QByteArray> chunks;
    for (int done = 0; done < totalBytes;) {
        QByteArray chunk;
        for (int n = chunkSize(random); n > 0; --n)
            chunk += kAlphabet[pick(random)];
        done += int(chunk.size());
        chunks << chunk;
    }
    return chunks;
}

} // namespace

TEST_P(Torvex106RobustnessTest, NoiseNeverBreaksTheLinkAndTheNextGoodReplyIsHandled) {
    // Noise that happens to form an error reply or a broken alarm or waveform reply raises its box.
    env.boxes.answerUnexpectedWith(MsgAnswer::Retry);
    for (const QByteArray& chunk : NoiseChunks(GetParam() ? 7u : 11u, 200000)) {
        replyBytes(chunk);
        ASSERT_LE(m().reply.RxBuffer.size(), kRxBufferLimit);
    }
    // A long run without a frame character is bounded as well.
    replyBytes(QByteArray(1, '\x02') + QByteArray(3 * kRxBufferLimit, '7'));
    EXPECT_LE(m().reply.RxBuffer.size(), kRxBufferLimit);

    // The line clears: the next exchange is handled as if nothing had happened.
    SendCommand(context(), "0SO");
    reply("0SO");
    EXPECT_FALSE(exchange().WaitReply());
    EXPECT_TRUE(unlocked());
    clearSent(); // the poll that follows the answer
    QString good = MonitorText(0);
    SetField(good, 4, "000004D2");
    reply(good);
    EXPECT_EQ(f().numMonitor->LabelNumMon[0]->text(), "1234");
    EXPECT_EQ(sent(), QStringList{"0ma"});
}

TEST_P(Torvex106RobustnessTest, APortThatGoesAwayIsSaidOnceLosesTheLinkAndAWaitingCommandFails) {
    port().nextOpenResult = platform::OpenResult::InvalidPort; // the device stays away
    env.boxes.expect("Communication Failure\r\nCOM1", MsgAnswer::Ok);
    backend(activeBackend()).vanish();
    EXPECT_FALSE(port().open);
    tick(8);
    EXPECT_TRUE(sent().isEmpty()) << "nothing reaches a vanished port";
    EXPECT_FALSE(m().link.Linked) << "the fourth poll that could not go out loses the link";
    EXPECT_FALSE(unlocked());

    SendCommand(context(), "0SO");
    EXPECT_TRUE(exchange().WaitReply());
    tick(10);
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    tick();
    EXPECT_FALSE(exchange().WaitReply());
    EXPECT_TRUE(bar().Timer1.isActive()) << "the link keeps ticking, ready for the port to be opened again";
}

INSTANTIATE_TEST_SUITE_P(BothConnections, Torvex106RobustnessTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Rs232c" : "Usb";
                         });
