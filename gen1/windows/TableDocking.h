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

// Where the docked pair stands: the point table's and the command table's top-left corners.
struct DockedPlaces {
    QPoint pointTable;
    QPoint comTable;
};
// Slides the docked pair as a whole so that it stays inside `area` (the main window's area for
// its windows), as far as it fits; where it does not, its left and top edges stay in view.
DockedPlaces KeptInView(const DockedPlaces& places, const QSize& pointTable, const QSize& comTable,
                        const QSize& area);
// Docks one frame to the other, the frame the user moves (`pointTableLeads` or not) standing
// where it is unless the pair would leave the area.
void DockFrames(QWidget* pointFrame, QWidget* comFrame, bool pointTableLeads);

// The frame a tool window sits in (its sub-window of the main window), or the window itself.
QWidget* ToolFrame(QWidget* window);

// Puts a tool window where the user sees it: restored when minimised, the current window, on top
// of the others and brought whole into view where it fits.
void ShowToolWindowInView(QWidget* window);

// Calls `activation(true)` when the frame of `window` becomes the active window and
// `activation(false)` when it stops being it, and `stateChange` when the frame is minimised,
// maximised or restored. Does nothing until the window sits in a frame; call it when the window
// is first shown.
void WatchToolFrame(QWidget* window, std::function<void(bool)> activation, std::function<void()> stateChange);

} // namespace torvex106
