#include "gen1/windows/TableDocking.h"

#include <QMdiSubWindow>

namespace torvex106 {

QPoint DockedRightOf(const QRect& pointTable, const QSize& comTable) {
    return {pointTable.x() + pointTable.width(), pointTable.y() + pointTable.height() - comTable.height()};
}

QPoint DockedLeftOf(const QRect& comTable, const QSize& pointTable) {
    return {comTable.x() - pointTable.width(), comTable.y() + comTable.height() - pointTable.height()};
}

QWidget* ToolFrame(QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return frame ? static_cast<QWidget*>(frame) : window;
}

void WatchToolFrame(QWidget* window, std::function<void(bool)> activation,
                    std::function<void()> stateChange) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame) return;
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, window,
                     [activation = std::move(activation),
                      stateChange = std::move(stateChange)](Qt::WindowStates before, Qt::WindowStates now) {
                         const Qt::WindowStates changed = before ^ now;
                         if (changed & Qt::WindowActive) activation(now.testFlag(Qt::WindowActive));
                         if (changed & (Qt::WindowMinimized | Qt::WindowMaximized)) stateChange();
                     });
}

} // namespace torvex106
