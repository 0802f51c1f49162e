// The main window: language switch, settings saved on exit, launcher hand-off, the version and
// busy dialogs.
#include "Torvex106Fixture.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/OptionDialog.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <functional>

using platform::MsgAnswer;
using namespace torvex106;

using Torvex106ShellTest = Torvex106Fixture;

// Qt delivers the window system's events marked spontaneous and keeps the setter to itself and
// its test library, whose helper class name is the one befriended for this.
class QSpontaneKeyEvent {
public:
    // The mark is what separates a close click by the user, which the busy dialog refuses, from
    // the program's own close(), which it accepts.
    static void setSpontaneous(QEvent* event) { event->setSpontaneous(); }
};

namespace {

// Counts the writes of one key on their way to the real store.
class CountingStore final : public platform::SettingsStore {
public:
    // Takes over the inner store, which lives as long as this wrapper.
    CountingStore(std::unique_ptr<platform::SettingsStore> inner, QString key)
        : inner_(std::move(inner)), key_(std::move(key)) {}
    void SaveSetting(const QString& app, const QString& section, const QString& key,
                     const QString& value) override {
        // Only the key name is compared, so a key of that name in another section would count as
        // well.
        if (key == key_) ++writes;
        inner_->SaveSetting(app, section, key, value);
    }
    // Reads pass straight through and are not counted.
    QString GetSetting(const QString& app, const QString& section, const QString& key,
                       const QString& defaultValue) const override {
        return inner_->GetSetting(app, section, key, defaultValue);
    }
    int writes = 0;

private:
    std::unique_ptr<platform::SettingsStore> inner_;
    QString key_;
};

// Runs `onShow` whenever a box comes up and answers OK.
class ActingMessageBoxes final : public platform::MessageBoxes {
public:
    // The action runs before the answer is returned, that is, while the caller is still waiting on
    // its box. The count goes up first, so a box raised by the action itself would be counted too.
    platform::MsgAnswer show(const platform::MessageRequest&) override {
        ++count;
        // Calling an empty std::function throws, so a box without an action is simply answered.
        if (onShow) onShow();
        return MsgAnswer::Ok;
    }
    std::function<void()> onShow;
    int count = 0;
};

} // namespace

TEST_F(Torvex106ShellTest, EndingWhileTheStartUpReportsThePortLeavesTheStoredSettingsAlone) {
    store("COMSetting", "PortNumber", "4");
    // The port records come into being with the program, so the failure is planted through the
    // creation hook.
    env.serial.onCreate = [](std::size_t index, platform::FakeSerialRecord& record) {
        if (index == kUsbBackend) record.nextOpenResult = platform::OpenResult::InUse;
    };
    ActingMessageBoxes boxes;
    platform::Services services = env.services();
    services.messageBoxes = &boxes;
    // Built by hand instead of with start(), so that the acting boxes are in place before the port
    // is opened.
    program = std::make_unique<Program>(services);
    // Ending the program while "Can't open COM port" waits closes the frame.
    boxes.onShow = [this] { EXPECT_TRUE(program->mainWindow().close()); };
    // The box comes up inside Start(), so the frame is closed while the start-up is only half
    // done.
    program->Start();
    ASSERT_EQ(boxes.count, 1);
    // The stored port has to survive: saving at this point would write values that were not fully
    // loaded yet.
    EXPECT_EQ(stored("COMSetting", "PortNumber"), "4");
    EXPECT_EQ(stored("WaveMonSettings", "VelScale"), QString())
        << "no list choice is saved before it is loaded";
}

TEST_F(Torvex106ShellTest, EachWayOfEndingSavesTheSettingsExactlyOnce) {
    // Each save writes "RtMon" once, so the number of its writes is the number of saves.
    auto counting = std::make_unique<CountingStore>(std::move(env.settings), "RtMon");
    // The reference is taken before the store is handed to env, which owns it from then on. It
    // stays valid because only the owning pointer moves.
    CountingStore& store = *counting;
    env.settings = std::move(counting);
    start();
    // The count runs on over all three programs of this test, so each way of ending may add
    // exactly one.
    f().mdiParent->mnuFileItem[0]->trigger();
    EXPECT_EQ(store.writes, 1) << "Quit";
    // Ending the application closes its windows, the frame included.
    EXPECT_TRUE(f().mdiParent->close());
    EXPECT_EQ(store.writes, 1) << "Quit, then the close that ending brings";

    start();
    // Makes the first launcher name start, so the hand-off succeeds and ends the program.
    env.starter.startable = QStringList{"TorvexIntegral.exe"};
    f().mdiParent->mnuSystemItem[4]->trigger();
    EXPECT_TRUE(f().mdiParent->close());
    EXPECT_EQ(store.writes, 2) << "the launcher hand-off, then the close that ending brings";

    start();
    f().mdiParent->close();
    EXPECT_EQ(store.writes, 3) << "closing the frame";
}

TEST_F(Torvex106ShellTest, SwitchingTheLanguageRewritesEveryTextAndKeepsTheWaveLists) {
    // Choices away from the first entry, so that a list falling back to its start would show.
    store("WaveMonSettings", "Trig", "2");
    store("WaveMonSettings", "Edge", "3");
    start();
    MDIParent& frame = *f().mdiParent;
    HMon& wave = *f().hMon;
    EXPECT_EQ(wave.CmbTrig->currentText(), "Logic");
    // Drops the start-up traffic, so that anything sent later comes from the language switch.
    clearSent();
    frame.mnuSystemLang[1]->trigger();
    EXPECT_EQ(m().settings.Language, 1);
    EXPECT_TRUE(frame.mnuSystemLang[1]->isChecked());
    EXPECT_FALSE(frame.mnuSystemLang[0]->isChecked());
    EXPECT_EQ(frame.mnuSystem->title(), "システム[System](&S)");
    EXPECT_EQ(frame.mnuSystemLang[0]->text(), "英語[English](&E)");
    EXPECT_EQ(bar().Label2->text(), "アラーム");
    EXPECT_EQ(bar().Label3->text(), "軸番号");
    EXPECT_EQ(f().comConsole->windowTitle(), "コマンドコンソール");
    // The lists are filled again in the new language, which by itself would lose the choice; the
    // index must stay at 2 while its text changes.
    EXPECT_EQ(wave.CmbTrig->currentIndex(), 2);
    EXPECT_EQ(wave.CmbTrig->currentText(), "ロジック信号");
    EXPECT_EQ(wave.CmbEdge->currentText(), "－方向立下");
    // Two entries, not four: the list is emptied before it is filled again.
    EXPECT_EQ(wave.CmbWave->count(), 2);
    // The refill mark has to be cleared at the end, or the lists would stay in their refill state.
    EXPECT_FALSE(m().wave.ComboRefill);
    EXPECT_TRUE(sent().isEmpty()) << "a language switch sends nothing to the driver";
    EXPECT_EQ(stored("Language", "Language"), QString()) << "nothing is stored before the end";

    // Switching back must also restore the English texts and move the check mark.
    frame.mnuSystemLang[0]->trigger();
    EXPECT_EQ(bar().Label1->text(), "RUN");
    EXPECT_EQ(wave.CmbEdge->currentText(), "- Down");
    EXPECT_FALSE(frame.mnuSystemLang[1]->isChecked());
}

TEST_F(Torvex106ShellTest, QuitSavesEverySettingOnceAndEnds) {
    // Three kinds of value are followed to the store: loaded ones such as this, ones changed while
    // running, such as the language and the trigger position, and untouched defaults such as the
    // baud rate.
    store("COMSetting", "RetryTime", "600");
    start();
    f().mdiParent->mnuSystemLang[1]->trigger();
    f().hMon->CmbVelScale->setCurrentIndex(5);
    m().wave.TrgPosition = 200;
    m().settings.RtMon = false;
    f().mdiParent->mnuFileItem[0]->trigger();
    EXPECT_EQ(env.exit.endCount, 1);
    EXPECT_FALSE(record(kRs232cBackend).open);
    // Nothing is stored before the end, so these values can only come from Quit. Switches are
    // saved as the words True and False, choices and positions as decimal numbers.
    EXPECT_EQ(stored("Language", "Language"), "1");
    EXPECT_EQ(stored("COMSetting", "RtMon"), "False");
    EXPECT_EQ(stored("COMSetting", "Online"), "True");
    EXPECT_EQ(stored("COMSetting", "USB-RS232C"), "False");
    EXPECT_EQ(stored("COMSetting", "BaudRate"), "9600");
    EXPECT_EQ(stored("COMSetting", "RetryTime"), "600");
    EXPECT_EQ(stored("COMSetting", "PrmCnctSel"), "0");
    EXPECT_EQ(stored("WaveMonSettings", "VelScale"), "5");
    EXPECT_EQ(stored("WaveMonSettings", "TqScale"), "1");
    EXPECT_EQ(stored("WaveMonSettings", "TrgPosition"), "200");
    EXPECT_EQ(stored("WaveMonSettings", "Zero1"), "50");
}

TEST_F(Torvex106ShellTest, ClosingTheFrameSavesAndProceeds) {
    start();
    f().mdiParent->mnuSystemLang[1]->trigger();
    // close() returns true only if the frame accepts its close event, so saving must not hold up
    // the end.
    EXPECT_TRUE(f().mdiParent->close());
    EXPECT_EQ(stored("Language", "Language"), "1");
    EXPECT_EQ(env.exit.endCount, 0) << "the program ends with its last window";
}

TEST_F(Torvex106ShellTest, TheLauncherHandOff) {
    start();
    // No startable name has been set, so both attempts fail. The single box names the first file,
    // not the second.
    env.boxes.expect("TorvexIntegral.exe\r\nFile Not Found.", MsgAnswer::Ok);
    f().mdiParent->mnuSystemItem[4]->trigger();
    EXPECT_EQ(env.starter.attempts, (QStringList{"TorvexIntegral.exe", "TorvexIntegral_EN.exe"}));
    // The flag for the launcher goes under the launcher's own application name and is written even
    // when no launcher starts.
    EXPECT_EQ(env.settings->GetSetting("Orvanta Electronics Torvex Int", "Setting", "SkipFg"), "False");
    // A failed hand-off leaves the program running and its settings unsaved.
    EXPECT_EQ(env.exit.endCount, 0);
    EXPECT_EQ(stored("COMSetting", "Online"), QString()) << "no setting is saved";
    ASSERT_EQ(env.boxes.shown().size(), 1);
    EXPECT_EQ(env.boxes.shown()[0].title, "Error");
    EXPECT_EQ(env.boxes.shown()[0].icon, platform::MsgIcon::Critical);

    // Now the second name works, which proves that the fallback is really used and that a
    // successful hand-off saves and ends.
    env.starter.startable = QStringList{"TorvexIntegral_EN.exe"};
    f().mdiParent->mnuSystemItem[4]->trigger();
    EXPECT_EQ(env.exit.endCount, 1);
    EXPECT_EQ(stored("COMSetting", "Online"), "True");
}

TEST_F(Torvex106ShellTest, TheVersionDialogShowsTheDriverVersionEachTimeItOpens) {
    start();
    Version& version = *f().version;
    f().mdiParent->mnuSystemItem[3]->trigger();
    EXPECT_TRUE(version.isVisible());
    EXPECT_EQ(version.LblVer->text(), "1.06");
    // No drive has answered yet, so the driver version is still zero.
    EXPECT_EQ(version.LblZanthM1Ver->text(), "0.00");
    EXPECT_EQ(version.windowTitle(), "Version");
    EXPECT_EQ(version.Label5->text(), "Zanth servo(Zanth-M1) software version");
    version.CmdOk->click();
    EXPECT_FALSE(version.isVisible());

    reply(MonitorText(0));
    // 6E is hexadecimal for 110, which the dialog shows as 1.10.
    reply("0PR0000006E");
    f().mdiParent->mnuSystemLang[1]->trigger();
    // Opened again after the reply and the language switch, the same dialog must pick up both.
    f().mdiParent->mnuSystemItem[3]->trigger();
    EXPECT_EQ(version.LblZanthM1Ver->text(), "1.10");
    EXPECT_EQ(version.windowTitle(), "バージョン情報");
    EXPECT_EQ(version.Label2->text(), "Zanth servo PCモニタソフトウェア version");
    EXPECT_TRUE(version.close()) << "a close never holds up the end of the program";
    EXPECT_FALSE(version.isVisible()) << "a close hides it";
    // Closing only hides the dialog, so the same object can be shown once more.
    f().mdiParent->mnuSystemItem[3]->trigger();
    EXPECT_EQ(version.LblZanthM1Ver->text(), "1.10") << "and it comes up again";
}

TEST_F(Torvex106ShellTest, TheBusyDialogCannotBeClosedByTheUser) {
    start();
    InCOMDialog& busy = *f().inComDialog;
    // Switched first, so the texts below show that the dialog follows the language in use.
    f().mdiParent->mnuSystemLang[1]->trigger();
    busy.ShowDialog();
    EXPECT_TRUE(busy.isVisible());
    EXPECT_TRUE(m().link.InComDialogShown);
    EXPECT_EQ(busy.windowTitle(), "通信状態");
    EXPECT_EQ(busy.Label1->text(), "通信中です……");
    QCloseEvent byTheUser;
    QSpontaneKeyEvent::setSpontaneous(&byTheUser); // as the window system delivers a close click
    qApp->notify(&busy, &byTheUser);               // sendEvent would clear the mark
    // A close event starts out accepted, so false here means that the dialog turned it down
    // itself.
    EXPECT_FALSE(byTheUser.isAccepted());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&busy, &escape);
    EXPECT_TRUE(busy.isVisible());
    // The program's own way out works where the user's two attempts failed, and it clears the flag
    // too.
    busy.HideDialog();
    EXPECT_FALSE(busy.isVisible());
    EXPECT_FALSE(m().link.InComDialogShown);
}

// The window system may activate the busy dialog only after a quick transfer has hidden it again;
// a hidden dialog left as the active window would take every key.
TEST_F(Torvex106ShellTest, HidingTheBusyDialogGivesTheActivationBack) {
    start();
    QMainWindow& frame = program->mainWindow();
    InCOMDialog& busy = *f().inComDialog;
    // The first round activates the dialog while it is visible, the second only after it has been
    // hidden.
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late);
        // Each round has to begin with the frame active, or the final check could pass or fail on
        // what the last round left.
        QApplication::setActiveWindow(&frame);
        ASSERT_EQ(QApplication::activeWindow(), &frame);
        busy.ShowDialog();
        if (!late) QApplication::setActiveWindow(&busy);
        busy.HideDialog();
        if (late) QApplication::setActiveWindow(&busy);
        // Runs whatever is still queued, so the check sees the settled state.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &frame);
    }
}

TEST_F(Torvex106ShellTest, ClosingAToolWindowMinimisesIt) {
    start();
    // The tool window sits inside a sub-window of the frame, and it is that outer window which
    // gets the close.
    QWidget* sub = f().numMonitor->parentWidget();
    sub->close();
    // Minimised but not hidden: the window stays within the user's reach.
    EXPECT_FALSE(sub->isHidden());
    EXPECT_TRUE(sub->isMinimized());
    EXPECT_NE(f().numMonitor, nullptr);
}

TEST_F(Torvex106ShellTest, EscapeClosesTheOptionAndVersionDialogsAsTheirCancel) {
    start();
    // Each dialog is paired with the menu item that opens it. Only the first entry spells out the
    // pair type; the second takes it over.
    for (const auto& [item, dialog] : {std::pair<int, QWidget*>{2, f().optionDialog}, {3, f().version}}) {
        f().mdiParent->mnuSystemItem[std::size_t(item)]->trigger();
        // Without this check a dialog that never opened would pass as closed.
        ASSERT_TRUE(dialog->isVisible()) << item;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &escape);
        EXPECT_FALSE(dialog->isVisible()) << item;
    }
}
