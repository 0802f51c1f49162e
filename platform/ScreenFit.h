#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace platform {

// The part of the screen a window may take (the screen less task bars and docks): of the screen
// the window is on, else of the primary screen.
QRect AvailableArea(const QWidget& window);

// Sizes a top-level window to `wanted` where that fits the available area with the window's frame,
// else to as much as fits, and places its frame inside the area. Call it before the window is first
// shown: until then the window system's frame is unknown and a usual title bar and border are
// counted instead.
void FitWindowToScreen(QWidget& window, QSize wanted);

// Moves a frame inside a room that starts at (0, 0), as far as it has to: where the frame is larger
// than the room, its top-left corner stays at the room's.
void ClampIntoRoom(QWidget& frame, QSize room);

// Brings a frame whole into the visible part of its area: scrolled into view where it fits,
// otherwise shrunk to the view (no smaller than its window allows) with its top-left corner in
// view. A window built so that its bulk scrolls keeps its own buttons inside its frame then.
void BringIntoView(QMdiSubWindow& frame);

// What the user's pick of a window (a Window menu item, a click, the window needing the user)
// does: shows the frame (restored when it was minimised), makes it the current window on top of
// the others and brings it into view.
void ShowInView(QMdiSubWindow& frame);

} // namespace platform
