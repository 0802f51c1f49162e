// Torvex2 on the screens users have: the main window and its status bar on the screen, every tool
// window's buttons in sight in the states a user meets it, every parameter tab reachable.
#include "gen2/Torvex2Fixture.h"
#include "gen2/link/PortInp.h"
#include "gen2/program/ServiceMode.h"
#include "gen2/windows/PassWord.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"
#include "gen2/windows/Version.h"
#include "screens/ScreenChecks.h"

#include <QMenu>
#include <QScrollBar>

using namespace torvex2;

namespace {

class Torvex2ScreenTest : public Torvex2Fixture {
protected:
    void SetUp() override {
        Torvex2Fixture::SetUp();
        screens::WaitUntilFramed(mdi());
    }
    MDItbl& mdi() { return program->mainWindow(); }
    QMdiArea& area() { return *mdi().mdiArea; }
    static std::string name(QMdiSubWindow* frame) { return frame->widget()->metaObject()->className(); }
    QMdiSubWindow* frameOf(QWidget* window) {
        for (QMdiSubWindow* frame : area().subWindowList())
            if (frame->widget() == window) return frame;
        return nullptr;
    }
    ::testing::AssertionResult wholeInView(QMdiSubWindow* frame) {
        const QRect view = area().viewport()->rect(), rect = frame->geometry();
        if (view.contains(rect)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << rect.width() << "x" << rect.height() << " at " << rect.x() << "," << rect.y()
               << " in a view of " << view.width() << "x" << view.height();
    }
    void pickFromWindowMenu(QMdiSubWindow* frame) {
        emit mdi().mnuWindow->aboutToShow();
        for (QAction* item : mdi().mnuWindow->actions())
            if (item->text() == frame->windowTitle()) item->trigger();
        QApplication::processEvents();
    }
    // The windows whose transfer buttons the user needs; each must show some.
    bool isTransferWindow(QMdiSubWindow* frame) {
        return frame->widget() == windows().tblWrit || frame->widget() == windows().prmWrit;
    }
};

} // namespace

TEST_F(Torvex2ScreenTest, TheMainWindowAndItsStatusBarAreOnTheScreen) {
    screens::ExpectMainWindowOnScreen(mdi());
    screens::Grab(mdi(), QStringLiteral("torvex2-start"));
}

// The point table is current at start; it and every window beside it show their buttons whole.
TEST_F(Torvex2ScreenTest, AtStartTheWindowsInViewShowTheirButtons) {
    QMdiSubWindow* current = area().activeSubWindow();
    ASSERT_EQ(current, frameOf(windows().tblWrit));
    EXPECT_TRUE(wholeInView(current));
    EXPECT_GT(screens::ExpectButtonsInView(*current, "current at start"), 0);
    int inView = 0;
    for (QMdiSubWindow* frame : area().subWindowList()) {
        // A window that does not fit lies wholly beyond the edge, a scroll or a Window-menu pick
        // away: none is cut through its buttons or its title bar.
        EXPECT_TRUE(wholeInView(frame) || !area().viewport()->rect().intersects(frame->geometry()))
            << name(frame) << " is cut by the edge of the area: " << wholeInView(frame).message() << " on "
            << screens::ScreenName();
        if (!wholeInView(frame)) continue;
        ++inView;
        screens::ExpectButtonsInView(*frame, "in view at start");
    }
    // A common desktop screen has room for most of them side by side.
    if (screens::ScreenArea().width() >= 1920) {
        EXPECT_GE(inView, 5);
    }
}

TEST_F(Torvex2ScreenTest, AWindowPickedFromTheWindowMenuShowsWholeWithItsButtons) {
    for (QMdiSubWindow* frame : area().subWindowList()) {
        pickFromWindowMenu(frame);
        EXPECT_EQ(area().activeSubWindow(), frame) << name(frame);
        EXPECT_TRUE(wholeInView(frame)) << name(frame) << " on " << screens::ScreenName();
        const int buttons = screens::ExpectButtonsInView(*frame, "from the Window menu");
        if (isTransferWindow(frame)) {
            EXPECT_GT(buttons, 0) << name(frame);
        }
        screens::Grab(*frame, QStringLiteral("torvex2-menu-") + QString::fromStdString(name(frame)).mid(9));
    }
}

// Closing a tool window only puts it away; the Window menu brings it back whole.
TEST_F(Torvex2ScreenTest, AClosedWindowPickedFromTheWindowMenuComesBackWhole) {
    for (QMdiSubWindow* frame : area().subWindowList()) {
        frame->close();
        QApplication::processEvents();
        pickFromWindowMenu(frame);
        EXPECT_FALSE(frame->isMinimized()) << name(frame);
        EXPECT_TRUE(wholeInView(frame)) << name(frame) << " on " << screens::ScreenName();
        screens::ExpectButtonsInView(*frame, "closed, then from the Window menu");
    }
}

TEST_F(Torvex2ScreenTest, AWindowClickedAtTheFarEndOfTheAreaIsScrolledIntoView) {
    area().horizontalScrollBar()->setValue(area().horizontalScrollBar()->maximum());
    QApplication::processEvents();
    for (QMdiSubWindow* frame : area().subWindowList()) {
        area().setActiveSubWindow(frame); // what a click on its frame does
        QApplication::processEvents();
        EXPECT_TRUE(wholeInView(frame)) << name(frame) << " on " << screens::ScreenName();
    }
}

TEST_F(Torvex2ScreenTest, AMaximisedWindowFitsTheAreaWithItsButtons) {
    for (QMdiSubWindow* frame : area().subWindowList()) {
        pickFromWindowMenu(frame);
        frame->showMaximized();
        QApplication::processEvents();
        // The point table leaves the maximised state for the largest size the area shows.
        EXPECT_TRUE(wholeInView(frame)) << name(frame) << " on " << screens::ScreenName();
        if (frame->isMaximized()) {
            EXPECT_EQ(frame->geometry(), area().viewport()->rect())
                << name(frame) << " on " << screens::ScreenName();
        }
        const int buttons = screens::ExpectButtonsInView(*frame, "maximised");
        if (isTransferWindow(frame)) {
            EXPECT_GT(buttons, 0) << name(frame);
        }
        screens::Grab(mdi(),
                      QStringLiteral("torvex2-maximised-") + QString::fromStdString(name(frame)).mid(9));
        frame->showNormal();
        QApplication::processEvents();
    }
}

TEST_F(Torvex2ScreenTest, EveryParameterTabIsReachableByTheArrows) {
    QMdiSubWindow* frame = frameOf(windows().prmWrit);
    pickFromWindowMenu(frame);
    screens::ExpectEveryTabReachable(*windows().prmWrit->SSTabPrm->tabBar(), "outside service mode");
    SetServiceMode(windows(), true);
    QApplication::processEvents();
    screens::ExpectEveryTabReachable(*windows().prmWrit->SSTabPrm->tabBar(), "in service mode");
    screens::Grab(*frame, QStringLiteral("torvex2-service-Prm_Writ"));
    SetServiceMode(windows(), false);
    QApplication::processEvents();
    screens::ExpectEveryTabReachable(*windows().prmWrit->SSTabPrm->tabBar(), "after service mode");
}

// Each dialog's frame is wide enough for its whole title.
TEST_F(Torvex2ScreenTest, EveryDialogShowsItsWholeTitle) {
    mdi().mnuSystem1_Click(0);
    mdi().mnuSystem1_Click(2);
    mdi().mnuSystem1_Click(1);
    // The point-table transfer's progress window, as a transfer shows it.
    QWidget* progress = &windows().tblWrit->ProgressWindow();
    progress->show();
    for (QWidget* dialog : std::initializer_list<QWidget*>{windows().portInp, windows().version,
                                                           windows().passWord, progress}) {
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        screens::ExpectWholeTitle(*dialog, "Japanese");
        screens::GrabFramed(*dialog, QStringLiteral("torvex2-dialog-") + dialog->windowTitle());
        dialog->hide();
        QApplication::processEvents();
    }
}
