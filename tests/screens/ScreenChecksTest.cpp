// The shared screen checks on plain windows: they pass what a user can reach and fail what one
// cannot, on every configured screen.
#include "screens/ScreenChecks.h"

#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>

namespace {

QWidget* WindowWithButton() {
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    return window;
}

} // namespace

TEST(ScreenChecksTest, AMainWindowFittedToTheScreenIsOnIt) {
    QMainWindow window;
    window.statusBar()->showMessage(QStringLiteral("status"));
    platform::FitWindowToScreen(window, QSize(1280, 960));
    window.show();
    QApplication::processEvents();
    screens::ExpectMainWindowOnScreen(window);
}

TEST(ScreenChecksTest, AButtonUnderAnotherWindowOrOutOfViewIsFound) {
    QMdiArea area;
    area.resize(600, 400);
    area.show();
    QMdiSubWindow* lower = area.addSubWindow(WindowWithButton());
    lower->setGeometry(0, 0, 200, 150);
    lower->show();
    QMdiSubWindow* upper = area.addSubWindow(WindowWithButton());
    upper->setGeometry(0, 0, 200, 150);
    upper->show();
    QApplication::processEvents();
    screens::ExpectButtonsInView(*upper, "on top");
    EXPECT_NONFATAL_FAILURE(screens::ExpectButtonsInView(*lower, "under"), "is under");

    upper->move(550, 0);
    QApplication::processEvents();
    EXPECT_NONFATAL_FAILURE(screens::ExpectButtonsInView(*upper, "half out"), "out of view");

    // A corner of a button under another window, its centre clear, and a greyed button under one.
    QPushButton* button = lower->widget()->findChild<QPushButton*>();
    const QPoint corner = button->mapTo(lower, QPoint(button->width() - 4, button->height() - 4));
    upper->move(lower->pos() + corner);
    QApplication::processEvents();
    EXPECT_NONFATAL_FAILURE(screens::ExpectButtonsInView(*lower, "corner under"), "is under");
    upper->move(lower->pos());
    button->setEnabled(false);
    QApplication::processEvents();
    EXPECT_NONFATAL_FAILURE(screens::ExpectButtonsInView(*lower, "greyed under"), "is under");
}

TEST(ScreenChecksTest, TabsBehindTheArrowsAreReached) {
    QTabWidget tabs;
    for (int i = 0; i < 12; ++i)
        tabs.addTab(new QWidget, QStringLiteral("%1-%2").arg(10 * i).arg(10 * i + 9));
    tabs.resize(300, 200);
    tabs.show();
    QApplication::processEvents();
    screens::ExpectEveryTabReachable(*tabs.tabBar(), "narrow");

    // Hidden tabs ending the bar grey out its right arrow before the last shown tab is reached.
    for (int i = 8; i < 12; ++i)
        tabs.setTabVisible(i, false);
    QApplication::processEvents();
    EXPECT_NONFATAL_FAILURE(screens::ExpectEveryTabReachable(*tabs.tabBar(), "hidden tabs"),
                            "cannot be reached");
}
