// The communication settings dialog as the user drives it.
#include "Torvex2Fixture.h"
#include "gen2/program/MDItbl.h"
#include "gen2/program/ServiceMode.h"

#include <QApplication>
#include <QKeyEvent>

using namespace torvex2;

namespace {

// Drives the communication settings dialog by calling its handlers and sending key events, then
// compares what it shows with the port state in memory and the text of cp.dat. The fixture writes
// cp.dat through cpDat() and the tests open the dialog through the main window's menu handler.
// After setChecked() on a connection button the tests call OptUSB232C_Click() themselves, because
// that handler is what refills the speed list. Tests that look at the real port state run tick()
// first, since the port is opened or closed by the supervisor there and not by the dialog opening.
class PortInpTest : public Torvex2Fixture {
protected:
    // Values are read by position, one per line: 2 is the port, 4 the speed index, 3 the axis
    // index, True selects RS232C and 150 is the switch time. The speed index is deliberately
    // beyond the three RS232C speeds.
    QByteArray cpDat() const override { return " 2 \r\n 0 \r\n 4 \r\n 3 \r\nTrue\r\n 150 \r\n"; }
    PortInp& dialog() { return *windows().portInp; }
    void open() { windows().mdi->mnuSystem1_Click(0); }
    QStringList baudItems() {
        QStringList items;
        for (int i = 0; i < dialog().CmbBaud->count(); ++i)
            items << dialog().CmbBaud->itemText(i);
        return items;
    }
};

} // namespace

// RS232C offers three speeds, so stored index 4 has no entry and the dialog falls back to the
// first one. OK then writes that fallback: the third line of cp.dat turns from 4 into 0 while the
// other lines keep their values.
TEST_F(PortInpTest, Rs232cWithAHighStoredSpeedShows9600AndOkStoresIt) {
    open();
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().TxtPortNo->text(), "2");
    EXPECT_EQ(dialog().CmbAxisNo->currentIndex(), 3);
    EXPECT_TRUE(dialog().OptUSB232C[1]->isChecked());
    EXPECT_EQ(dialog().CmbBaud->currentText(), "9600");
    dialog().CmdOKCancel_Click(0);
    EXPECT_EQ(module().Port.BaudIndex, 0);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(readProgramFile("cp.dat"), QByteArray(" 2 \r\n 0 \r\n 0 \r\n 3 \r\nTrue\r\n 150 \r\n"));
}

// USB offers five speeds and RS232C the first three of them. Index 1 exists in both lists, so
// 19200 has to survive the switch in both directions although the list is refilled.
TEST_F(PortInpTest, ConnectionChoiceSetsTheBaudList) {
    open();
    dialog().OptUSB232C[0]->setChecked(true);
    dialog().OptUSB232C_Click(0);
    EXPECT_EQ(baudItems(), (QStringList{"9600", "19200", "38400", "57600", "115200"}));
    dialog().CmbBaud->setCurrentIndex(1);
    dialog().OptUSB232C_Click(1);
    EXPECT_EQ(baudItems(), (QStringList{"9600", "19200", "38400"}));
    EXPECT_EQ(dialog().CmbBaud->currentIndex(), 1);
    dialog().OptUSB232C_Click(0);
    EXPECT_EQ(baudItems().size(), 5);
    EXPECT_EQ(dialog().CmbBaud->currentIndex(), 1);
}

// The switch-time row needs both conditions. With RS232C stored, service mode alone decides at
// first; choosing USB then hides the row again while service mode is still on.
TEST_F(PortInpTest, SwitchTimeRowOnlyInServiceModeWithRs232c) {
    open();
    EXPECT_TRUE(dialog().TxtRTSTimer->isHidden());
    // Taken while the row is hidden, as the base for the height comparison after service mode is
    // switched on.
    const int shortHeight = dialog().height();
    dialog().CmdOKCancel_Click(1);

    torvex2::SetServiceMode(windows(), true);
    open();
    EXPECT_FALSE(dialog().TxtRTSTimer->isHidden());
    // Showing the row makes the dialog 600 / 15 = 40 pixels taller.
    EXPECT_EQ(dialog().height() - shortHeight, 600 / 15);
    dialog().OptUSB232C_Click(0);
    EXPECT_TRUE(dialog().TxtRTSTimer->isHidden());
}

// Leaving a field corrects its text in place. Ports are held to 1..16 and switch times to 0..999;
// text without a number counts as 0, so "abc" becomes port 1 and an empty time becomes 0.
// Fractions are rounded, 7.5 giving 8, and 70000 ends at the upper limit like any other large
// number.
TEST_F(PortInpTest, FieldRules) {
    const struct {
        QString typed, port;
    } ports[] = {{"0", "1"}, {"40", "16"}, {"abc", "1"}, {"70000", "16"}, {"7.5", "8"}, {"-3", "1"}};
    open();
    for (const auto& c : ports) {
        dialog().TxtPortNo->setText(c.typed);
        dialog().TxtPortNo_LostFocus();
        EXPECT_EQ(dialog().TxtPortNo->text(), c.port) << c.typed.toStdString();
    }
    const struct { QString typed, time; } times[] = {{"1500", "999"}, {"-5", "0"}, {"", "0"}, {"20", "20"}};
    for (const auto& c : times) {
        dialog().TxtRTSTimer->setText(c.typed);
        dialog().TxtRTSTimer_LostFocus();
        EXPECT_EQ(dialog().TxtRTSTimer->text(), c.time) << c.typed.toStdString();
    }
}

// The test never calls the LostFocus handler, so Enter itself has to correct 50 to 16 before the
// value is accepted and the dialog hides.
TEST_F(PortInpTest, EnterInThePortFieldAcceptsTheCorrectedValue) {
    open();
    dialog().TxtPortNo->setText(QStringLiteral("50"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog().TxtPortNo, &enter);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(module().Port.PortNumber, 16);
}

// The list index and the shown axis differ for the last entry: index 15 is shown as "9A", while
// index 10 is shown as "10".
TEST_F(PortInpTest, OkSetsTheStatusBarAxisAndIdentifiesAgain) {
    const struct {
        int index;
        QString shown;
    } cases[] = {{15, "9A"}, {10, "10"}};
    for (const auto& c : cases) {
        open();
        dialog().CmbAxisNo->setCurrentIndex(c.index);
        dialog().CmdOKCancel_Click(0);
        EXPECT_EQ(titleBar().LblAxis->text(), c.shown);
        EXPECT_EQ(module().Port.AxisIndex, c.index);
    }
    // The last case stored axis 10, which goes into the frame as two hexadecimal digits, "0A". The
    // waiting CND request shows that OK starts the identification again with the new axis.
    EXPECT_TRUE(nextToSend().contains("0A;CND"));
}

// Cancel is its button or Escape, wherever the focus is.
class PortInpCancelTest : public PortInpTest, public ::testing::WithParamInterface<bool> {};

// Cancel discards the typed port 5 and the USB choice and leaves cp.dat alone, but it still closes
// the open port. The next tick() opens it again with the restored settings, so a cancelled dialog
// costs a short break in the connection.
TEST_P(PortInpCancelTest, CancelKeepsConnectionRestoresPortAndStillClosesBothPorts) {
    tick();
    ASSERT_TRUE(module().Port.HkPortOpen);
    // Cancel takes the port number from this saved value, not from the text field.
    module().Port.SavedComPort = 2;
    open();
    dialog().TxtPortNo->setText(QStringLiteral("5"));
    dialog().OptUSB232C[0]->setChecked(true);
    dialog().OptUSB232C_Click(0);
    dialog().CmbBaud->setCurrentIndex(4);
    const bool byEscape = GetParam();
    if (byEscape) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes to the port field, so Escape has to work from a child that handles keys
        // itself.
        QApplication::sendEvent(dialog().TxtPortNo, &escape);
    } else {
        dialog().CmdOKCancel[1]->click();
    }
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(module().Port.Rs232cMode);
    EXPECT_EQ(module().Port.BaudIndex, 4);
    EXPECT_EQ(module().Port.PortNumber, 2);
    EXPECT_FALSE(module().Port.HkPortOpen);
    EXPECT_FALSE(env.serial.records()[1]->open);
    EXPECT_EQ(readProgramFile("cp.dat"), QByteArray(" 2 \r\n 0 \r\n 4 \r\n 3 \r\nTrue\r\n 150 \r\n"));
    tick();
    EXPECT_TRUE(env.serial.records()[1]->open) << "the supervisor opens the port again";
}

INSTANTIATE_TEST_SUITE_P(ButtonOrEscape, PortInpCancelTest, ::testing::Bool());

// Closing by the window frame is weaker than Cancel: the port stays open, the typed 9 is dropped
// and nothing is saved.
TEST_F(PortInpTest, CloseBoxOnlyHides) {
    tick();
    // A marker that no save would produce, so that even rewriting unchanged settings would be
    // noticed.
    writeProgramFile(QStringLiteral("cp.dat"), "untouched");
    open();
    dialog().TxtPortNo->setText(QStringLiteral("9"));
    dialog().close();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(env.serial.records()[1]->open);
    EXPECT_EQ(module().Port.PortNumber, 2);
    EXPECT_EQ(readProgramFile("cp.dat"), "untouched");
}

// OK copies the off-line choice into the saved value as well, and the following tick() must leave
// the port closed.
TEST_F(PortInpTest, OffLineIsSavedAsTheGoodPair) {
    open();
    dialog().ChkOffLine->setChecked(true);
    dialog().CmdOKCancel_Click(0);
    EXPECT_EQ(module().Port.OffLine, 1);
    EXPECT_EQ(module().Port.SavedOffLine, 1);
    tick();
    EXPECT_FALSE(env.serial.records()[1]->open);
}

// The list has to be refilled for the stored connection before the stored index is selected. With
// three entries left from the cancelled RS232C choice, index 4 could not be selected, and the OK
// at the end would store a wrong speed.
TEST_F(PortInpTest, ReopeningShowsTheStoredSpeedWhateverTheListHeldBefore) {
    // Stored "USB" at 115200; the user tries "RS232C" (the list shrinks to three) and cancels.
    module().Port.Rs232cMode = false;
    module().Port.BaudIndex = 4;
    open();
    dialog().OptUSB232C[1]->setChecked(true);
    dialog().OptUSB232C_Click(1);
    dialog().CmdOKCancel_Click(1);

    open();
    EXPECT_EQ(baudItems().size(), 5);
    EXPECT_EQ(dialog().CmbBaud->currentText(), "115200");
    dialog().CmdOKCancel_Click(0);
    EXPECT_EQ(module().Port.BaudIndex, 4);
}

TEST_F(PortInpTest, ShowsItsTextsAndLists) {
    torvex2::SetServiceMode(windows(), true); // the switch-time row shows in service mode
    open();
    EXPECT_EQ(dialog().windowTitle(), "通信設定");
    EXPECT_EQ(dialog().Label1->text(), "ポート番号");
    EXPECT_EQ(dialog().Label2->text(), "ボーレート(bps)");
    EXPECT_EQ(dialog().Label3->text(), "軸番号");
    EXPECT_EQ(dialog().Label4->text(), "送受信切替ﾀｲﾏ定数");
    EXPECT_EQ(dialog().ChkOffLine->text(), "オフライン");
    EXPECT_EQ(dialog().OptUSB232C[0]->text(), "USB");
    EXPECT_EQ(dialog().OptUSB232C[1]->text(), "RS232C");
    EXPECT_EQ(dialog().CmdOKCancel[0]->text(), "OK");
    EXPECT_EQ(dialog().CmdOKCancel[1]->text(), "Cancel");
    EXPECT_EQ(dialog().TxtRTSTimer->text(), "150");
    QStringList axes;
    for (int i = 0; i < dialog().CmbAxisNo->count(); ++i)
        axes << dialog().CmbAxisNo->itemText(i);
    // Sixteen entries, with "9A" in the place where 15 would be expected; the stored axis is the
    // index and not this text.
    EXPECT_EQ(axes, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                                 "14", "9A"}));
    dialog().OptUSB232C[0]->setChecked(true);
    dialog().OptUSB232C_Click(0);
    EXPECT_EQ(baudItems(), (QStringList{"9600", "19200", "38400", "57600", "115200"}));
    dialog().CmdOKCancel_Click(1);
}
