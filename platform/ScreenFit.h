#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>

class QMdiSubWindow;
class QWidget;

namespace platform {

// The part of the screen a window may take (the screen less task bars and docks): of the screen
// the window is on, else of the primary screen.
QRect AvailableArea(const QWidget& window);

// Whether the window system has framed the top-level `window` and says how (a window manager does
// so a little after the window is first shown): until then its frame is not known.
bool FrameKnown(const QWidget& window);

// The top-level `window`'s frame on the screen as the window system drew it; its client area while
// the frame is not known.
QRect FrameOnScreen(const QWidget& window);

// The largest size a top-level window may take with its frame inside the available area.
QSize RoomOnScreen(const QWidget& window);

// Runs `arrange` on `window` laid out as it will show but not yet on the screen: its widgets have
// their real sizes and places, and the window system has not seen the window, so that `arrange` may
// size and place it (FitWindowToScreen) from what it holds. The window is hidden afterwards, ready
// to be shown where it was placed: a window manager frames a shown window later, and a window moved
// before that is taken for its client area and framed above it.
void ArrangeBeforeShowing(QWidget& window, const std::function<void()>& arrange);

// Sizes a top-level window to `wanted` where that fits the available area with the window's frame,
// else to as much as fits, and places its frame inside the area. Call it before the window is first
// shown, or once its frame is known: until the frame is known a usual title bar and border are
// counted, and a window manager may yet frame the window where it stands.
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
