#pragma once

#include <QPoint>
#include <QSize>
#include <vector>

namespace torvex2 {

// Where frames of the given sizes go, in their order, so that none covers another: each at the
// leftmost and then highest spot still free within `height`, which leaves the room to the right
// open. A frame taller than `height` goes to the top of a column of its own.
std::vector<QPoint> PlaceSideBySide(const std::vector<QSize>& sizes, int height);

} // namespace torvex2
