#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace torvex106 {

// Docking of the command table beside the point table: its left edge at the point table's right
// edge, the bottom edges in line. Each returns where the moved frame's top-left corner goes.
QPoint DockedRightOf(const QRect& pointTable, const QSize& comTable);
QPoint DockedLeftOf(const QRect& comTable, const QSize& pointTable);

// The frame a tool window sits in (its sub-window of the main window), or the window itself.
QWidget* ToolFrame(QWidget* window);

// Calls `activation(true)` when the frame of `window` becomes the active window and
// `activation(false)` when it stops being it, and `stateChange` when the frame is minimised,
// maximised or restored. Does nothing until the window sits in a frame; call it when the window
// is first shown.
void WatchToolFrame(QWidget* window, std::function<void(bool)> activation, std::function<void()> stateChange);

} // namespace torvex106
