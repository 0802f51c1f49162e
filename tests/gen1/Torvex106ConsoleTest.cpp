// The command console as the user and the driver see it: queue or send, argument checks at the
// click, free text, the hidden gestures and the echo.
#include "Torvex106Fixture.h"
#include "gen1/link/SendCommand.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/NumMonitor.h"

#include <QApplication>
#include <QMouseEvent>

using platform::MsgAnswer;
using namespace torvex106;

namespace {

// The hidden gestures need all three keys together with the right button; the cases below try
// fewer keys or the left button to show that nothing else will do.
constexpr Qt::KeyboardModifiers kServiceKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The cases work the console through its buttons and boxes and read the result from three places:
// the frames sent, the exchange's queue and the two echo boxes. The monitor's state decides most
// outcomes, as a button sends at once without it and is queued with it, so the start takes it as
// an argument.
class Torvex106ConsoleTest : public Torvex106Fixture {
protected:
    // On-line on axis 3; the real-time monitor as the case needs it.
    void startOnAxis3(bool rtMon) {
        store("COMSetting", "AxisNumber", "3");
        store("COMSetting", "RtMon", rtMon ? "True" : "False");
        start();
        // Puts the start's own frame on the wire, and clearSent() then drops it from what the case
        // will see. The controls are unlocked by hand because no driver has answered yet.
        transmit();
        SetControlsEnabled(context(), true);
        clearSent();
    }
    ComConsole& console() { return *f().comConsole; }
    void click(int button) { console().CmdButton[button]->click(); }
    // A mouse button released over a control, with modifier keys held.
    static void release(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
        // A release without a press before it does not count as a click in Qt, so the button's
        // ordinary command is not set off and the gesture is seen alone.
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                          button, Qt::NoButton, keys);
        QApplication::sendEvent(widget, &event);
    }
    QString sentText() { return console().ComText[0]->text(); }
    QString receivedText() { return console().ComText[1]->text(); }
};

} // namespace

TEST_F(Torvex106ConsoleTest, WithoutTheMonitorAButtonSendsAtOnce) {
    startOnAxis3(false);
    console().TxtNum[0]->setText("12");
    click(4);
    // The argument goes out in hex after the axis digit: 12 becomes C.
    EXPECT_EQ(sent(), QStringList{"3SPC"});
    EXPECT_TRUE(exchange().Queued().isEmpty());
    EXPECT_EQ(sentText(), "3SPC");
    EXPECT_TRUE(exchange().WaitReply());
    EXPECT_FALSE(console().CmdButton[2]->isEnabled()) << "locked until the reply";
    reply("3SP");
    EXPECT_EQ(receivedText(), "3SP");
    EXPECT_TRUE(console().CmdButton[2]->isEnabled());
}

TEST_F(Torvex106ConsoleTest, WithTheMonitorAButtonIsQueuedAndALaterOneGoesAfterIt) {
    startOnAxis3(true);
    SetControlsEnabled(context(), true);
    click(2);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(exchange().Queued(), QStringList{"3SO"});
    // The second click comes while the first command is still waiting, which shows that the queue
    // keeps both in the order of the clicks.
    click(3);
    EXPECT_EQ(exchange().Queued(), QStringList({"3SO", "3SF"})) << "neither replaces the other";
    reply(MonitorText(3)); // links up and asks for the version first
    EXPECT_EQ(sent(), QStringList{"3PR77"});
    reply("3PR0000006E");
    // After the version's answer the line is idle, so the next command needs the idle tick; later
    // ones go out directly on the answer before them.
    tick(2);
    EXPECT_EQ(sent(), QStringList{"3SO"}) << "the queued command goes in place of the poll";
    reply("3SO");
    EXPECT_EQ(sent(), QStringList{"3SF"}) << "and the next one in place of the poll after its answer";
    reply("3SF");
    EXPECT_EQ(sent(), QStringList{"3ma"}) << "then the polls go on";
    EXPECT_TRUE(exchange().Queued().isEmpty());
}

TEST_F(Torvex106ConsoleTest, DuringACaptureAButtonSendsAtOnceEvenWithTheMonitor) {
    startOnAxis3(true);
    SetControlsEnabled(context(), true);
    // Set by hand, with no capture really running. The monitor is on, so without this state the
    // click would be queued.
    m().wave.CaptureState = CaptureTriggerWaiting;
    click(13);
    EXPECT_EQ(sent(), QStringList{"3AR"});
    EXPECT_TRUE(exchange().Queued().isEmpty());
}

TEST_F(Torvex106ConsoleTest, TheArgumentBoxesAreCheckedOnLeavingAndAgainAtTheClick) {
    startOnAxis3(false);
    // Out of range goes to the nearer limit, so 70 becomes 63.
    console().TxtNum[0]->setText("70");
    console().TxtNum_LostFocus(0);
    EXPECT_EQ(console().TxtNum[0]->text(), "63");
    console().TxtNum[3]->setText("-5");
    console().TxtNum_LostFocus(3);
    EXPECT_EQ(console().TxtNum[3]->text(), "0");
    // Typed and clicked without leaving the box.
    console().TxtNum[1]->setText("abc");
    click(11);
    EXPECT_EQ(console().TxtNum[1]->text(), "0");
    EXPECT_EQ(sent(), QStringList{"3NW0"});
    // The reply has to come before the next click: the buttons are locked while one is awaited,
    // and click() on a disabled button does nothing.
    reply("3NW");
    console().TxtNum[2]->setText("9");
    click(17);
    EXPECT_EQ(console().TxtNum[2]->text(), "7");
    EXPECT_EQ(sent(), QStringList{"3TS7"});
    // One length for each box in order. A single digit still admits 9 in the third box, so the cut
    // to 7 above is needed.
    const int lengths[] = {2, 9, 1, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(console().TxtNum[i]->maxLength(), lengths[i]);
}

TEST_F(Torvex106ConsoleTest, FreeTextGoesOutWholeAndOnlyAsPrintableAscii) {
    startOnAxis3(false);
    console().CommandSend_Click(); // an empty box sends nothing
    EXPECT_TRUE(sent().isEmpty());
    // 44 characters, far longer than any button's command, to show that nothing is cut off.
    const QString longText = "3NW;" + QString(40, u'1');
    console().ComText[0]->setText(longText);
    console().CommandSend_Click();
    EXPECT_EQ(sent(), QStringList{longText});
    reply("3NW");

    // Half-width katakana are outside ASCII, so the whole text is refused, including its valid
    // first digit.
    console().ComText[0]->setText("3ｻｰﾎﾞ");
    env.boxes.expect("ASCII", MsgAnswer::Ok);
    console().CommandSend_Click();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(env.boxes.shown().back().title, "Error");

    // The f is axis 15 in hex.
    console().ComText[0]->setText("fSO"); // to all axes: no lock, no reply awaited
    console().CommandSend_Click();
    EXPECT_EQ(sent(), QStringList{"fSO"});
    EXPECT_FALSE(exchange().WaitReply());
    EXPECT_TRUE(console().CmdButton[2]->isEnabled());
    EXPECT_TRUE(bar().Timer2.isActive()) << "the notice follows once the frame is on the wire";
    // Lined up before transmit(), which lets the notice appear.
    env.boxes.expect("All axis command sent.", MsgAnswer::Ok);
    transmit();
}

TEST_F(Torvex106ConsoleTest, TheResetGestureOpensAndClosesTheFreeTextSend) {
    startOnAxis3(false);
    console().ComText[0]->setText("3SO");
    console().ComText[1]->setText("3SO");
    // Two near misses: the right button with one key short, and all the keys with the wrong
    // button.
    for (const auto& [button, keys] : {std::pair{Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier},
                                       std::pair{Qt::LeftButton, kServiceKeys}}) {
        release(console().CmdButton[30], button, keys);
        EXPECT_TRUE(console().CommandSend->isHidden()) << "any other gesture does nothing";
    }
    release(console().CmdButton[30], Qt::RightButton, kServiceKeys);
    EXPECT_FALSE(console().CommandSend->isHidden());
    EXPECT_EQ(sentText(), "3SO");
    EXPECT_TRUE(sent().isEmpty()) << "the gesture sends nothing";
    // The same gesture closes the send again and empties both boxes, so no typed command is left
    // behind.
    release(console().CmdButton[30], Qt::RightButton, kServiceKeys);
    EXPECT_TRUE(console().CommandSend->isHidden());
    EXPECT_EQ(sentText(), "");
    EXPECT_EQ(receivedText(), "");
    SetControlsEnabled(context(), false);
    // Qt does not deliver mouse events to a disabled widget, so a locked console cannot be opened
    // this way.
    release(console().CmdButton[30], Qt::RightButton, kServiceKeys);
    EXPECT_TRUE(console().CommandSend->isHidden()) << "a disabled button does nothing";
}

TEST_F(Torvex106ConsoleTest, BothEchoGesturesActOnOneSwitch) {
    startOnAxis3(false);
    // Brings up the free text send, which carries the console's own echo gesture used further
    // down.
    release(console().CmdButton[30], Qt::RightButton, kServiceKeys);
    release(bar().LblCom, Qt::RightButton, kServiceKeys);
    EXPECT_TRUE(m().link.EchoReadCommands) << "on by the status strip";
    // 3ta is a table's read, which the sent box shows now that the switch is on.
    SendCommand(context(), "3ta");
    EXPECT_EQ(sentText(), "3ta") << "reads are echoed now";
    // Gives the received box something to lose, so that switching the echo off can be seen to
    // empty both.
    console().ComText[1]->setText("3ta...");
    SetControlsEnabled(context(), true); // as the reply unlocks the console
    release(console().CommandSend, Qt::RightButton, kServiceKeys);
    EXPECT_FALSE(m().link.EchoReadCommands) << "off by the console";
    EXPECT_EQ(sentText(), "");
    EXPECT_EQ(receivedText(), "");
    // With Ctrl missing the switch stays off.
    release(bar().LblCom, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(m().link.EchoReadCommands);
}

// From the start, before any driver has told its version, whether the monitor's first reply
// unlocks the controls or they start unlocked.
TEST_F(Torvex106ConsoleTest, TheNonVolatileMemoryButtonsWaitForVersion110) {
    for (const bool rtMon : {false, true}) {
        SCOPED_TRACE(rtMon);
        program.reset();
        store("COMSetting", "AxisNumber", "3");
        store("COMSetting", "RtMon", rtMon ? "True" : "False");
        start();
        const auto expectGated = [&](bool enabled) {
            for (int i = 31; i <= 34; ++i)
                EXPECT_EQ(console().CmdButton[i]->isEnabled(), enabled) << i;
            EXPECT_EQ(f().numMonitor->CmdTrqPeakReset->isEnabled(), enabled);
        };
        expectGated(false);
        // A monitor reply proves that a driver is there but not which version it has, so these
        // buttons stay locked while the others are released.
        reply(MonitorText(3));
        expectGated(false);
        if (!rtMon) {
            EXPECT_TRUE(console().CmdButton[30]->isEnabled()) << "the rest is unlocked";
            continue; // only the monitor asks the driver's version
        }
        // 6E hex is 110, the lowest version these buttons wait for, so the limit itself counts as
        // enough.
        reply("3PR0000006E");
        expectGated(true);
    }
}

TEST_F(Torvex106ConsoleTest, TextsInBothLanguages) {
    startOnAxis3(false);
    EXPECT_EQ(console().windowTitle(), "Command Console");
    EXPECT_EQ(console().CmdButton[31]->text(), "trQPeak reset");
    EXPECT_EQ(console().Frame4->title(), "Velocity Control Drive");
    // The language changes while the console exists, so its texts have to be set again in place,
    // without a restart.
    f().mdiParent->mnuSystemLang_Click(1);
    EXPECT_EQ(console().windowTitle(), "コマンドコンソール");
    EXPECT_EQ(console().CmdButton[24]->text(), "－ｼﾞｮｸﾞ");
    EXPECT_EQ(console().Frame3->title(), "ジョグ/ステップ");
    EXPECT_EQ(console().Label1[0]->text(), "送信：");
    EXPECT_EQ(console().CommandSend->text(), "送信");
}
