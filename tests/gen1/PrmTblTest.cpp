// The parameter table window as the user sees it: texts, the field check with its cautions and
// presets, the key navigation and the hidden gesture.
#include "ParameterTableFixture.h"
#include "gen1/program/MDIParent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Works the parameter window through real key, mouse and focus events and looks at what the user
// would see: box texts, colours, messages and the page shown. Leaving a box runs the field check,
// which may clamp the value, ask a question, bring in other parameters and mark the change for the
// next write. Value, mark and colour are checked apart because they do not move together: a preset
// changes values without marking them. Expected boxes are queued before the input, since they are
// answered while it is being handled.
class PrmTblTest : public ParameterTableFixture {
protected:
    // The event goes directly to box n, so the box needs no focus beforehand and the window need
    // not be active.
    void press(int n, Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(prm().TxtPrm[n], &event);
    }
    // Only the release is sent, without a press, so the gesture can be tested without clicking
    // Read File and opening its file dialog.
    void releaseOnReadFile(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), button, button,
                          modifiers);
        QApplication::sendEvent(prm().Command[1], &event);
    }
    bool retryTimerOn() { return bar().Timer1.isActive(); }
};

} // namespace

TEST_F(PrmTblTest, ShowsItsTextsInBothLanguages) {
    startOnline();
    EXPECT_EQ(prm().windowTitle(), "Parameter");
    EXPECT_EQ(prm().Label1[0]->text(), "00：Axis No.");
    EXPECT_EQ(prm().Label1[59]->text(), "59：Reserved");
    EXPECT_EQ(prm().Label2[2]->text(), "(Pulse)");
    EXPECT_EQ(prm().Label2[33]->text(), "(%x100)");
    EXPECT_EQ(prm().Label2[1]->text(), "");
    EXPECT_EQ(prm().Command[2]->text(), "Write Servo");
    EXPECT_EQ(prm().SSTabPrm->tabText(5), "50 - 59");
    // The open window is retranslated in place; the texts are read again from the same labels
    // without reopening it.
    f().mdiParent->mnuSystemLang_Click(1);
    EXPECT_EQ(prm().windowTitle(), "パラメータ");
    EXPECT_EQ(prm().Label1[0]->text(), "00：軸番号");
    EXPECT_EQ(prm().Label1[42]->text(), "42：指令ﾊﾟﾙｽｽﾑｰｼﾞﾝｸﾞ時定数");
    EXPECT_EQ(prm().Label2[32]->text(), "(ﾊﾟﾙｽ)");
    EXPECT_EQ(prm().Label2[8]->text(), "(mA)");
    EXPECT_EQ(prm().Command[3]->text(), "ｻｰﾎﾞから読出");
    EXPECT_EQ(prm().SSTabPrm->tabText(0), "00 - 09") << "not translated";
}

TEST_F(PrmTblTest, FieldCheckMarksOnlyAChange) {
    startOnline();
    // Parameter 8 held another value, so the check stores 250, marks it and recolours the box.
    type(8, "250");
    EXPECT_TRUE(dirty(8));
    EXPECT_EQ(color(8), Changed());
    EXPECT_EQ(value(8), 250);

    const QColor before = color(9);
    type(9, "0");
    EXPECT_FALSE(dirty(9)) << "the value already held";
    EXPECT_EQ(color(9), before);

    // Text that is no number brings back the stored 0 and leaves no mark, while 100000 below is
    // cut to the maximum of 99999 and does count as a change.
    type(17, "x1");
    EXPECT_EQ(field(17), "0");
    EXPECT_FALSE(dirty(17));

    type(17, "100000");
    EXPECT_EQ(field(17), "99999");
    EXPECT_TRUE(dirty(17));

    type(6, "-123456789");
    EXPECT_EQ(field(6), "-99999999") << "a typed value is judged whole and keeps its sign";
    EXPECT_EQ(value(6), -99999999);
}

TEST_F(PrmTblTest, TheTuningLevelBringsItsPresetUnmarked) {
    startOnline();
    // Level 12 fills parameters 11 to 16 in one go. Only parameter 10 is marked, so the next write
    // sends the level and not the six values that came with it.
    type(10, "12");
    const std::array<const char*, 6> expected{"200", "100", "40", "60", "300", "1"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(field(11 + k), expected[k]) << 11 + k;
        EXPECT_EQ(value(11 + k), QString(expected[k]).toInt());
        EXPECT_FALSE(dirty(11 + k));
        EXPECT_NE(color(11 + k), Changed());
    }
    EXPECT_TRUE(dirty(10));
    EXPECT_EQ(color(10), Changed());
}

TEST_F(PrmTblTest, EnterOnTheTuningLevelAlwaysQueuesIt) {
    startOnline();
    // The table and the box already agree on 3, so the ordinary check would find no change. Enter
    // still marks the level and loads its preset, which lets the user send the same level again.
    m().params.ParamValue[10] = 3;
    prm().TxtPrm[10]->setText("3");
    press(10, Qt::Key_Return);
    EXPECT_TRUE(dirty(10));
    EXPECT_EQ(field(13), "25");
    EXPECT_EQ(field(15), "300");
}

TEST_F(PrmTblTest, ALevelOutsideThePresetTableBringsNoPreset) {
    startOnline();
    // Typing could not be relied on to leave a level of 20, so it is put into the table directly.
    // Enter queues it all the same, but parameter 11 keeps its 7 because there is no preset row to
    // read.
    m().params.ParamValue[10] = 20; // as a driver may hold it
    m().params.ParamValue[11] = 7;
    prm().TxtPrm[10]->setText("20");
    press(10, Qt::Key_Return);
    EXPECT_TRUE(dirty(10));
    EXPECT_EQ(value(11), 7);
}

TEST_F(PrmTblTest, AxisNumberCautionAndTheRetryTimerAsItWas) {
    startOnline();
    // The timer has to be running first, or finding it on after the caution would prove nothing.
    ASSERT_TRUE(retryTimerOn());
    env.boxes.expect("Change of this parameter is applyed", MsgAnswer::Ok);
    type(0, "3");
    const auto& box = env.boxes.shown().last();
    EXPECT_EQ(box.text, "Change of this parameter is applyed\r\nafter rebooting Zanth servo.");
    EXPECT_EQ(box.title, "Axis Number Change");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_TRUE(retryTimerOn());

    // The timer is put back to its earlier state, not simply started: stopped before the box, it
    // must still be stopped after it.
    bar().Timer1.stop();
    env.boxes.expect("Change of this parameter", MsgAnswer::Ok);
    type(0, "4");
    EXPECT_FALSE(retryTimerOn()) << "a timer that was off stays off";

    // With the setting off the axis number is still changed and marked; only the box is left out,
    // so the count stays at two.
    m().settings.AxisCngCtn = false;
    type(0, "5");
    EXPECT_EQ(env.boxes.shown().size(), 2) << "no caution without the setting";
    EXPECT_TRUE(dirty(0));
}

TEST_F(PrmTblTest, CommandModeChangeAndParameter45) {
    struct Case {
        int select;
        std::optional<MsgAnswer> answer; // the question, when asked
        bool notice;
        std::int32_t p45;
        bool p45Dirty;
    };
    // Selection 0 asks, 1 changes parameter 45 without asking and 2 keeps it without asking. A
    // change gives 953 unmarked. Keeping, by choice or by Cancel, leaves 77 but marks it, so that
    // it is written again after the command mode.
    for (const Case c : {Case{0, MsgAnswer::Ok, true, 953, false}, Case{0, MsgAnswer::Ok, false, 953, false},
                         Case{0, MsgAnswer::Cancel, false, 77, true}, Case{1, std::nullopt, true, 953, false},
                         Case{2, std::nullopt, false, 77, true}}) {
        startOnline();
        m().settings.PrmCnctSel = c.select;
        m().settings.PrmCnctCtn = c.notice;
        m().params.ParamValue[45] = 77;
        prm().TxtPrm[45]->setText("77");
        if (c.answer) env.boxes.expect("Change Prm 45 with this Change?", *c.answer);
        // The notice belongs to an actual change to 953 and has its own setting. A Cancel brings
        // up only the question.
        if (c.p45 == 953 && c.notice)
            env.boxes.expect("Parameter 45 is Changed to the Below Value  \r\n953", MsgAnswer::Ok);
        type(1, "1");
        EXPECT_TRUE(env.boxes.allAnswered()) << c.select;
        EXPECT_EQ(value(45), c.p45) << c.select;
        EXPECT_EQ(field(45), QString::number(c.p45));
        EXPECT_EQ(dirty(45), c.p45Dirty);
        // The flag goes with the mark: it is set just when parameter 45 is kept, and it later
        // keeps 45 out of the restart list.
        EXPECT_EQ(m().params.KeepPrm45, c.p45Dirty);
        EXPECT_NE(color(45), Changed()) << "parameter 45 is not recoloured";
        EXPECT_TRUE(retryTimerOn());
        for (const auto& box : env.boxes.shown())
            EXPECT_EQ(box.title, "Parameter 1-45 Connect");
        env.boxes.verifyAllAnswered();
        // The program is closed and the boxes are emptied between cases, so flags and messages of
        // one case cannot pass into the next.
        program.reset();
        env.boxes = {};
    }
}

TEST_F(PrmTblTest, EditingParameter45ReleasesItFromTheCommandMode) {
    startOnline();
    m().settings.PrmCnctSel = 2;
    type(1, "2");
    ASSERT_TRUE(m().params.KeepPrm45);
    // A value typed by the user is a change of its own, so the kept state left by the command mode
    // must end.
    type(45, "6");
    EXPECT_FALSE(m().params.KeepPrm45);
}

TEST_F(PrmTblTest, BaudRateCautionOnTheSerialConnection) {
    struct Case {
        const char* typed;
        MsgAnswer answer;
        const char* first;
        std::int32_t result;
    };
    // No replaces the typed value with the 38400bps one of the same group: 3 becomes 2, while 11
    // and 12 both become 10. Yes keeps what was typed, so 4 stays 4.
    for (const Case c : {Case{"3", MsgAnswer::No, "Baud Rate 57600bps selected", 2},
                         Case{"11", MsgAnswer::No, "Baud Rate 57600bps selected", 10},
                         Case{"12", MsgAnswer::No, "Baud Rate 115200bps selected", 10},
                         Case{"4", MsgAnswer::Yes, "Baud Rate 115200bps selected", 4}}) {
        // The second argument starts the serial connection, without which the caution does not
        // appear.
        startOnline(false, true);
        env.boxes.expect(c.first, c.answer);
        type(43, c.typed);
        const auto& box = env.boxes.shown().last();
        EXPECT_EQ(box.text, QString(c.first) +
                                "\r\nTorvex can't communicate at this baud rate.\r\n'Yes':ignore\r\n"
                                "'No':Set 38400bps");
        EXPECT_EQ(box.title, "Caution");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(value(43), c.result) << c.typed;
        EXPECT_EQ(field(43), QString::number(c.result));
        EXPECT_TRUE(dirty(43)) << "the value to write is marked";
        EXPECT_EQ(color(43), Changed());
        program.reset();
        env.boxes = {};
    }
}

TEST_F(PrmTblTest, BaudRateCautionAtEveryFocusLossButNotOverUsb) {
    startOnline(false, true);
    // Table and box both get 3, so the focus loss finds no change, yet the caution must still
    // come. Answering Yes keeps the value and adds no mark.
    m().params.ParamValue[43] = 3;
    prm().TxtPrm[43]->setText("3");
    env.boxes.expect("57600", MsgAnswer::Yes);
    prm().TxtPrm_LostFocus(43);
    EXPECT_FALSE(dirty(43)) << "unchanged and kept";
    // Off the serial connection the same value raises no box, so the count stays at one.
    m().settings.Rs232cMode = false;
    prm().TxtPrm_LostFocus(43);
    EXPECT_EQ(env.boxes.shown().size(), 1);
}

TEST_F(PrmTblTest, EnterUpAndDownStepWithWrapAndShowThePage) {
    startOnline();
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    // Up steps back and the other keys step on, joined at the ends: 0 goes to 59 and 59 to 0.
    // Return and the keypad's Enter are separate keys in Qt and both have to work.
    for (const Case c : {Case{0, Qt::Key_Up, 59}, Case{59, Qt::Key_Return, 0}, Case{9, Qt::Key_Down, 10},
                         Case{21, Qt::Key_Enter, 22}, Case{30, Qt::Key_Up, 29}}) {
        press(c.from, c.key);
        EXPECT_EQ(prm().focusWidget(), prm().TxtPrm[c.to]) << c.from;
        // A page holds ten parameters, so the target's tens digit is the page: 9 to 10 turns to
        // page 1, and 30 to 29 back to page 2.
        EXPECT_EQ(prm().SSTabPrm->currentIndex(), c.to / 10) << c.from;
    }
}

TEST_F(PrmTblTest, TheHiddenGestureOpensTheSystemParameters) {
    startOnline();
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Two near misses come first, the wrong button and then a missing Alt, and neither may open
    // the window.
    releaseOnReadFile(Qt::LeftButton, all);
    releaseOnReadFile(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(sprm().parentWidget()->isVisible());
    releaseOnReadFile(Qt::RightButton, all);
    EXPECT_TRUE(sprm().parentWidget()->isVisible());
    EXPECT_EQ(sprm().windowTitle(), "SystemParameter");

    // Closing must not destroy the window: the later gesture shows the same one again, and the
    // tables keep using its boxes.
    sprm().parentWidget()->close();
    EXPECT_FALSE(sprm().parentWidget()->isVisible()) << "closing only hides it";
    releaseOnReadFile(Qt::RightButton, all);
    EXPECT_TRUE(sprm().parentWidget()->isVisible());
    EXPECT_FALSE(sprm().parentWidget()->isMinimized());
}

TEST_F(PrmTblTest, AnotherWindowCanShowAChangedParameter) {
    startOnline();
    m().params.ParamValue[44] = 25;
    // Setting the table value does not touch the box. A window that changes a parameter has to
    // make this call for it to be seen here.
    prm().ShowParamValue(44);
    EXPECT_EQ(field(44), "25");
}
