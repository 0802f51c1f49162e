#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace platform {

namespace {

// The frame the window system drew around the window, as it reports it once the window is on the
// screen. A widget's own frame geometry may lag behind: it keeps what the window system said when
// the window last moved, which on X may be before the window manager framed it.
std::optional<QMargins> DrawnFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle || !handle->isExposed()) return std::nullopt;
    const QMargins frame = handle->frameMargins();
    if (frame.isNull() || frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return std::nullopt;
    return frame;
}

// The window's frame: as drawn once known; before that, a usual title bar and border.
QMargins WindowFrame(const QWidget& window) {
    constexpr int kBorder = 8;
    constexpr int kTitleBar = 38;
    return DrawnFrame(window).value_or(QMargins(kBorder, kTitleBar, kBorder, kBorder));
}

// How far to scroll along one axis so that [nearEdge, farEdge] shows in [0, viewEnd]: back to a
// near edge out of view, or on until the far edge shows, never so far that the near edge leaves.
int ScrollShift(int nearEdge, int farEdge, int viewEnd) {
    if (nearEdge < 0) return nearEdge;
    return farEdge > viewEnd ? std::min(farEdge - viewEnd, nearEdge) : 0;
}

} // namespace

bool FrameKnown(const QWidget& window) {
    return DrawnFrame(window).has_value();
}

QRect FrameOnScreen(const QWidget& window) {
    return window.geometry().marginsAdded(DrawnFrame(window).value_or(QMargins()));
}

QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize RoomOnScreen(const QWidget& window) {
    return AvailableArea(window).size().shrunkBy(WindowFrame(window));
}

void ArrangeBeforeShowing(QWidget& window, const std::function<void()>& arrange) {
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    arrange();
    window.hide();
    window.setAttribute(Qt::WA_DontShowOnScreen, false);
}

void FitWindowToScreen(QWidget& window, QSize wanted) {
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) {
        window.resize(wanted);
        return;
    }
    const QMargins frame = WindowFrame(window);
    const QSize size = wanted.boundedTo(area.size().shrunkBy(frame)).expandedTo(window.minimumSize());
    // The frame goes in the middle of the room left. The window is placed by its client area, which
    // a window manager frames where it stands; a move would place the frame as far as Qt knows it.
    const QSize outer = size.grownBy(frame);
    const QPoint corner(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                        area.top() + std::max(0, (area.height() - outer.height()) / 2));
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size));
}

void ClampIntoRoom(QWidget& frame, QSize room) {
    const QPoint inside(std::clamp(frame.x(), 0, std::max(0, room.width() - frame.width())),
                        std::clamp(frame.y(), 0, std::max(0, room.height() - frame.height())));
    if (inside != frame.pos()) frame.move(inside);
}

void BringIntoView(QMdiSubWindow& frame) {
    QMdiArea* area = frame.mdiArea();
    if (!area || frame.isMinimized()) return;
    const QRect view = area->viewport()->rect();
    if (frame.isMaximized()) {
        // The area gives a maximised frame its view; only scrolling may have moved it off.
        frame.setGeometry(view);
        return;
    }
    const QSize fitted = frame.size()
                             .boundedTo(view.size())
                             .expandedTo(frame.minimumSizeHint())
                             .expandedTo(frame.minimumSize());
    if (fitted != frame.size()) frame.resize(fitted);
    // Scrolling keeps the frames where they are to each other; moving the frame does the rest
    // when the area cannot scroll that far.
    const QRect rect = frame.geometry();
    QScrollBar& across = *area->horizontalScrollBar();
    across.setValue(across.value() + ScrollShift(rect.left(), rect.right(), view.right()));
    QScrollBar& down = *area->verticalScrollBar();
    down.setValue(down.value() + ScrollShift(rect.top(), rect.bottom(), view.bottom()));
    ClampIntoRoom(frame, view.size());
}

void ShowInView(QMdiSubWindow& frame) {
    if (frame.isMinimized())
        frame.showNormal();
    else
        frame.show();
    if (QWidget* window = frame.widget()) window->show();
    if (QMdiArea* area = frame.mdiArea()) area->setActiveSubWindow(&frame);
    frame.raise();
    BringIntoView(frame);
}

} // namespace platform
