// The test-operation window as the drive and the user see it: what each button frames, the number
// arguments refused before anything is framed, the reply shown raw, the monitor item's value.
#include "Torvex2Fixture.h"
#include "gen2/program/MDItbl.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/CommComm.h"

#include <QMdiSubWindow>
#include <algorithm>

using namespace torvex2;
using platform::MsgAnswer;

namespace {

// The tests play both sides: they click in the window, let the link send, and answer as the drive
// would.
class TestOpWindowTest : public Torvex2Fixture {
protected:
    CommComm& window() { return *windows().commComm; }
    // Sends what is armed and has the drive acknowledge it; the frame that went out.
    QByteArray sendAndAcknowledge() {
        // An empty result means nothing was waiting to be sent, so a comparison with an expected
        // frame fails.
        if (!transmit()) return {};
        const QByteArray frame = lastSent();
        // The acknowledgement repeats the command word alone, without the arguments.
        reply(Reply(CommandWord(frame)));
        return frame;
    }
};

} // namespace

TEST_F(TestOpWindowTest, EveryButtonFramesItsCaptionForTheSelectedAxis) {
    identify();
    for (const TestOpButton& spec : TestOpButtons()) {
        QPushButton* button = window().Button(spec.control, spec.index);
        ASSERT_NE(button, nullptr) << spec.text;
        EXPECT_EQ(button->text(), spec.text);
        // The planted text shows that a click empties the reply label before any answer arrives.
        window().LblRecv->setText("old reply");
        button->click();
        EXPECT_EQ(window().LblStr->text(), spec.text);
        EXPECT_EQ(window().LblRecv->text(), "");
        EXPECT_EQ(sendAndAcknowledge(), Frame(spec.text)) << spec.text;
    }
    // An index without a button gives a null pointer.
    EXPECT_EQ(window().Button(TestOpControl::CmdOFF, 10), nullptr);
}

// One exchange is on the line at a time, so the click does not interrupt the status poll; SVON
// follows once the poll is answered.
TEST_F(TestOpWindowTest, ACommandGoesOutAfterTheExchangeInFlightAndItsReplyIsShownReadably) {
    identify();
    transmit(); // the status poll is on the line
    window().CmdON[0]->click();
    EXPECT_EQ(lastSent(), Frame("S"));
    reply(Reply("S;0;0;0;0"));
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("SVON"));
    reply(Reply("SVON"));
    EXPECT_EQ(window().LblRecv->text(), "<STX>00;SVON<ETX>");
    // The label needs plain text, because \"<STX>\" could otherwise be taken for markup and
    // vanish.
    EXPECT_EQ(window().LblRecv->textFormat(), Qt::PlainText);
}

// The second click must not replace the first command: both wait behind the poll and leave in
// order, the jog before the command that ends it. The full list of frames also shows that no poll
// slips in between.
TEST_F(TestOpWindowTest, TwoCommandsClickedBeforeTheFirstGoesOutBothGoInTheOrderClicked) {
    identify();
    transmit();
    window().CmdJOG[0]->click();
    window().CmdJOG[2]->click();
    const QByteArray jog = Frame(window().CmdJOG[0]->text().toLatin1());
    reply(Reply("S;0;0;0;0"));
    EXPECT_EQ(sendAndAcknowledge(), jog);
    EXPECT_EQ(sendAndAcknowledge(), Frame("JOGOFF"));
    EXPECT_EQ(sent(), (QList<QByteArray>{Frame("CND"), Frame("S"), jog, Frame("JOGOFF")}));
}

// Each pass of the loop starts with a poll in flight, left over from the pass before, and lets it
// time out. The final count covers the whole run, so a command repeated in a later pass would be
// noticed as well.
TEST_F(TestOpWindowTest, ACommandClickedWhileTheDriveIsIdentifiedAgainGoesOnceItAnswers) {
    identify();
    transmit();
    for (const TestOpButton& spec : TestOpButtons()) {
        SCOPED_TRACE(spec.text);
        tick(31); // the poll in flight times out silently: the drive must be identified again
        ASSERT_TRUE(transmit());
        ASSERT_EQ(lastSent(), Frame("CND"));
        window().Button(spec.control, spec.index)->click();
        // A late reply to the poll comes before the identification's: the identification goes
        // out again, and the command waits for its answer.
        ASSERT_EQ(answer(Reply("S;0;0;0;0")), Frame("CND"));
        EXPECT_EQ(window().LblStr->text(), QString(spec.text));
        EXPECT_EQ(answer(Reply("CND;2;E0;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5")), Frame(spec.text))
            << "sent as soon as the drive is identified, before any poll";
        EXPECT_NE(answer(Reply(spec.text)), Frame(spec.text)) << "and only once";
    }
    for (const TestOpButton& spec : TestOpButtons())
        EXPECT_EQ(sent().count(Frame(spec.text)), 1) << spec.text;
}

// The two stops are clicked in different rounds of an identification that keeps being repeated,
// first because of a late poll reply and then because of an error reply. The earlier stop must
// neither be lost nor overtaken by the later one.
TEST_F(TestOpWindowTest, StopsDisplacedOneAfterTheOtherGoOutInTheOrderClicked) {
    identify();
    transmit();
    tick(31);
    ASSERT_TRUE(transmit());
    window().CmdJOG[2]->click();
    ASSERT_EQ(answer(Reply("S;0;0;0;0")), Frame("CND"));
    window().CmdOFF.at(0)->click();
    ASSERT_EQ(answer(Reply("ERR")), Frame("CND"));
    EXPECT_EQ(answer(Reply("CND;" + kWholeCnd)), Frame("JOGOFF"));
    EXPECT_EQ(answer(Reply("JOGOFF")), Frame("SVOFF"));
    EXPECT_NE(answer(Reply("SVOFF")), Frame("SVOFF"));
}

// A stop outlives the loss of the port and goes out right after the new identification. A
// positioning command clicked in the same situation is dropped, and the label says that it was not
// sent, so that no movement starts late.
TEST_F(TestOpWindowTest, AStopClickedWhileTheAdapterIsUnpluggedGoesOutWhenItIsBackAnythingElseDoesNot) {
    identify();
    transmit();
    env.boxes.expect(QStringLiteral("デバイスがありません"), platform::MsgAnswer::Ok);
    env.serial.backend(0).vanish();
    window().CmdJOG[2]->click();
    tick(); // the port opens again and the drive is identified before anything else
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("CND"));
    EXPECT_EQ(answer(Reply("CND;" + kWholeCnd)), Frame("JOGOFF"));
    answer(Reply("JOGOFF"));
    EXPECT_EQ(sent().count(Frame("JOGOFF")), 1);

    env.boxes.expect(QStringLiteral("デバイスがありません"), platform::MsgAnswer::Ok);
    env.serial.backend(0).vanish();
    window().TxtPNT->setText("5");
    window().CmdPNT->click();
    tick();
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("CND"));
    EXPECT_EQ(window().LblStr->text(), "PNT;05 は送信されませんでした");
    // A picture of the window is saved just when the environment variable names a directory; the
    // checks do not depend on it.
    if (const QByteArray dir = qgetenv("TORVEX_GRAB_DIR"); !dir.isEmpty())
        window().grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("commcomm-not-sent.png"));
    // The identification and the following poll are both answered, which gives a command still
    // waiting its chance to appear.
    answer(Reply("CND;" + kWholeCnd));
    answer(Reply("S;0;0;0;0"));
    EXPECT_FALSE(sent().contains(Frame("PNT;05")));
}

TEST_F(TestOpWindowTest, NumberArgumentsAreSentInHexadecimal) {
    identify();
    // The values are rounded first and then written in hexadecimal: 100 becomes 64 and 3.5 becomes
    // 4. A negative number is sent as 32-bit two's complement, so -1 is FFFFFFFF. An empty field
    // counts as 0, and the point number is padded to two digits.
    const struct {
        QLineEdit* field;
        QPushButton* button;
        const char* typed;
        const char* framed;
    } cases[] = {
        {window().TxtZSET, window().CmdZSET, "100", "ZSET;64"},
        {window().TxtZSET, window().CmdZSET, "-1", "ZSET;FFFFFFFF"},
        {window().TxtESET, window().CmdESET, "3.5", "ESET;4"},
        {window().TxtPNT, window().CmdPNT, "", "PNT;00"},
        {window().TxtPNT, window().CmdPNT, "255", "PNT;FF"},
    };
    for (const auto& c : cases) {
        c.field->setText(c.typed);
        c.button->click();
        EXPECT_EQ(window().LblStr->text(), c.framed);
        EXPECT_EQ(sendAndAcknowledge(), Frame(c.framed)) << c.typed;
    }
}

TEST_F(TestOpWindowTest, ANumberOutsideTheCommandsRangeIsRefusedWithTheRangeAndNothingIsFramed) {
    identify();
    // This valid command stays waiting while the others are refused. The label must go on showing
    // it, and it must still be sent afterwards.
    window().TxtPNT->setText("5");
    window().CmdPNT->click();
    const struct {
        QLineEdit* field;
        QPushButton* button;
        const char* typed;
        const char* range;
    } cases[] = {
        {window().TxtPNT, window().CmdPNT, "300", "0 ～ 255"},
        {window().TxtPNT, window().CmdPNT, "-1", "0 ～ 255"},
        {window().TxtZSET, window().CmdZSET, "2147483648", "-2147483648 ～ 2147483647"},
        {window().TxtESET, window().CmdESET, "-1e10", "-2147483648 ～ 2147483647"},
    };
    for (const auto& c : cases) {
        env.boxes.expect(c.range, MsgAnswer::Ok);
        c.field->setText(c.typed);
        c.button->click();
        EXPECT_EQ(window().LblStr->text(), "PNT;05") << c.typed;
    }
    EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(sendAndAcknowledge(), Frame("PNT;05"));
    // A second round gives any refused command that was queued after all the chance to go out
    // before the frames are counted.
    sendAndAcknowledge();
    const QList<QByteArray> frames = sent();
    const auto numberCommands = std::count_if(frames.begin(), frames.end(), [](const QByteArray& frame) {
        const QByteArray word = CommandWord(frame);
        return word == "PNT" || word == "ZSET" || word == "ESET";
    });
    EXPECT_EQ(numberCommands, 1) << "only the command within its range went out";
}

// The item number in the reply, not the one asked for, selects the display: items 3 and 4 appear
// in decimal, 10 and E stay in hexadecimal. The remainder is taken from the signed value, so
// FFFFFFFF, which is -1, wraps round to 7999, while 1500 stays as it is.
TEST_F(TestOpWindowTest, MonitorReplyShowsTheValueAndItsRemainder) {
    identify();
    const struct {
        const char* reply;
        const char* value;
        const char* remainder;
    } cases[] = {
        {"MON;10;FFFFFFFF", "FFFFFFFF", "7999"},
        {"MON;3;FFFFFFFF", "-1", "7999"},
        {"MON;4;5DC", "1500", "1500"},
        {"MON;E;FF", "FF", "255"},
    };
    for (const auto& c : cases) {
        ask("MON;0");
        reply(Reply(c.reply));
        EXPECT_EQ(window().LblMON->text(), c.value) << c.reply;
        EXPECT_EQ(window().LblAmari->text(), c.remainder) << c.reply;
    }
}

TEST_F(TestOpWindowTest, TheMonitorPollCarriesTheChosenItem) {
    identify();
    // The frame holding this window is looked up and made the active one before the polls run.
    for (QMdiSubWindow* frame : windows().mdi->mdiArea->subWindowList())
        if (frame->widget() == &window()) windows().mdi->mdiArea->setActiveSubWindow(frame);
    window().CmbMON->setCurrentIndex(10);
    transmit();
    reply(Reply("S;0;0;0;0"));
    transmit();
    // The item goes out as a hexadecimal number, so index 10 is sent as A.
    EXPECT_EQ(lastSent(), Frame("MON;A"));
}

TEST_F(TestOpWindowTest, TextsAndMonitorItems) {
    EXPECT_EQ(window().windowTitle(), "コマンド送信");
    EXPECT_EQ(window().Frame1->title(), "指令入力ON/OFFコマンド");
    EXPECT_EQ(window().Frame3->title(), "数値モニタ[MON]");
    EXPECT_EQ(window().Frame5->title(), "偏差カウンタリセット");
    EXPECT_EQ(window().Frame6->title(), "機械原点書換");
    EXPECT_EQ(window().Frame7->title(), "トルク選択コマンド");
    EXPECT_EQ(window().Frame9->title(), "ステップ送りコマンド");
    EXPECT_EQ(window().Label3->text(), "正転JOG");
    EXPECT_EQ(window().Label4->text(), "逆転JOG");
    EXPECT_EQ(window().Label5->text(), "停止");
    EXPECT_EQ(window().Label10->text(), "ポイント指定");
    EXPECT_EQ(window().Label11->text(), "ティーチング");
    EXPECT_EQ(window().Label9->text(), "CPUリセット");
    ASSERT_EQ(window().CmbMON->count(), 17);
    EXPECT_EQ(window().CmbMON->itemText(0), "00:現在位置[機械ﾊﾟﾙｽ]");
    // The prefixes are hexadecimal as well: the seventeenth item, index 16, begins with 10.
    EXPECT_EQ(window().CmbMON->itemText(16), "10:ｻｰﾎﾞｽﾃｰﾀｽ");
    EXPECT_EQ(window().CmbMON->currentIndex(), 0);
    EXPECT_EQ(window().LblMON->text(), "0");

    window().CmbMON->setCurrentIndex(5);
    window().ApplyTexts();
    EXPECT_EQ(window().CmbMON->count(), 17);
    EXPECT_EQ(window().CmbMON->currentIndex(), 5) << "applying the texts again keeps the item";
}

// The frame is minimised rather than hidden, so the window stays within the user's reach.
TEST_F(TestOpWindowTest, ClosingMinimisesTheWindow) {
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(window().parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->close();
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_FALSE(frame->isHidden());
}
