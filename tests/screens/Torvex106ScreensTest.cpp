// Torvex106 on the screens users have, in both its languages: the main window and its status strip
// on the screen, and every window's buttons in sight and uncovered in the states the user meets
// it: at start, picked from the Window menu, maximised, waiting for a capture's trigger, joined.
#include "gen1/Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/OptionDialog.h"
#include "gen1/link/SystemBar.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/IOStatus.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/SprmTbl.h"
#include "gen1/windows/Version.h"
#include "screens/ScreenChecks.h"

#include <QAction>
#include <QLabel>
#include <algorithm>
#include <array>
#include <functional>

namespace {

class Torvex106ScreensTest : public Torvex106Fixture, public ::testing::WithParamInterface<int> {
protected:
    // A first start on-line, a drive of version 1.10 answering the first poll and the version
    // query: every button a user meets with a drive connected is enabled.
    void SetUp() override {
        store("Language", "Language", QString::number(GetParam()));
        start();
        reply(MonitorText());
        reply(QStringLiteral("0PR0000006E"));
        ASSERT_EQ(m().link.RomVersion, 110);
        // The tests tick the link themselves: a poll the running timer sent while a test looks would
        // disable the buttons it checks until the drive answered.
        bar().Timer1.stop();
        screens::WaitUntilFramed(frame());
    }
    void settle() { QApplication::processEvents(); }

    torvex106::MDIParent& frame() { return *f().mdiParent; }
    QMdiArea& area() { return *frame().mdiArea; }
    QMdiSubWindow* frameOf(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }
    QList<QMdiSubWindow*> shownFrames() {
        QList<QMdiSubWindow*> shown;
        for (QMdiSubWindow* sub : area().subWindowList())
            if (sub->isVisible()) shown << sub;
        return shown;
    }
    // "english" or "japanese", for messages and image names.
    // A short name of the window in `sub`, for image names.
    QString nameOf(const QMdiSubWindow* sub) {
        const torvex106::Forms& forms = f();
        const std::array<std::pair<const QWidget*, const char*>, 9> names{
            {{forms.comConsole, "console"},
             {forms.prmTbl, "parameters"},
             {forms.sprmTbl, "system-parameters"},
             {forms.pointTbl, "points"},
             {forms.comTbl, "commands"},
             {forms.numMonitor, "monitor"},
             {forms.ioStatus, "io"},
             {forms.alarmMon, "alarm"},
             {forms.hMon, "wave"}}};
        for (const auto& [window, name] : names)
            if (window == sub->widget()) return QString::fromLatin1(name);
        return QStringLiteral("window");
    }
    QString language() const {
        return GetParam() == 0 ? QStringLiteral("english") : QStringLiteral("japanese");
    }
    std::string state(const char* what) const { return language().toStdString() + ", " + what; }
    void grab(const QString& what) {
        screens::Grab(frame(), QStringLiteral("torvex106-") + language() + u'-' + what);
    }

    // What the user does: opens the Window menu and picks the window by its title.
    void pickFromWindowMenu(QMdiSubWindow* sub) {
        emit frame().mnuWindow->aboutToShow();
        QAction* pick = nullptr;
        for (QAction* item : frame().mnuWindow->actions())
            if (item->text() == sub->windowTitle()) pick = item;
        ASSERT_NE(pick, nullptr) << sub->windowTitle().toStdString() << " is not in the Window menu";
        pick->trigger();
        settle();
    }

    // The window's buttons are in sight and uncovered; a window without buttons lies whole in view
    // and on top.
    void expectInSight(QMdiSubWindow& sub, const std::string& when) {
        if (!sub.widget()->findChildren<QAbstractButton*>().isEmpty()) {
            EXPECT_GT(screens::ExpectButtonsInView(sub, when), 0)
                << sub.windowTitle().toStdString() << " " << when;
            return;
        }
        EXPECT_EQ(screens::UnclippedRect(sub, *area().viewport()), screens::GlobalRect(sub))
            << sub.windowTitle().toStdString() << " is cut or out of view (" << when << ", "
            << screens::ScreenName() << ")";
        EXPECT_EQ(area().subWindowList(QMdiArea::StackingOrder).last(), &sub)
            << sub.windowTitle().toStdString();
    }

    // Every button of the three tables is in sight and uncovered.
    void expectTableButtonsInSight(const std::string& when) {
        for (QWidget* table : std::initializer_list<QWidget*>{f().prmTbl, f().pointTbl, f().comTbl})
            EXPECT_GT(screens::ExpectButtonsInView(*frameOf(table), when), 0);
    }

    QList<QMdiSubWindow*> tableFrames() {
        return {frameOf(f().prmTbl), frameOf(f().pointTbl), frameOf(f().comTbl)};
    }
    // `part` in the coordinates of the area's view, where the frames lie.
    QRect inView(const QWidget& part) {
        return screens::GlobalRect(part).translated(-area().viewport()->mapToGlobal(QPoint()));
    }
    // The tab bars of the tables but `except`, by name.
    QList<std::pair<QRect, std::string>> tableTabBars(const QMdiSubWindow* except) {
        QList<std::pair<QRect, std::string>> bars;
        for (QMdiSubWindow* table : tableFrames())
            if (table != except)
                for (QTabBar* bar : table->widget()->findChildren<QTabBar*>())
                    if (bar->isVisibleTo(table))
                        bars << std::pair(inView(*bar), table->windowTitle().toStdString());
        return bars;
    }
    // The buttons and tab bars of the tables but `except`.
    QList<QRect> tableControls(const QMdiSubWindow* except) {
        QList<QRect> controls;
        for (const auto& [bar, name] : tableTabBars(except))
            controls << bar;
        for (QMdiSubWindow* table : tableFrames())
            if (table != except)
                for (QAbstractButton* button : table->widget()->findChildren<QAbstractButton*>())
                    if (button->isVisibleTo(table) && !qobject_cast<QTabBar*>(button->parentWidget()))
                        controls << inView(*button);
        return controls;
    }
    // Where the view has a place for `sub` that hides none of the other tables' buttons and tab
    // bars, `sub` lies in such a place.
    void expectClearOfTheTablesTabBars(QMdiSubWindow& sub, const std::string& when) {
        const QList<QRect> controls = tableControls(&sub);
        const auto clear = [&controls](const QRect& place) {
            return std::none_of(controls.begin(), controls.end(),
                                [&place](const QRect& control) { return control.intersects(place); });
        };
        const QSize view = area().viewport()->size();
        bool roomAllows = false;
        for (int y = 0; y + sub.height() <= view.height() && !roomAllows; y += 4)
            for (int x = 0; x + sub.width() <= view.width() && !roomAllows; x += 4)
                roomAllows = clear(QRect(QPoint(x, y), sub.size()));
        if (!roomAllows) return;
        for (const auto& [bar, table] : tableTabBars(&sub))
            EXPECT_FALSE(bar.intersects(sub.geometry()))
                << sub.windowTitle().toStdString() << " covers the tabs of " << table << " (" << when << ", "
                << screens::ScreenName() << ") where the area has room for it clear of them";
    }
    // No frame above a table covers its tab bar.
    void expectTableTabBarsUncovered(const std::string& when) {
        const QList<QMdiSubWindow*> stack = area().subWindowList(QMdiArea::StackingOrder);
        for (QMdiSubWindow* table : tableFrames())
            for (const auto& [bar, name] : tableTabBars(nullptr))
                if (name == table->windowTitle().toStdString())
                    for (QMdiSubWindow* above : stack.mid(stack.indexOf(table) + 1))
                        EXPECT_FALSE(above->isVisible() && above->geometry().intersects(bar))
                            << "the tabs of " << name << " are under " << above->windowTitle().toStdString()
                            << " (" << when << ", " << screens::ScreenName() << ")";
    }

    // After a switch to the other language every window lies in the area, the tables' buttons in
    // sight and every title bar in reach.
    void switchLanguageAndExpectEveryWindowInReach(const std::string& when) {
        frame().mnuSystemLang[GetParam() == 0 ? 1 : 0]->trigger();
        settle();
        screens::WaitUntilFramed(frame());
        expectEveryWindowInReach(when);
    }
    // Every window lies in the area, the tables on top with their buttons and tabs in sight, and
    // every title bar in reach.
    void expectEveryWindowInReach(const std::string& when) {
        const QRect view = area().viewport()->rect();
        for (QMdiSubWindow* sub : shownFrames())
            EXPECT_TRUE(view.contains(sub->geometry()))
                << qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                  .arg(sub->x())
                                  .arg(sub->y())
                                  .arg(sub->width())
                                  .arg(sub->height())
                                  .arg(view.width())
                                  .arg(view.height()))
                << sub->windowTitle().toStdString() << " (" << when << ", " << screens::ScreenName() << ")";
        expectFrameOnScreen(when);
        expectTableButtonsInSight(when);
        expectTableTabBarsUncovered(when);
        expectEveryTitleBarInReach(when);
    }

    // The main window's whole frame lies on the screen's available area.
    void expectFrameOnScreen(const std::string& when) {
        const QRect outer = platform::FrameOnScreen(frame());
        EXPECT_TRUE(screens::ScreenArea().contains(outer))
            << when << ": the main window's frame is " << outer.width() << "x" << outer.height() << " at "
            << outer.x() << "," << outer.y() << " on " << screens::ScreenName();
    }

    // Some part of each shown frame's title bar lies uncovered in view, so that the user can take
    // hold of it and bring it forward.
    void expectEveryTitleBarInReach(const std::string& when) {
        const QList<QMdiSubWindow*> stack = area().subWindowList(QMdiArea::StackingOrder);
        for (QMdiSubWindow* sub : shownFrames()) {
            const QRect bar(sub->mapToGlobal(QPoint()), QSize(sub->width(), sub->widget()->y()));
            const QRect view = screens::GlobalRect(*area().viewport());
            bool reachable = false;
            for (int step = 1; step < 8 && !reachable; ++step) {
                const QPoint spot(bar.left() + bar.width() * step / 8, bar.center().y());
                bool covered = !view.contains(spot);
                for (QMdiSubWindow* above : stack.mid(stack.indexOf(sub) + 1))
                    covered = covered || (above->isVisible() && screens::GlobalRect(*above).contains(spot));
                reachable = !covered;
            }
            EXPECT_TRUE(reachable) << sub->windowTitle().toStdString() << ": title bar out of reach (" << when
                                   << ", " << screens::ScreenName() << ")";
        }
    }
};

} // namespace

TEST_P(Torvex106ScreensTest, TheMainWindowAndItsStatusStripAreOnTheScreen) {
    grab(QStringLiteral("start"));
    const QRect screen = screens::ScreenArea();
    expectFrameOnScreen(state("at start"));
    torvex106::SystemBar& strip = bar();
    ASSERT_TRUE(strip.isVisible());
    EXPECT_TRUE(screen.contains(screens::GlobalRect(strip)))
        << state("at start") << ": the status strip is off the screen";
    EXPECT_EQ(screens::UnclippedRect(strip, frame()), screens::GlobalRect(strip))
        << state("at start") << ": the status strip is cut";
    // Each of its texts whole, the clock's included once it shows the time.
    tick();
    settle();
    for (const QLabel* label : strip.findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        EXPECT_TRUE(strip.rect().contains(QRect(label->mapTo(&strip, QPoint()), label->size())))
            << state("at start") << ": \"" << label->text().toStdString() << "\" is cut";
    }
}

TEST_P(Torvex106ScreensTest, AtStartTheCurrentWindowIsInSightAndEveryOtherWithinReach) {
    QMdiSubWindow* current = area().activeSubWindow();
    ASSERT_NE(current, nullptr);
    EXPECT_GT(screens::ExpectButtonsInView(*current, state("at start")), 0);
    expectEveryTitleBarInReach(state("at start"));
    // The tables' buttons are in sight on either screen. On the smaller one the tables lie on top,
    // and the monitors and the console below them, within reach.
    expectTableButtonsInSight(state("at start"));
    expectTableTabBarsUncovered(state("at start"));
    // A full HD screen has room for all of them side by side: every window's buttons are in sight.
    if (screens::ScreenArea().width() >= 1920) {
        for (QMdiSubWindow* sub : shownFrames()) {
            if (sub->widget()->findChildren<QAbstractButton*>().isEmpty()) continue;
            EXPECT_GT(screens::ExpectButtonsInView(*sub, state("at start")), 0)
                << sub->windowTitle().toStdString();
        }
    }
    for (QTabWidget* tabs : {f().prmTbl->SSTabPrm, f().pointTbl->SSTabPntTbl})
        screens::ExpectEveryTabReachable(*tabs->tabBar(), state("at start"));
}

TEST_P(Torvex106ScreensTest, AWindowPickedFromTheWindowMenuShowsWholeOnTop) {
    for (QMdiSubWindow* sub : shownFrames()) {
        pickFromWindowMenu(sub);
        EXPECT_EQ(area().activeSubWindow(), sub);
        expectInSight(*sub, state("picked from the Window menu"));
        // The tables' buttons stay uncovered: on the smaller screen a monitor or the console comes
        // forward over the tables' fields at most.
        expectTableButtonsInSight(state("after picking ") + sub->windowTitle().toStdString());
        expectClearOfTheTablesTabBars(*sub, state("picked from the Window menu"));
        grab(QStringLiteral("picked-") + nameOf(sub));
    }
}

TEST_P(Torvex106ScreensTest, AWindowMovedHalfOutOfViewComesWholeIntoViewWhenTheUserTurnsToIt) {
    QMdiSubWindow* points = frameOf(f().pointTbl);
    const QRect view = area().viewport()->rect();
    points->move(view.width() - points->width() / 2, view.height() - points->height() / 2);
    area().setActiveSubWindow(frameOf(f().hMon));
    settle();
    area().setActiveSubWindow(points); // as a click on it does
    settle();
    EXPECT_TRUE(area().viewport()->rect().contains(points->geometry())) << state("turned to");
    EXPECT_GT(screens::ExpectButtonsInView(*points, state("turned to")), 0);
}

TEST_P(Torvex106ScreensTest, AMaximisedWindowFitsTheArea) {
    for (QMdiSubWindow* sub : shownFrames()) {
        pickFromWindowMenu(sub);
        sub->showMaximized();
        settle();
        expectInSight(*sub, state("maximised"));
        grab(QStringLiteral("maximised-") + nameOf(sub));
        sub->showNormal();
        settle();
    }
}

TEST_P(Torvex106ScreensTest, ACaptureWaitingForItsTriggerComesForwardWithItsCancel) {
    torvex106::HMon& monitor = *f().hMon;
    // The user starts the capture and turns to another window while it waits.
    monitor.CmdRun_Click();
    pickFromWindowMenu(frameOf(f().pointTbl));
    clearSent();
    tick(2); // the start goes out in the link's next idle turn, in place of a poll
    ASSERT_EQ(sent(), QStringList{"0wm200080"});
    reply(QStringLiteral("0wm"));
    settle();
    ASSERT_TRUE(monitor.PictYomitorichu->isVisible());
    EXPECT_EQ(area().activeSubWindow(), frameOf(&monitor));
    EXPECT_GT(screens::ExpectButtonsInView(*frameOf(&monitor), state("waiting for the trigger")), 0);
    EXPECT_TRUE(monitor.CmdCancel->isEnabled());
    grab(QStringLiteral("capture-waiting"));
}

TEST_P(Torvex106ScreensTest, AfterJoinBothTablesAreInSightAndUncovered) {
    QMdiSubWindow* points = frameOf(f().pointTbl);
    pickFromWindowMenu(points);
    f().pointTbl->CmdJoin->click();
    settle();
    ASSERT_TRUE(m().points.PtblJoined);
    EXPECT_GT(screens::ExpectButtonsInView(*points, state("after Join")), 0);
    EXPECT_GT(screens::ExpectButtonsInView(*frameOf(f().comTbl), state("after Join")), 0);
    // The joined pair leaves the parameters' buttons uncovered.
    expectTableButtonsInSight(state("after Join"));
    grab(QStringLiteral("joined"));
}

// Whatever the user picked before, a switch lays the windows out as at start: the tables on top.
TEST_P(Torvex106ScreensTest, AfterALanguageSwitchEveryWindowStaysInTheAreaWithTheTablesButtonsInSight) {
    switchLanguageAndExpectEveryWindowInReach(state("switched"));
    grab(QStringLiteral("switched"));
    // Every window picked in turn, the waveform monitor, shown last, the last; then back.
    for (QMdiSubWindow* sub : shownFrames())
        pickFromWindowMenu(sub);
    ASSERT_EQ(area().activeSubWindow(), frameOf(f().hMon));
    frame().mnuSystemLang[GetParam()]->trigger();
    settle();
    screens::WaitUntilFramed(frame());
    expectEveryWindowInReach(state("switched back after picks"));
    grab(QStringLiteral("switched-back-after-picks"));
}

// Each dialog's frame is wide enough for its whole title, in either language.
TEST_P(Torvex106ScreensTest, EveryDialogShowsItsWholeTitle) {
    struct Dialog {
        QWidget* window;
        const char* name;
        std::function<void()> show;
    };
    const std::array<Dialog, 4> dialogs{
        {{f().inComDialog, "busy", [this] { f().inComDialog->ShowDialog(); }},
         {f().version, "version", [this] { f().version->show(); }},
         {f().commSettings, "comm-settings", [this] { f().commSettings->ShowModal(); }},
         {f().optionDialog, "options", [this] { f().optionDialog->ShowModal(); }}}};
    for (const Dialog& shown : dialogs) {
        QWidget* dialog = shown.window;
        shown.show();
        screens::ExpectWholeTitle(*dialog, language().toStdString());
        screens::GrabFramed(*dialog, QStringLiteral("torvex106-") + language() + QStringLiteral("-dialog-") +
                                         QString::fromLatin1(shown.name));
        dialog->hide();
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Torvex106ScreensTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("English") : std::string("Japanese");
                         });
