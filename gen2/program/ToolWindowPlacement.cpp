#include "gen2/program/ToolWindowPlacement.h"

#include <QRect>
#include <algorithm>
#include <set>

namespace torvex2 {

std::vector<QPoint> PlaceSideBySide(const std::vector<QSize>& sizes, int height) {
    std::vector<QPoint> positions;
    std::vector<QRect> placed;
    for (const QSize& size : sizes) {
        // A free spot that is not in the area's corner has a frame placed before on its left or
        // above it; the right of all of them is always free.
        std::set<int> lefts{0}, tops{0};
        for (const QRect& other : placed) {
            lefts.insert(other.right() + 1);
            tops.insert(other.bottom() + 1);
        }
        const auto free = [&](const QRect& rect) {
            return std::none_of(placed.begin(), placed.end(),
                                [&](const QRect& other) { return rect.intersects(other); });
        };
        QRect spot(QPoint(*lefts.rbegin(), 0), size);
        for (auto left = lefts.begin(); left != lefts.end() && spot.left() > *left; ++left) {
            const auto top = std::find_if(tops.begin(), tops.end(), [&](int y) {
                const QRect rect(QPoint(*left, y), size);
                return rect.bottom() < height && free(rect);
            });
            if (top != tops.end()) spot.moveTopLeft(QPoint(*left, *top));
        }
        positions.push_back(spot.topLeft());
        placed.push_back(spot);
    }
    return positions;
}

} // namespace torvex2
