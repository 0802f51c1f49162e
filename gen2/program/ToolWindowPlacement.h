#pragma once

#include <QPoint>
#include <QSize>
#include <vector>

namespace torvex2 {

// Where frames of the given sizes go so that none covers another: in their order, each that fits
// whole within `room` at the leftmost and then highest spot still free there; then the others, in
// their order, at the leftmost and highest spot free within the room's height wholly beyond its
// right edge, which leaves the room to the right open: no frame is cut through by the edge. A frame
// taller than the room goes to the top of a column of its own.
std::vector<QPoint> PlaceSideBySide(const std::vector<QSize>& sizes, QSize room);

} // namespace torvex2
