#pragma once

// What a user at a screen of a given size must see, as checks both programs' screen tests share.
// The suite runs once per configured screen (the *.json files beside it, read by Qt's offscreen
// platform), and on an X server with a window manager at each size (scripts/x-screen-tests);
// AvailableArea() tells which screen a test runs on.
#include "platform/ScreenFit.h"
#include "platform/TitleRoom.h"
#include "support/WaitFor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <set>

namespace screens {

inline QRect ScreenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// "1366x768": the screen the test runs on, for messages and image names.
inline std::string ScreenName() {
    const QRect area = ScreenArea();
    return std::to_string(area.width()) + "x" + std::to_string(area.height());
}

// On an X server the window manager frames a shown window a little later, and may place it anew:
// what the user sees is known once the frame is there. Processes events until the window is framed
// and exposed; fails when no window manager frames it, since then the X run checks nothing a
// desktop does. The offscreen platform frames a window as it shows it.
inline void WaitUntilFramed(QWidget& window) {
    QApplication::processEvents();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const bool framed = testing_support::WaitFor(
        [&window] {
            // Framed, on the screen, and at the place and size last asked for.
            return platform::FrameKnown(window) && window.windowHandle()->geometry() == window.geometry();
        },
        5000);
    const auto text = [](QRect r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) +
               "," + std::to_string(r.y());
    };
    EXPECT_TRUE(framed) << "no window manager framed \"" << window.windowTitle().toStdString() << "\": frame "
                        << text(platform::FrameOnScreen(window)) << ", window " << text(window.geometry())
                        << ", on the screen " << text(window.windowHandle()->geometry())
                        << (window.windowHandle()->isExposed() ? ", exposed" : ", not exposed");
    QApplication::processEvents();
}

inline QRect GlobalRect(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The part of `widget` not clipped by its parents up to `top` (a scroll area's view cuts what is
// scrolled out of it), in global coordinates.
inline QRect UnclippedRect(const QWidget& widget, const QWidget& top) {
    QRect rect = GlobalRect(widget);
    for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        rect &= GlobalRect(*parent);
        if (parent == &top) break;
    }
    return rect;
}

// The main window's frame and its status bar lie on the screen's available area.
inline void ExpectMainWindowOnScreen(QMainWindow& window) {
    const QRect area = ScreenArea();
    const QRect frame = platform::FrameOnScreen(window);
    EXPECT_TRUE(area.contains(frame)) << ScreenName() << ": the main window's frame is " << frame.width()
                                      << "x" << frame.height() << " at " << frame.x() << "," << frame.y();
    QStatusBar* status = window.statusBar();
    ASSERT_TRUE(status->isVisible());
    EXPECT_TRUE(area.contains(GlobalRect(*status))) << ScreenName() << ": the status bar is off the screen";
    EXPECT_EQ(UnclippedRect(*status, window), GlobalRect(*status))
        << ScreenName() << ": the status bar is cut";
}

// Each button the user sees in `frame`, greyed ones included (the user looks for them too, and
// they come alive in place), lies whole inside its frame and the area's visible view, and no frame
// above it covers any of its face; returns how many were checked. The arrows of tab bars are the
// bars' own, checked by ExpectEveryTabReachable.
inline int ExpectButtonsInView(QMdiSubWindow& frame, const std::string& state) {
    QMdiArea* area = frame.mdiArea();
    EXPECT_NE(area, nullptr);
    EXPECT_TRUE(frame.isVisible()) << frame.windowTitle().toStdString() << " " << state;
    if (!area || !frame.isVisible()) return 0;
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    const auto above = stack.mid(stack.indexOf(&frame) + 1);
    int checked = 0;
    for (QAbstractButton* button : frame.widget()->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&frame) || qobject_cast<QTabBar*>(button->parentWidget())) continue;
        ++checked;
        const std::string name = frame.windowTitle().toStdString() + " (" + state + ", " + ScreenName() +
                                 "): button \"" + button->text().toStdString() + "\" " +
                                 button->objectName().toStdString();
        const QRect face = GlobalRect(*button);
        EXPECT_EQ(UnclippedRect(*button, *area->viewport()), face) << name << " is cut or out of view";
        for (const QMdiSubWindow* other : above) {
            if (other->isVisible()) {
                EXPECT_FALSE(GlobalRect(*other).intersects(face))
                    << name << " is under " << other->windowTitle().toStdString();
            }
        }
    }
    return checked;
}

// Every tab the bar shows is shown whole at some point while the user presses the bar's right arrow,
// starting from the first tab.
inline void ExpectEveryTabReachable(QTabBar& bar, const std::string& state) {
    bar.setCurrentIndex(0);
    QApplication::processEvents();
    QToolButton* right = nullptr;
    for (QToolButton* arrow : bar.findChildren<QToolButton*>())
        if (arrow->arrowType() == Qt::RightArrow) right = arrow;
    std::set<int> seen;
    for (int press = 0; press <= bar.count(); ++press) {
        // The arrows sit over the bar's right end.
        QRect room = bar.rect();
        for (QToolButton* arrow : bar.findChildren<QToolButton*>())
            if (arrow->isVisible()) room.setRight(std::min(room.right(), arrow->geometry().left() - 1));
        for (int i = 0; i < bar.count(); ++i)
            if (bar.isTabVisible(i) && room.contains(bar.tabRect(i))) seen.insert(i);
        if (!right || !right->isVisible() || !right->isEnabled()) break;
        right->click();
        QApplication::processEvents();
    }
    std::string unreached;
    for (int i = 0; i < bar.count(); ++i)
        if (bar.isTabVisible(i) && !seen.count(i)) unreached += " \"" + bar.tabText(i).toStdString() + "\"";
    EXPECT_EQ(unreached, "") << "tabs that cannot be reached (" << state << ", " << ScreenName() << ")";
}

// The shown top-level `dialog`'s frame is wide enough for its whole title. A dialog whose texts are
// set as it shows grows a moment after the window manager framed it: the check waits for that.
inline void ExpectWholeTitle(QWidget& dialog, const std::string& where) {
    WaitUntilFramed(dialog);
    testing_support::WaitFor(
        [&dialog] { return platform::FrameOnScreen(dialog).width() >= platform::WidthForTitle(dialog); },
        2000);
    EXPECT_GE(platform::FrameOnScreen(dialog).width(), platform::WidthForTitle(dialog))
        << "\"" << dialog.windowTitle().toStdString() << "\" (" << where << ", " << ScreenName() << ")";
}

// With TORVEX_GRABS naming a folder, saves what `widget` shows there as <name>-<screen>.png for a
// person to look at.
inline void Grab(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("TORVEX_GRABS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    widget.grab().save(folder + u'/' + name + u'-' + QString::fromStdString(ScreenName()) +
                       QStringLiteral(".png"));
}

// As Grab, with the frame the window system drew around the top-level `window` where it draws one
// (on X, the window manager's title bar).
inline void GrabFramed(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("TORVEX_GRABS");
    if (folder.isEmpty()) return;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return Grab(window, name);
    QDir().mkpath(folder);
    const QRect frame = platform::FrameOnScreen(window);
    window.screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(folder + u'/' + name + u'-' + QString::fromStdString(ScreenName()) + QStringLiteral(".png"));
}

} // namespace screens
