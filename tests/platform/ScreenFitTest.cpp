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

TEST(FitWindowToScreenTest, KeepsTheWantedSizeWhereItFitsAndStaysOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QSize wanted;
        bool fits; // with a window frame around it
    } cases[] = {
        {area.size() - QSize(200, 200), true}, {area.size(), false}, {QSize(300, 2 * area.height()), false}};
    for (const auto& c : cases) {
        QWidget window;
        platform::FitWindowToScreen(window, c.wanted);
        window.show();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(window.frameGeometry())) << c.wanted.width() << "x" << c.wanted.height();
        EXPECT_EQ(window.size() == c.wanted, c.fits) << c.wanted.width() << "x" << c.wanted.height();
    }
}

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
