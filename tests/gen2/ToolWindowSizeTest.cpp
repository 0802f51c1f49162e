// The tool windows open large enough for their contents and titles, side by side.
#include "Torvex2Fixture.h"
#include "gen2/program/MDItbl.h"
#include "gen2/program/ServiceMode.h"
#include "gen2/program/ToolWindowPlacement.h"
#include "gen2/windows/Tbl_Writ.h"
#include "support/FrameFit.h"

#include <QApplication>

using namespace torvex2;

namespace {

class ToolWindowSizeTest : public Torvex2Fixture {
protected:
    QMdiArea& area() { return *windows().mdi->mdiArea; }
    QString name(QMdiSubWindow* frame) { return frame->widget()->metaObject()->className(); }
};

} // namespace

TEST_F(ToolWindowSizeTest, FramesShowContentsAndTitlesAtStart) {
    QApplication::processEvents();
    EXPECT_EQ(area().subWindowList().size(), 7);
    ExpectFramesFitTheirContents(area());
}

TEST_F(ToolWindowSizeTest, IoFunctionNamesFitAfterIdentification) {
    QApplication::processEvents();
    identify();
    QApplication::processEvents();
    ExpectFramesFitTheirContents(area());
}

// At the main window's opening size every window shows its whole page and none covers another.
TEST_F(ToolWindowSizeTest, WindowsOpenSideBySideEachShowingItsPage) {
    QApplication::processEvents();
    const QList<QMdiSubWindow*> frames = area().subWindowList();
    for (QMdiSubWindow* frame : frames) {
        EXPECT_GE(frame->width(), frame->sizeHint().width()) << name(frame).toStdString();
        EXPECT_GE(frame->height(), frame->sizeHint().height()) << name(frame).toStdString();
        EXPECT_LE(frame->geometry().bottom(), area().viewport()->rect().bottom())
            << name(frame).toStdString();
        for (QMdiSubWindow* other : frames)
            EXPECT_TRUE(frame == other || !frame->geometry().intersects(other->geometry()))
                << name(frame).toStdString() << " covers " << name(other).toStdString();
    }
    const Tbl_Writ& table = *windows().tblWrit;
    EXPECT_GE(table.Picture6->height(), table.Picture1->height()) << "all 32 rows of the page show";

    // The internal-data window grows in service mode into room kept for it.
    SetServiceMode(windows(), true);
    QApplication::processEvents();
    for (QMdiSubWindow* frame : frames)
        for (QMdiSubWindow* other : frames)
            EXPECT_TRUE(frame == other || !frame->geometry().intersects(other->geometry()))
                << "in service mode " << name(frame).toStdString() << " covers " << name(other).toStdString();
}

// Each item of the Window menu brings its window into view and makes it the active one.
TEST_F(ToolWindowSizeTest, TheWindowMenuBringsEachWindowIntoView) {
    QApplication::processEvents();
    MDItbl& mdi = *windows().mdi;
    for (QMdiSubWindow* frame : area().subWindowList()) {
        emit mdi.mnuWindow->aboutToShow();
        const QList<QAction*> items = mdi.mnuWindow->actions();
        const auto item = std::find_if(items.begin(), items.end(), [&](QAction* action) {
            return action->text() == frame->windowTitle();
        });
        ASSERT_NE(item, items.end()) << name(frame).toStdString();
        (*item)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(area().activeSubWindow(), frame);
        EXPECT_TRUE(area().viewport()->rect().contains(frame->geometry())) << name(frame).toStdString();
    }
}

TEST(ToolWindowPlacementTest, FramesGoSideBySideInColumns) {
    const std::vector<QSize> sizes{{300, 200}, {200, 250}, {100, 100}, {400, 500}, {250, 150}};
    const std::vector<QPoint> placed = PlaceSideBySide(sizes, QSize(2000, 500));
    EXPECT_EQ(placed, (std::vector<QPoint>{{0, 0}, {0, 200}, {200, 200}, {300, 0}, {700, 0}}));
}

// A frame that does not fit the room leaves the room to those after it that do, and goes wholly
// beyond its right edge, never cut through by it; those after it go below or beside it.
TEST(ToolWindowPlacementTest, FramesThatFitTheRoomGoFirst) {
    const std::vector<QSize> sizes{{300, 400}, {400, 300}, {250, 200}, {350, 100}, {200, 500}};
    EXPECT_EQ(PlaceSideBySide(sizes, QSize(600, 450)),
              (std::vector<QPoint>{{0, 0}, {600, 0}, {300, 0}, {600, 300}, {1000, 0}}));
}
