// The alarm, I/O monitor and internal-data windows fed by their replies, their one-click commands
// and the internal-data window's service controls and size.
#include "Torvex2Fixture.h"
#include "gen2/program/MDItbl.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/Mon2.h"
#include "platform/WinUnits.h"

#include <QApplication>
#include <QMdiSubWindow>

using namespace torvex2;

namespace {

// Reaches the alarm, I/O monitor and internal-data windows of the running program and reads their
// labels as plain lists, so one comparison covers a whole group. The tests play both sides of the
// line: they let the program transmit, then hand it the reply the drive would give.
class MonitorWindowsTest : public Torvex2Fixture {
protected:
    Alarm& alarm() { return *windows().alarm; }
    IOMon& ioMon() { return *windows().ioMon; }
    Mon2& mon2() { return *windows().mon2; }
    // The window must be the direct child of its MDI frame, because the cast result is
    // dereferenced at once. Size and state checks go through this frame, not through the inner
    // widget.
    QMdiSubWindow& frameOf(QWidget& window) { return *qobject_cast<QMdiSubWindow*>(window.parentWidget()); }

    QStringList history() {
        QStringList texts;
        for (QLabel* label : alarm().LblHist)
            texts << label->text();
        return texts;
    }
    // Returns the zero-based indexes of the lit alarms; the number in an alarm's caption is one
    // higher, so index 14 is the alarm marked (15).
    QList<int> litAlarms() {
        QList<int> lit;
        for (int i = 0; i < kAlarmCount; ++i)
            if (alarm().IsAlarmLit(i)) lit << i;
        return lit;
    }
    QStringList states(const std::array<QLabel*, 5>& labels) {
        QStringList texts;
        for (QLabel* label : labels)
            texts << label->text();
        return texts;
    }
    // Converts each side from twips to pixels on its own, so expected sizes follow the same
    // conversion whatever the screen resolution.
    static QSize pixels(QSize twips) {
        return {platform::TwipsToPixels(twips.width()), platform::TwipsToPixels(twips.height())};
    }
};

} // namespace

TEST_F(MonitorWindowsTest, AlarmReplyLightsThePresentAlarmsAndNamesTheHistory) {
    identify();
    EXPECT_TRUE(litAlarms().isEmpty());
    ask("ALM");
    // The first field is a hexadecimal bit mask of present alarms: 5 sets bits 0 and 2. The eight
    // fields after it are the history, one mask per label.
    reply(Reply("ALM;5;1;4000;C;0;0;0;0;0"));
    EXPECT_EQ(litAlarms(), (QList<int>{0, 2}));
    EXPECT_EQ(alarm().LblAlarm[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(alarm().LblAlarm[1]->palette().color(QPalette::Window), QColor(128, 128, 128));
    // 1 is bit 0, alarm 01, and 4000 is bit 14, alarm 15. C has bits 2 and 3 set, and the label
    // names only the lower one, alarm 03.
    EXPECT_EQ(history(), (QStringList{"本体EEPROM異常(01)", "制御電源減電圧(15)", "ｴﾝｺｰﾀﾞ異常(03)", "", "",
                                      "", "", ""}));

    // An entry naming no known alarm keeps what its label showed; an empty one clears it.
    ask("ALM");
    // 10000 is bit 16 and 8000 is bit 15, both beyond the fifteen named alarms. Labels 0 and 2
    // therefore keep their names while the 0 in between empties label 1.
    reply(Reply("ALM;0;10000;0;10000;8000;0;0;0;0"));
    EXPECT_TRUE(litAlarms().isEmpty());
    EXPECT_EQ(history(), (QStringList{"本体EEPROM異常(01)", "", "ｴﾝｺｰﾀﾞ異常(03)", "", "", "", "", ""}));
}

TEST_F(MonitorWindowsTest, AlarmResetAndHistoryClearGoOutOncePerClickInTheOrderClicked) {
    identify();
    transmit();
    // Both clicks come while the S request is still unanswered, so they have to wait their turn,
    // and two clicks must give two ARST frames rather than merge into one.
    alarm().CmdARST->click();
    alarm().CmdARST->click();
    reply(Reply("S;0;0;0;0"));
    transmit();
    // Clicked with one ARST on the line and another still waiting, so HCL has to go out behind the
    // second ARST.
    alarm().CmdHCL->click();
    reply(Reply("ARST"));
    transmit();
    reply(Reply("ARST"));
    transmit();
    EXPECT_EQ(sent(),
              (QList<QByteArray>{Frame("CND"), Frame("S"), Frame("ARST"), Frame("ARST"), Frame("HCL")}));
    // HCL has no answer yet, so the last reply shown is still the one to ARST, with its control
    // characters spelled out as names.
    EXPECT_EQ(windows().commComm->LblRecv->text(), "<STX>00;ARST<ETX>");
}

TEST_F(MonitorWindowsTest, MonitorValuesFillBothWindowsAndTheIoStates) {
    identify();
    mon2().SetServiceMode(true);
    ask("VV");
    // Fields 1 to 4 fill the first dump column and 5 to 8 the second. Field 9 onwards holds the
    // readings, field 16 the I/O word and field 20 the last value, 11 hexadecimal.
    reply(Reply(
        "VV;1234;0;0;FFFFFFFF;ABCDEF;0;0;0;5DC;FFFFFFDD;23;1F40;1F41;FFFFFFFF;0;110005;230;0;FFFFFFFE;11"));
    QStringList dumps;
    for (QLabel* cell : mon2().LblDmp1)
        dumps << cell->text();
    EXPECT_EQ(dumps, (QStringList{"1234", "0", "0", "FFFFFFFF"}));
    EXPECT_EQ(mon2().LblDmp2[0]->text(), "ABCDEF");
    const QStringList values{ioMon().LblDt.at(0)->text(), ioMon().LblDt.at(1)->text(),
                             ioMon().LblDt.at(2)->text(), ioMon().LblDt.at(3)->text(),
                             ioMon().LblDt.at(4)->text(), ioMon().LblDt.at(5)->text(),
                             ioMon().LblDt.at(9)->text()};
    // The hexadecimal fields are read as signed 32-bit numbers: 5DC is 1500, FFFFFFDD is -35. A
    // value that is not negative keeps a leading space where the minus sign would stand, so the
    // spaces are part of the comparison.
    EXPECT_EQ(values, (QStringList{" 1500", "-35", " 35", " 8000", " 8001", "-1", " 17"}));
    // Readings 6 to 8 belong to the internal-data window and show the reply's hexadecimal text
    // unconverted, which is why FFFFFFFE does not turn into -2 here.
    EXPECT_EQ(mon2().LblDt.at(6)->text(), "230");
    EXPECT_EQ(mon2().LblDt.at(7)->text(), "0");
    EXPECT_EQ(mon2().LblDt.at(8)->text(), "FFFFFFFE");
    // The I/O word is 110005. Its upper half, 11, has bits 0 and 4 set, so the first and last
    // inputs are open; its lower half, 5, opens outputs 0 and 2.
    EXPECT_EQ(states(ioMon().LblIN), (QStringList{": OPEN", ": CLOSE", ": CLOSE", ": CLOSE", ": OPEN"}));
    EXPECT_EQ(states(ioMon().LblOUT), (QStringList{": OPEN", ": CLOSE", ": OPEN", ": CLOSE", ": CLOSE"}));
    EXPECT_EQ(mon2().Monitor.LblDt.at(0)->text(), "0") << "the internal-data window's copy is never fed";
}

// The IO reply carries the same word as the I/O field of VV, with inputs from bit 16 up and
// outputs from bit 0 up. 10000 touches only the first input and 1F only the five outputs, so
// neither half may leak into the other.
TEST_F(MonitorWindowsTest, IoReplyShowsInputsAndOutputs) {
    identify();
    ask("IO");
    reply(Reply("IO;10000"));
    EXPECT_EQ(states(ioMon().LblIN), (QStringList{": OPEN", ": CLOSE", ": CLOSE", ": CLOSE", ": CLOSE"}));
    EXPECT_EQ(states(ioMon().LblOUT), (QStringList{": CLOSE", ": CLOSE", ": CLOSE", ": CLOSE", ": CLOSE"}));
    ask("IO");
    reply(Reply("IO;1F"));
    EXPECT_EQ(states(ioMon().LblIN), (QStringList{": CLOSE", ": CLOSE", ": CLOSE", ": CLOSE", ": CLOSE"}));
    EXPECT_EQ(states(ioMon().LblOUT), (QStringList{": OPEN", ": OPEN", ": OPEN", ": OPEN", ": OPEN"}));
}

TEST_F(MonitorWindowsTest, TorquePeakResetFromEitherWindow) {
    identify();
    for (QPushButton* button : {ioMon().CmdTRST, mon2().Monitor.CmdTRST}) {
        button->click();
        EXPECT_EQ(nextToSend(), Frame("TRST"));
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("TRST"));
        // Answering the command ends the exchange, so the second button starts from an idle line.
        reply(Reply("TRST"));
    }
}

TEST_F(MonitorWindowsTest, MemoryPollCarriesTheTypedAddresses) {
    identify();
    mon2().SetServiceMode(true);
    mon2().TxtAdr[0]->setText("12");
    mon2().TxtAdr[1]->setText("ABCD");
    // The memory request is expected while the internal-data window is the active one, so its
    // frame has to be found and activated before the polling starts.
    for (QMdiSubWindow* frame : windows().mdi->mdiArea->subWindowList())
        if (frame->widget() == &mon2()) windows().mdi->mdiArea->setActiveSubWindow(frame);
    transmit();
    reply(Reply("S;0;0;0;0"));
    transmit();
    // Each address is padded to four digits and prefixed with FFFF: 12 becomes FFFF0012 and ABCD
    // becomes FFFFABCD.
    EXPECT_EQ(lastSent(), Frame("VV;FFFF0012;FFFFABCD;"));
}

TEST_F(MonitorWindowsTest, TheAddressFieldsTakeHexadecimalDigitsOnly) {
    QLineEdit& address = *mon2().TxtAdr[0];
    address.clear();
    address.setFocus();
    // The characters go in one at a time, as typing would, because a single insert of the whole
    // string could be refused as a whole. g and - are not hexadecimal digits, and the final 0
    // would be a fifth character.
    for (const char* typed : {"1", "g", "A", "f", "-", "9", "0"})
        address.insert(QString::fromLatin1(typed));
    EXPECT_EQ(address.text(), "1Af9");
}

TEST_F(MonitorWindowsTest, DebugSendFramesTheTypedTextWithoutAnAddress) {
    identify();
    mon2().SetServiceMode(true);
    windows().commComm->LblRecv->setText("old");
    mon2().TxtDbgSend->setText("CND");
    mon2().CmdDbgSend->click();
    // The literal is split because C would otherwise be read as a further digit of the \x02
    // escape.
    EXPECT_EQ(nextToSend(), "\x02"
                            "CND\x04");
    // Sending clears the old reply, so whatever appears there afterwards belongs to this request.
    EXPECT_EQ(windows().commComm->LblRecv->text(), "");
}

TEST_F(MonitorWindowsTest, ServiceControlsAndSizeFollowTheMode) {
    QApplication::processEvents();
    QMdiSubWindow& frame = frameOf(mon2());
    EXPECT_FALSE(mon2().ServiceControlsShown());
    // isHidden() tells whether the control itself was hidden; isVisible() would also be false
    // merely because a parent is not shown.
    for (QWidget* control :
         std::initializer_list<QWidget*>{mon2().TxtAdr[0], mon2().LblDmp1[0], mon2().Label9,
                                         mon2().LblDt.at(6), mon2().TxtDbgSend, mon2().CmdDbgSend})
        EXPECT_TRUE(control->isHidden());
    const QSize normal = frame.size();
    // The nominal size is a lower bound: where fonts or style need more room, the frame's size
    // hint wins.
    EXPECT_EQ(normal, pixels(Mon2::kNormalSizeTwips).expandedTo(frame.sizeHint()));

    mon2().SetServiceMode(true);
    for (QWidget* control :
         std::initializer_list<QWidget*>{mon2().TxtAdr[1], mon2().LblDmp2[3], mon2().Label7, mon2().Label11,
                                         mon2().LblDt.at(8), mon2().TxtDbgSend})
        EXPECT_FALSE(control->isHidden());
    const QSize service = frame.size();
    EXPECT_EQ(service, pixels(Mon2::kServiceSizeTwips).expandedTo(frame.sizeHint()));
    EXPECT_GT(service.height(), normal.height());

    // The user cannot give the window another size in the normal state.
    frame.resize(service + QSize(100, 100));
    EXPECT_EQ(frame.size(), service);

    mon2().SetServiceMode(false);
    EXPECT_EQ(frame.size(), normal);
}

TEST_F(MonitorWindowsTest, AMaximisedOrMinimisedWindowKeepsItsSizeUntilRestored) {
    QApplication::processEvents();
    QMdiSubWindow& frame = frameOf(mon2());
    frame.showMaximized();
    const QSize maximised = frame.size();
    // The mode changes while the frame is maximised: the controls appear at once, but the new size
    // has to wait until showNormal(), or the frame would lose its maximised size.
    mon2().SetServiceMode(true);
    EXPECT_EQ(frame.size(), maximised);
    EXPECT_FALSE(mon2().Label9->isHidden());
    frame.showNormal();
    EXPECT_EQ(frame.size(), pixels(Mon2::kServiceSizeTwips).expandedTo(frame.sizeHint()));
}

TEST_F(MonitorWindowsTest, ActivatingTheInternalDataWindowMakesTheMemoryCellsOpaque) {
    // Another window is activated first so that activating the internal-data window below is a
    // real change; activating the window already active would signal nothing.
    windows().mdi->mdiArea->setActiveSubWindow(&frameOf(alarm()));
    // Turned off by hand, so that only the activation can explain the fill being on again.
    for (QLabel* cell : {mon2().LblDmp1[0], mon2().Label8})
        cell->setAutoFillBackground(false);
    windows().mdi->mdiArea->setActiveSubWindow(&frameOf(mon2()));
    EXPECT_TRUE(mon2().LblDmp1[0]->autoFillBackground());
    EXPECT_TRUE(mon2().Label8->autoFillBackground());
}

TEST_F(MonitorWindowsTest, WindowTexts) {
    EXPECT_EQ(alarm().windowTitle(), "アラーム表示");
    EXPECT_EQ(alarm().Label1->text(), "現在のアラーム");
    EXPECT_EQ(alarm().Label2->text(), "アラーム履歴");
    EXPECT_EQ(alarm().LblAlarm[0]->text(), "本体EEPROM異常(01)");
    EXPECT_EQ(alarm().LblAlarm[7]->text(), "動作温度・ﾓｰﾀ動力線異常(08)");
    EXPECT_EQ(alarm().LblAlarm[14]->text(), "制御電源減電圧(15)");
    EXPECT_EQ(alarm().CmdARST->text(), "ｱﾗｰﾑﾘｾｯﾄ");
    EXPECT_EQ(alarm().CmdHCL->text(), "履歴ｸﾘｱ");
    EXPECT_EQ(alarm().CmdARST->toolTip(), "軽度のアラームをリセット");
    EXPECT_EQ(alarm().CmdHCL->toolTip(), "アラーム履歴をクリア");
    EXPECT_EQ(alarm().LblAlarm[3]->toolTip(), "現在発生中のアラームが点灯");
    EXPECT_EQ(alarm().LblHist[7]->toolTip(), "過去に発生したアラームの履歴");

    EXPECT_EQ(ioMon().windowTitle(), "I/Oモニタ　／　数値モニタ");
    EXPECT_EQ(ioMon().Frame1->title(), "数値モニタ");
    EXPECT_EQ(ioMon().Frame2->title(), "I/Oモニタ");
    EXPECT_EQ(ioMon().Label9->text(), "入力");
    EXPECT_EQ(ioMon().Label10->text(), "出力");
    QStringList names;
    for (QLabel* name : ioMon().Monitor.names)
        names << name->text();
    EXPECT_EQ(names, (QStringList{"現在速度", "トルク", "トルクピーク", "現在位置", "指令位置", "位置偏差",
                                  "現在ポイント"}));
    EXPECT_EQ(ioMon().CmdTRST->text(), "ﾄﾙｸﾋﾟｰｸﾘｾｯﾄ");
    EXPECT_EQ(ioMon().CmdTRST->toolTip(), "トルクピークをリセット");

    EXPECT_EQ(mon2().windowTitle(), "内部データ");
    EXPECT_EQ(mon2().FrmDosaJ->title(), "動作状態");
    // Keyed by label index because the checked indexes have gaps: 9 and 15 are not compared.
    const std::map<int, QString> dosa{
        {0, "RUN"},      {1, "ﾌﾞﾚｰｷ動作"},  {2, "ﾄﾙｸﾘﾐｯﾀ"},      {3, "速度ﾘﾐｯﾀ"},
        {4, "偏差過大"}, {5, "位置決め"},   {6, "SVON"},         {7, "+OT"},
        {8, "-OT"},      {10, "COIN(FIN)"}, {11, "RDY"},         {12, "ALARM"},
        {13, "EMC"},     {14, "BB"},        {16, "ﾎﾟｲﾝﾄ動作中"}, {17, "ZRN完了"}};
    for (const auto& [index, text] : dosa)
        EXPECT_EQ(mon2().LblDosa.at(index)->text(), text) << index;
    EXPECT_EQ(mon2().CmdDbgSend->text(), "send");
}

// Closing must only minimise, so the frame stays in the MDI area, is not hidden and can be
// restored with its contents.
TEST_F(MonitorWindowsTest, ClosingAMonitorWindowMinimisesIt) {
    for (QWidget* window : std::initializer_list<QWidget*>{&alarm(), &ioMon(), &mon2()}) {
        QMdiSubWindow& frame = frameOf(*window);
        frame.close();
        EXPECT_TRUE(frame.isMinimized()) << window->windowTitle().toStdString();
        EXPECT_FALSE(frame.isHidden());
    }
}

// The U-phase, V-phase and thermistor names stand clear of the values on either side of them.
TEST_F(MonitorWindowsTest, ReadingNamesKeepClearOfTheirValues) {
    // These names and values are hidden outside service mode, so the mode is set and pending
    // events are processed before any geometry is read.
    mon2().SetServiceMode(true);
    QApplication::processEvents();
    const std::array<std::pair<QLabel*, int>, 3> readings{
        {{mon2().Label9, 6}, {mon2().Label10, 7}, {mon2().Label11, 8}}};
    for (const auto& [name, value] : readings) {
        const QRect text = name->geometry();
        // QRect::right() is the last column inside the rectangle, so a difference of 4 leaves
        // three free pixels between value and name.
        EXPECT_GE(mon2().LblDt.at(value)->geometry().left() - text.right(), 4) << name->text().toStdString();
        // The first name has no reading to its left in this row, so only the later two are checked
        // on that side.
        if (value > 6) {
            EXPECT_GE(text.left() - mon2().LblDt.at(value - 1)->geometry().right(), 4)
                << name->text().toStdString();
        }
    }
}
