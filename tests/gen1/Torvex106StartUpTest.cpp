// Torvex106 starting from its stored settings: which port opens, the first poll, off-line and
// all-axes starts, port failures.
#include "Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/SprmTbl.h"
#include "platform/ComPorts.h"
#include "platform/ScreenFit.h"
#include "platform/WinUnits.h"
#include "support/WaitFor.h"

using platform::MsgAnswer;
using namespace torvex106;

using Torvex106StartUpTest = Torvex106Fixture;

TEST_F(Torvex106StartUpTest, AFirstStartOpensTheUsbPortAndPolls) {
    start();
    // This is an assertion because the references taken next only make sense if starting has
    // created both serial backends, the chosen one and the idle one.
    ASSERT_EQ(env.serial.count(), 2u);
    const auto& usb = record(kUsbBackend);
    const auto& rs232c = record(kRs232cBackend);
    EXPECT_TRUE(usb.open);
    EXPECT_EQ(usb.baud, 9600);
    EXPECT_EQ(usb.openedPath, platform::ResolveComPort(1, platform::PortKind::UsbAdapter));
    EXPECT_FALSE(rs232c.open);
    // The literal is split after "\x02" because a hex escape takes every hex digit that follows
    // it: "\x020ma" would begin with the single character 0x20 instead of 0x02 and the axis digit
    // 0.
    EXPECT_EQ(sentFrames(), QList<QByteArray>{QByteArray("\x02"
                                                         "0ma\x04")});
    EXPECT_TRUE(m().link.PortOpened);
    EXPECT_FALSE(exchange().WaitReply()) << "the poll waits for no reply";
    EXPECT_TRUE(bar().Timer1.isActive());
    EXPECT_EQ(bar().Timer1.interval(), 250);
    // The RS-232C test below states the same sum, (6 x 10000) / baud rate plus 10. At 9600 it
    // gives 6.25, taken as 6, so 16 ms.
    EXPECT_EQ(bar().Timer2.interval(), 16) << "3 characters at 9600 bit/s: 6 ms + 10";
    EXPECT_FALSE(bar().Timer2.isActive()) << "on USB the release has nothing to do";
    EXPECT_FALSE(f().comConsole->CmdButton[2]->isEnabled()) << "with the monitor on, the first reply unlocks";
    EXPECT_EQ(bar().LabelAxisNum->text(), "0");
    EXPECT_EQ(f().mdiParent->windowTitle(), "Torvex");
    for (QWidget* window : std::initializer_list<QWidget*>{f().comConsole, f().prmTbl, f().pointTbl,
                                                           f().comTbl, f().numMonitor, f().alarmMon})
        EXPECT_FALSE(window->parentWidget()->isHidden()) << window->windowTitle().toStdString();
    EXPECT_TRUE(f().sprmTbl->parentWidget()->isHidden()) << "the system parameters open by a hidden gesture";

    // The answer to the first poll is what brings the version query. The console stays locked
    // across both exchanges and is released by the second answer, so the order of the two replies
    // matters.
    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0PR77"});
    EXPECT_FALSE(f().comConsole->CmdButton[2]->isEnabled()) << "the version query locks until its answer";
    reply("0PR0000006E");
    EXPECT_TRUE(f().comConsole->CmdButton[2]->isEnabled());
    // The digits after "PR" are read as hexadecimal: 0000006E is 6 x 16 + 14 = 110.
    EXPECT_EQ(m().link.RomVersion, 110);
}

TEST_F(Torvex106StartUpTest, TheRs232cConnectionSwitchesRtsAroundEachFrame) {
    // The settings are stored before start(), which reads them. Each one differs from what the
    // first-start test sees, so a value that was not taken over shows up in the checks below.
    store("COMSetting", "USB-RS232C", "True");
    store("COMSetting", "BaudRate", "38400");
    store("COMSetting", "AxisNumber", "3");
    store("COMSetting", "PortNumber", "2");
    store("COMSetting", "RetryTime", "400");
    start();
    const auto& rs232c = record(kRs232cBackend);
    EXPECT_TRUE(rs232c.open);
    EXPECT_EQ(rs232c.baud, 38400);
    EXPECT_EQ(rs232c.openedPath, platform::ResolveComPort(2, platform::PortKind::Serial));
    EXPECT_FALSE(record(kUsbBackend).open);
    EXPECT_EQ(sent(), QStringList{"3ma"});
    // RTS is still up here because the frame has been handed over but not yet transmitted. Timer2
    // runs meanwhile, and transmit() brings the release that drops RTS and stops the timer.
    EXPECT_TRUE(rs232c.rts);
    EXPECT_EQ(bar().Timer1.interval(), 400);
    EXPECT_EQ(bar().Timer2.interval(), 12) << "(6 x 10000) / 38400 = 1.5625 taken as 2, plus 10";
    EXPECT_TRUE(bar().Timer2.isActive());
    transmit();
    EXPECT_FALSE(rs232c.rts) << "RTS is released once the frame is on the wire";
    EXPECT_FALSE(bar().Timer2.isActive());
}

TEST_F(Torvex106StartUpTest, AnRs232cPortThatDoesNotOpenFallsBackToPortOneSilently) {
    store("COMSetting", "USB-RS232C", "True");
    store("COMSetting", "PortNumber", "5");
    // The hook must be in place before start(), since the backends are created during it. It
    // ignores the index, so an attempt to open either backend would fail.
    env.serial.onCreate = [](std::size_t, platform::FakeSerialRecord& record) {
        record.nextOpenResult = platform::OpenResult::InvalidPort;
    };
    start();
    // The fallback changes the setting only. The port stays closed and nothing is sent, so port 1
    // is not tried in place of port 5 within this start.
    EXPECT_EQ(m().settings.PortNumber, 1);
    EXPECT_FALSE(m().link.PortOpened);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(f().comConsole->CmdButton[2]->isEnabled()) << "no port open, no command to send";
}

// Answers the boxes from the test's script, noting what the main window looked like when each came.
class BoxesOverTheMainWindow final : public platform::MessageBoxes {
public:
    BoxesOverTheMainWindow(platform::MessageBoxes& script, std::function<QString()> look)
        : script_(script), look_(std::move(look)) {}
    // The look is taken before the request goes on to the script, so it records the window as it
    // stands while the box is up, not after the answer has let the program continue.
    platform::MsgAnswer show(const platform::MessageRequest& request) override {
        looks << look_();
        return script_.show(request);
    }
    QStringList looks;

private:
    // Both the script and whatever the look function captures are only borrowed, so they must
    // outlive this object.
    platform::MessageBoxes& script_;
    std::function<QString()> look_;
};

TEST_F(Torvex106StartUpTest, AUsbPortThatDoesNotOpenIsReportedWithItsDeviceAndWhyOverTheFinishedWindow) {
    struct Case {
        platform::OpenResult result;
        const char* language;
        QString reason;
    };
    const QString device = platform::ResolveComPort(4, platform::PortKind::UsbAdapter);
    for (const Case& c : {Case{platform::OpenResult::InUse, "0", "in use by another program"},
                          Case{platform::OpenResult::InvalidPort, "0", "no such device"},
                          Case{platform::OpenResult::PermissionDenied, "0", "permission denied"},
                          Case{platform::OpenResult::OtherError, "0", "the device does not open"},
                          Case{platform::OpenResult::InUse, "1", "他のプログラムが使用中です"}}) {
        // The program of the previous case goes first, so that the settings stored next are read
        // by a newly built one.
        program.reset();
        store("COMSetting", "PortNumber", "4");
        store("Language", "Language", c.language);
        // The index given to the hook is counted from here. If two records exist already, the next
        // program's pair comes as 2 and 3, and subtracting first turns them back into 0 and 1,
        // which can be compared with kUsbBackend.
        const std::size_t first = env.serial.count();
        env.serial.onCreate = [&c, first](std::size_t index, platform::FakeSerialRecord& record) {
            if (index - first == kUsbBackend) record.nextOpenResult = c.result;
        };
        BoxesOverTheMainWindow boxes(env.boxes, [this] {
            // The menus in their language and the windows in their places.
            const QPoint place = f().prmTbl->parentWidget()->pos();
            return f().mdiParent->mnuFile->title() + QStringLiteral(" %1,%2").arg(place.x()).arg(place.y());
        });
        // The program is built by hand instead of with start(), because one service, the message
        // boxes, has to be replaced by the recording one while the others stay as the environment
        // gives them.
        platform::Services services = env.services();
        services.messageBoxes = &boxes;
        // The expected text is only a part of the message: port, resolved device and reason. The
        // opening words depend on the language and are checked separately below.
        env.boxes.expect(QStringLiteral("\r\nCOM4 (%1): %2").arg(device, c.reason), MsgAnswer::Ok);
        // The program is assigned before Start() runs, because the box comes up inside Start() and
        // the look function then reads the windows through the fixture.
        program = std::make_unique<torvex106::Program>(services);
        program->Start();
        ASSERT_EQ(boxes.looks.size(), 1);
        const QPoint placed = f().prmTbl->parentWidget()->pos();
        // The look noted during the box must equal the state after Start(). A menu translated or a
        // window moved only after the box was answered would make the two strings differ.
        EXPECT_EQ(boxes.looks[0], QString(c.language == QLatin1String("1") ? "ファイル(&F)" : "File(&F)") +
                                      QStringLiteral(" %1,%2").arg(placed.x()).arg(placed.y()));
        EXPECT_TRUE(env.boxes.shown().back().text.startsWith(
            c.language == QLatin1String("1") ? "COMポートを開けません" : "Can't open COM port"));
        f().commSettings->hide();
    }
}

TEST_F(Torvex106StartUpTest, ToolWindowsOpenWhereTheyPlaceThemselvesUnlessThatHidesAnother) {
    store("COMSetting", "Online", "False");
    start();
    // The windows take their last places once the main window is on the screen in its frame.
    ASSERT_TRUE(testing_support::WaitFor([this] { return platform::FrameKnown(*f().mdiParent); }));
    // The position is that of the MDI frame around the tool window, which is the window's parent
    // widget. The tool window's own pos() would be relative to that frame.
    const auto place = [](QWidget* window) { return window->parentWidget()->pos(); };
    EXPECT_EQ(place(f().comConsole), QPoint(6, 46)) << "the first window, where it places itself";
    EXPECT_NE(place(f().prmTbl), QPoint(80, 200)) << "there it would hide the console's buttons";
    // Frame geometries are relative to the viewport of the MDI area, so the area to compare with
    // starts at (0, 0) and not at the viewport's place on the screen.
    const QRect area(QPoint(), f().mdiParent->mdiArea->viewport()->size());
    for (QMdiSubWindow* frame : f().mdiParent->mdiArea->subWindowList()) {
        // Hidden frames are passed over, as the system parameters' frame has not yet been placed
        // among the visible ones.
        if (frame->isVisible()) {
            EXPECT_TRUE(area.contains(frame->geometry())) << frame->windowTitle().toStdString();
        }
    }
    f().sprmTbl->parentWidget()->show();
    EXPECT_EQ(place(f().sprmTbl), QPoint(500, 200)) << "shown later, where it places itself";

    // The settings dialog opens over the main window, wherever that stands.
    f().mdiParent->move(130, 70);
    f().mdiParent->mnuSystemItem_Click(0);
    // Taking the difference makes the check independent of the main window's place: with its frame
    // at (130, 70) the dialog has to stand at (330, 270).
    EXPECT_EQ(f().commSettings->pos() - f().mdiParent->frameGeometry().topLeft(), QPoint(200, 200));
    f().commSettings->Command_Click(1);
}

TEST_F(Torvex106StartUpTest, AUsbPortThatDoesNotOpenIsReported) {
    store("COMSetting", "PortNumber", "4");
    env.serial.onCreate = [](std::size_t index, platform::FakeSerialRecord& record) {
        // Only the USB backend is made to fail. Unlike the RS-232C case above, this failure must
        // bring a box, which is scripted before start() because it comes up during it.
        if (index == kUsbBackend) record.nextOpenResult = platform::OpenResult::InUse;
    };
    env.boxes.expect("Can't open COM port", MsgAnswer::Ok);
    start();
    ASSERT_EQ(env.boxes.shown().size(), 1);
    EXPECT_EQ(env.boxes.shown()[0].title, "Error");
    EXPECT_EQ(env.boxes.shown()[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(m().settings.PortNumber, 1);
    EXPECT_FALSE(m().link.PortOpened);
    // The poll timer runs on even without an open port; what stays away is the sending.
    EXPECT_TRUE(bar().Timer1.isActive());
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Torvex106StartUpTest, OffLineNothingOpensAndEveryCommandControlIsOff) {
    store("COMSetting", "Online", "False");
    // With the monitor setting off as well, the missing poll has two causes here. The lamp test
    // below covers being off-line with the monitor setting on.
    store("COMSetting", "RtMon", "False");
    start();
    EXPECT_FALSE(record(kUsbBackend).open);
    EXPECT_FALSE(record(kRs232cBackend).open);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(f().mdiParent->windowTitle(), "Torvex(OffLine)");
    EXPECT_FALSE(f().comConsole->CmdButton[0]->isEnabled());
    EXPECT_FALSE(f().alarmMon->CommandALM[0]->isEnabled());
    EXPECT_FALSE(f().prmTbl->Command[3]->isEnabled());
    EXPECT_TRUE(f().prmTbl->Command[1]->isEnabled()) << "the file buttons stay";
    tick(4);
    EXPECT_TRUE(sent().isEmpty()) << "no poll off-line";
}

TEST_F(Torvex106StartUpTest, AStoredAxis15StartsWithTheDriveActionsOffAndNoPoll) {
    store("COMSetting", "AxisNumber", "15");
    store("COMSetting", "RtMon", "False");
    start();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(bar().LabelAxisNum->text(), "15");
    EXPECT_FALSE(f().prmTbl->Command[3]->isEnabled());
    EXPECT_FALSE(f().alarmMon->CommandALM[1]->isEnabled());
    // Axis 15 blocks the drive actions and the table transfer but not this console button, in
    // contrast to an off-line start or a port that did not open. No first reply is needed to
    // unlock it, as no poll was sent.
    EXPECT_TRUE(f().comConsole->CmdButton[2]->isEnabled());
}

TEST_F(Torvex106StartUpTest, TheMonitorLampShowsFromTheStartWhetherTheMonitorRuns) {
    struct Case {
        const char* online;
        const char* rtMon;
        const char* axis;
        bool runs;
    };
    // The first case is the one where the monitor runs; each of the others changes one condition,
    // so each is shown to stop it alone: the monitor setting, being on-line, and a single axis
    // rather than 15.
    for (const Case c : {Case{"True", "True", "0", true}, Case{"True", "False", "0", false},
                         Case{"False", "True", "0", false}, Case{"True", "True", "15", false}}) {
        SCOPED_TRACE(std::string(c.online) + " " + c.rtMon + " " + c.axis);
        program.reset();
        store("COMSetting", "Online", c.online);
        store("COMSetting", "RtMon", c.rtMon);
        store("COMSetting", "AxisNumber", c.axis);
        start();
        // The two labels work as a pair: 0x8080FF marks the one that applies and 0xC0C0C0 the
        // other, so both are checked to catch a start that lights both or neither.
        EXPECT_EQ(BackColor(f().numMonitor->LabelRtMon[0]), platform::WinColor(c.runs ? 0x8080FF : 0xC0C0C0));
        EXPECT_EQ(BackColor(f().numMonitor->LabelRtMon[1]), platform::WinColor(c.runs ? 0xC0C0C0 : 0x8080FF));
    }
}

TEST_F(Torvex106StartUpTest, StoredJapaneseShowsEveryTextInJapanese) {
    store("Language", "Language", "1");
    start();
    EXPECT_EQ(f().mdiParent->mnuFile->title(), "ファイル(&F)");
    // Half-width and full-width kana are different characters to a QString comparison, so the
    // caption must keep exactly this width. The same holds for the console button below.
    EXPECT_EQ(f().mdiParent->mnuSystemItem[4]->text(), "ｿﾌﾄﾊﾞｰｼﾞｮﾝ変更(&R)");
    EXPECT_TRUE(f().mdiParent->mnuSystemLang[1]->isChecked());
    EXPECT_FALSE(f().mdiParent->mnuSystemLang[0]->isChecked());
    EXPECT_EQ(bar().Label1->text(), "運転");
    EXPECT_EQ(bar().LblCom->text(), "通信中");
    EXPECT_EQ(f().numMonitor->windowTitle(), "数値モニタ");
    EXPECT_EQ(f().comConsole->CmdButton[31]->text(), "ﾄﾙｸﾋﾟｰｸﾘｾｯﾄ");
}
