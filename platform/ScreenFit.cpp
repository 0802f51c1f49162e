#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// The frame a window system draws around a window: known once the window is on screen; before
// that, a usual title bar and border.
QMargins WindowFrame(const QWidget& window) {
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    if (outer != inner)
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    constexpr int kBorder = 8;
    constexpr int kTitleBar = 38;
    return {kBorder, kTitleBar, kBorder, kBorder};
}

// How far to scroll along one axis so that [nearEdge, farEdge] shows in [0, viewEnd]: back to a
// near edge out of view, or on until the far edge shows, never so far that the near edge leaves.
int ScrollShift(int nearEdge, int farEdge, int viewEnd) {
    if (nearEdge < 0) return nearEdge;
    return farEdge > viewEnd ? std::min(farEdge - viewEnd, nearEdge) : 0;
}

} // namespace

QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FitWindowToScreen(QWidget& window, QSize wanted) {
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) {
        window.resize(wanted);
        return;
    }
    const QMargins frame = WindowFrame(window);
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = wanted.boundedTo(room).expandedTo(window.minimumSize());
    window.resize(size);
    // A window's position is that of its frame; the frame goes in the middle of the room left.
    const QSize outer = size.grownBy(frame);
    window.move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                area.top() + std::max(0, (area.height() - outer.height()) / 2));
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
