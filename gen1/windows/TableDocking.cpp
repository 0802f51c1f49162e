/*
 * Computes where two table frames stand side by side and moves them there, and handles the frame
 * around a tool window. The placing functions work on plain rectangles: one docks the pair, then
 * KeptInView shifts both corners by the same amount so that they stay joined. The frame functions
 * look for a QMdiSubWindow as the direct parent.
 */
#include "gen1/windows/TableDocking.h"

#include "platform/ScreenFit.h"

#include <QMdiSubWindow>
#include <algorithm>

namespace torvex106 {

// A point table at (100, 50) of 400 x 300 and a command table 200 high give (500, 150): both
// bottom edges are at 350.
QPoint DockedRightOf(const QRect& pointTable, const QSize& comTable) {
    return {pointTable.x() + pointTable.width(), pointTable.y() + pointTable.height() - comTable.height()};
}

QPoint DockedLeftOf(const QRect& comTable, const QSize& pointTable) {
    return {comTable.x() - pointTable.width(), comTable.y() + comTable.height() - pointTable.height()};
}

DockedPlaces KeptInView(const DockedPlaces& places, const QSize& pointTable, const QSize& comTable,
                        const QSize& area) {
    // The smallest rectangle around both frames, so one shift serves the pair.
    const QRect pair = QRect(places.pointTable, pointTable) | QRect(places.comTable, comTable);
    // Back from the right and bottom edges first, so that the left and top edges win.
    const auto shift = [](int start, int length, int room) {
        // With room 1000, start 700 and length 400 the result is -100. Start 100 and length 1200
        // would give -300 and a start of -200, so -100 is returned and the start lands on 0.
        const int back = std::min(0, room - (start + length));
        return start + back < 0 ? -start : back;
    };
    const QPoint by(shift(pair.x(), pair.width(), area.width()),
                    shift(pair.y(), pair.height(), area.height()));
    return {places.pointTable + by, places.comTable + by};
}

void DockFrames(QWidget* pointFrame, QWidget* comFrame, bool pointTableLeads) {
    const DockedPlaces docked =
        pointTableLeads
            ? DockedPlaces{pointFrame->pos(), DockedRightOf(pointFrame->geometry(), comFrame->size())}
            : DockedPlaces{DockedLeftOf(comFrame->geometry(), pointFrame->size()), comFrame->pos()};
    // Frames without a parent have no area to stay in and keep the docked places.
    const QWidget* area = pointFrame->parentWidget();
    const DockedPlaces places =
        area ? KeptInView(docked, pointFrame->size(), comFrame->size(), area->size()) : docked;
    pointFrame->move(places.pointTable);
    comFrame->move(places.comTable);
}

QWidget* ToolFrame(QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return frame ? static_cast<QWidget*>(frame) : window;
}

void ShowToolWindowInView(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        platform::ShowInView(*frame);
    else
        window->show();
}

void WatchToolFrame(QWidget* window, std::function<void(bool)> activation,
                    std::function<void()> stateChange) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame) return;
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, window,
                     [activation = std::move(activation),
                      stateChange = std::move(stateChange)](Qt::WindowStates before, Qt::WindowStates now) {
                         // The exclusive or leaves just the flags that differ, so a change of
                         // activation does not report a state change, nor the reverse.
                         const Qt::WindowStates changed = before ^ now;
                         if (changed & Qt::WindowActive) activation(now.testFlag(Qt::WindowActive));
                         if (changed & (Qt::WindowMinimized | Qt::WindowMaximized)) stateChange();
                     });
}

} // namespace torvex106
