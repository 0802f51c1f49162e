// The port's device goes away (a USB adapter unplugged or re-enumerated) and comes back: the user
// is told once, a running transfer ends leaving its unwritten rows marked, and the port opens again
// by itself as soon as the device is back, the polls reaching the drive again.
#include "PointTablesFixture.h"

using platform::MsgAnswer;
using platform::OpenResult;
using namespace torvex106;

namespace {

class Torvex106LostPortTest : public PointTablesFixture {
protected:
    void SetUp() override { startLinked(); }
    // The device goes: the port closes under the program, and it does not open until it is back.
    void unplug() {
        port().nextOpenResult = OpenResult::InvalidPort;
        env.boxes.expect("Communication Failure\r\nCOM1", MsgAnswer::Ok);
        backend(activeBackend()).vanish();
    }
    void plugBackIn() { port().nextOpenResult = OpenResult::Opened; }
};

} // namespace

TEST_F(Torvex106LostPortTest, AWriteEndsOnceAndThePortComesBackByItself) {
    points().Command_Click(3);
    reply(AllPointsReplyText());
    clearSent();
    type(points().TextPosition[2], "-1");
    type(points().TextPosition[9], "900");
    points().Command_Click(2);
    ASSERT_TRUE(sent().value(0).startsWith("0TW2;"));
    reply("0TW");
    ASSERT_TRUE(sent().value(0).startsWith("0TW9;")) << "row 9 on the wire";

    unplug();
    EXPECT_EQ(env.boxes.shown().size(), 1u);
    EXPECT_FALSE(m().PtblXfer.Busy) << "the write ended by its box";
    EXPECT_FALSE(busyShown());
    EXPECT_FALSE(m().points.PointDirty[2]);
    EXPECT_TRUE(m().points.PointDirty[9]) << "the unwritten row stays marked";

    const int opens = port().openCount;
    tick(60);
    EXPECT_EQ(env.boxes.shown().size(), 1u) << "said once";
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(port().open);

    plugBackIn();
    tick();
    EXPECT_TRUE(port().open);
    EXPECT_EQ(port().openCount, opens + 1);
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "polling resumes by itself";
    reply(MonitorText(0));
    EXPECT_TRUE(points().Command[2]->isEnabled()) << "the write can be repeated";
    clearSent();
    points().Command_Click(2);
    const QStringList repeated = sent();
    ASSERT_EQ(repeated.size(), 1);
    EXPECT_TRUE(repeated[0].startsWith("0TW9;")) << "only the unwritten row";
    EXPECT_TRUE(repeated[0].contains(";384;")) << "with its value";
}

TEST_F(Torvex106LostPortTest, WhileMonitoringThePollsGoOnOnceThePortIsBack) {
    m().settings.RtMon = true;
    tick(2);
    reply(MonitorText(0));
    clearSent();
    unplug();
    EXPECT_FALSE(points().Command[3]->isEnabled()) << "nothing can reach the drive";
    tick(20);
    EXPECT_EQ(env.boxes.shown().size(), 1u);
    plugBackIn();
    tick();
    EXPECT_EQ(sent(), QStringList{"0ma"});
    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0PR77"}) << "the link came back: the driver is identified again";
    reply("0PR0000006E");
    EXPECT_TRUE(points().Command[3]->isEnabled());
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0ma"});
}

TEST_F(Torvex106LostPortTest, SettingsAppliedMeanwhileTakeTheLostPortsPlace) {
    unplug();
    m().settings.Online = false;
    plugBackIn();
    const int opens = port().openCount;
    tick(4);
    m().settings.Online = true;
    tick(4);
    EXPECT_EQ(port().openCount, opens) << "off-line, the lost port is given up";
    EXPECT_FALSE(port().open);
}
