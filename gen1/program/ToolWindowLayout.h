#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QMdiSubWindow;

namespace torvex106 {

// What the user does in a window: fills in a table, sends commands, or only watches it. Where the
// room is short, the controls of the tables stay uncovered first, then those of the windows the
// user sends commands from, and the windows the user watches give way.
enum class WindowUse { Table, Command, Watch };

// A tool window's frame as the start-up places it, in frame coordinates: its size, its title bar
// (where the user takes hold of it), the controls the user reaches for (its buttons, and its tab
// bars), the fields the user reads and types in, the place its window takes when it loads, if it
// takes one, and what the user does in it.
struct FrameShape {
    QSize size;
    QRect titleBar;
    QList<QRect> buttons;
    QList<QRect> tabBars;
    QList<QRect> fields;
    std::optional<QPoint> ownPlace;
    WindowUse use = WindowUse::Table;
    bool operator==(const FrameShape&) const = default;
};

// Where the frames go, and the order they lie in where that is not the order they were shown in.
struct FramesLaidOut {
    QList<QPoint> places;
    // The frames' indexes from the bottom of the stack to its top; empty where they keep the order
    // they were shown in.
    QList<qsizetype> stacking;
};

// The shape of `frame` as it stands.
FrameShape ShapeOf(const QMdiSubWindow& frame);

// The frames at `places` as one frame that holds them all, its corner at the top-left of their
// bounding box: the title bar and the use are the first frame's, the controls and fields all of
// theirs.
FrameShape JoinedShape(const QList<FrameShape>& frames, const QList<QPoint>& places);

// Where the frames go inside `room`, given in the order they are shown (each shown above those
// before it). A frame takes its own place where that lies inside the room and hides no title bar or
// control of the frames before it; otherwise its best place beside them: where it hides the least
// of their title bars, then of their controls (a table's before a command window's before a watched
// one's), then of their fields, then of them (the top-most, then left-most such place on a grid of
// `step` pixels). Where frames still overlap, each frame not in its own place moves in turn to its
// best place among all the others, a few rounds over. So the frames lie side by side as far as the
// room allows, in the order they were shown.
//
// Where that still hides a title bar or control, the tables lie on top, the watched frames below
// them down the room's right edge, a title bar apart, and the command windows at the bottom. The
// tables keep their buttons out of a spot in a corner of the room as large as the largest other
// frame (the top right corner where they can, else the one where they hide the least): whichever
// of these the user brings forward has a place there that hides none of the tables' buttons.
// Within that, the tables, then the command windows, take their best places as above, no table
// hiding another's controls whichever of the two lies above: the user can take hold of each frame
// and reach the controls of as many as the room allows.
//
// A frame wider (taller) than the room starts at its left (top) edge.
FramesLaidOut LayOutFrames(const QList<FrameShape>& frames, QSize room, int step);

// Where `frame`, shown above `others` (which lie at `places`), hides the least of them inside `room`:
// the least of the tables' buttons, then of their other controls, then of title bars, then as
// LayOutFrames counts it; `at` unless another place on the grid of `step` pixels, or beside another
// frame, is better.
QPoint PlaceOnTop(const QList<FrameShape>& others, const QList<QPoint>& places, const FrameShape& frame,
                  QPoint at, QSize room, int step);

} // namespace torvex106
