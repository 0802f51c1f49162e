// A window fitted to the screen keeps its size where it fits; a frame brought into view shows whole
// in its area's view, scrolled there where it fits and shrunk where it does not.
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct FitCase {
    QSize wanted;
    bool fits; // within the offscreen platform's screen, with a window frame
};

class FitWindowToScreenTest : public ::testing::TestWithParam<FitCase> {};

QRect ViewRect(const QMdiArea& area) {
    return area.viewport()->rect();
}

class BringIntoViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area.resize(600, 400);
        area.show();
        QApplication::processEvents();
    }
    QMdiSubWindow* addFrame(QRect geometry) {
        QMdiSubWindow* frame = area.addSubWindow(new QLabel(QStringLiteral("contents")));
        frame->show();
        frame->setGeometry(geometry);
        QApplication::processEvents();
        return frame;
    }
    QMdiArea area;
};

} // namespace

TEST_P(FitWindowToScreenTest, KeepsTheWantedSizeWhereItFitsAndStaysOnTheScreen) {
    QWidget window;
    platform::FitWindowToScreen(window, GetParam().wanted);
    window.show();
    QApplication::processEvents();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    EXPECT_EQ(window.size() == GetParam().wanted, GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FitWindowToScreenTest,
                         ::testing::Values(FitCase{QSize(400, 300), true}, FitCase{QSize(1280, 960), false},
                                           FitCase{QSize(300, 2000), false}));

TEST_F(BringIntoViewTest, AFrameThatFitsIsScrolledIntoViewWhole) {
    QMdiSubWindow* first = addFrame(QRect(0, 0, 200, 150));
    QMdiSubWindow* far = addFrame(QRect(900, 700, 200, 150));
    platform::ShowInView(*far);
    QApplication::processEvents();
    EXPECT_TRUE(ViewRect(area).contains(far->geometry()));
    EXPECT_EQ(far->size(), QSize(200, 150));
    EXPECT_EQ(area.activeSubWindow(), far);
    // Scrolled, not moved: the frames keep their places to each other.
    EXPECT_EQ(far->pos() - first->pos(), QPoint(900, 700));
}

TEST_F(BringIntoViewTest, AFrameLargerThanTheViewIsShrunkToIt) {
    QMdiSubWindow* large = addFrame(QRect(-50, 100, 900, 700));
    platform::BringIntoView(*large);
    QApplication::processEvents();
    EXPECT_TRUE(ViewRect(area).contains(large->geometry()));
}

TEST_F(BringIntoViewTest, AMaximisedFrameTakesTheView) {
    addFrame(QRect(700, 500, 200, 150));
    QMdiSubWindow* large = addFrame(QRect(100, 100, 900, 700));
    large->showMaximized();
    platform::BringIntoView(*large);
    QApplication::processEvents();
    EXPECT_EQ(large->geometry(), ViewRect(area));
}
