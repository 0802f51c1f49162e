#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QMdiSubWindow;

namespace torvex106 {

// A tool window's frame as the start-up places it, in frame coordinates: its size, its title bar
// (where the user takes hold of it), the controls the user reaches for (buttons and tab bars), the
// fields the user reads and types in, and the place its window takes when it loads, if it takes one.
struct FrameShape {
    QSize size;
    QRect titleBar;
    QList<QRect> controls;
    QList<QRect> fields;
    std::optional<QPoint> ownPlace;
};

// The shape of `frame` as it stands.
FrameShape ShapeOf(const QMdiSubWindow& frame);

// Where the frames go inside `room`, given in the order they are shown (each shown above those
// before it). A frame takes its own place where that lies inside the room and hides no title bar or
// control of the frames before it; otherwise its best place beside them: where it hides the least
// of their title bars, then of their controls, then of their fields, then of them (the top-most,
// then left-most such place on a grid of `step` pixels). Where frames still overlap, each frame not
// in its own place moves in turn to its best place among all the others, a few rounds over. So the
// frames lie side by side as far as the room allows, and where it does not, the user can still
// take hold of each and reach as many of their controls as the room allows. A frame larger than
// the room goes to its top-left corner.
QList<QPoint> LayOutFrames(const QList<FrameShape>& frames, QSize room, int step);

} // namespace torvex106
