#include "gen2/program/ToolWindowPlacement.h"

#include <QRect>
#include <algorithm>
#include <climits>
#include <optional>
#include <set>

namespace torvex2 {

namespace {

// The leftmost and then highest spot for a frame of `size` that covers none of `placed`, starts at
// `left` or further right and ends before `right` and `bottom`. A free spot that is not in the
// corner has a frame placed before on its left or above it.
std::optional<QPoint> FirstFreeSpot(QSize size, const std::vector<QRect>& placed, int left, int right,
                                    int bottom) {
    std::set<int> lefts{left}, tops{0};
    for (const QRect& other : placed) {
        if (other.right() + 1 > left) lefts.insert(other.right() + 1);
        tops.insert(other.bottom() + 1);
    }
    for (int left : lefts) {
        for (int top : tops) {
            const QRect rect(QPoint(left, top), size);
            if (rect.right() < right && rect.bottom() < bottom &&
                std::none_of(placed.begin(), placed.end(),
                             [&](const QRect& other) { return rect.intersects(other); }))
                return rect.topLeft();
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<QPoint> PlaceSideBySide(const std::vector<QSize>& sizes, QSize room) {
    std::vector<std::optional<QPoint>> positions(sizes.size());
    std::vector<QRect> placed;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        positions[i] = FirstFreeSpot(sizes[i], placed, 0, room.width(), room.height());
        if (positions[i]) placed.emplace_back(*positions[i], sizes[i]);
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (positions[i]) continue;
        // Wholly beyond the right edge: a frame cut by the edge would show part of its controls.
        // The right of all frames is always free.
        int rightmost = room.width();
        for (const QRect& other : placed)
            rightmost = std::max(rightmost, other.right() + 1);
        positions[i] = FirstFreeSpot(sizes[i], placed, room.width(), INT_MAX, room.height())
                           .value_or(QPoint(rightmost, 0));
        placed.emplace_back(*positions[i], sizes[i]);
    }
    std::vector<QPoint> result;
    for (const auto& position : positions)
        result.push_back(*position);
    return result;
}

} // namespace torvex2
