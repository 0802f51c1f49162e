/*
 * Computes the grid's box positions from one table of column widths, and the window's control
 * positions from fixed offsets. The scroll maxima and the whole-page size combine both: they set
 * the strip's size against the viewport LayoutForSize gives for the smallest window. No state is
 * kept, so calls may come in any order.
 */
#include "gen2/protocol/TblWritLayout.h"

#include <algorithm>
#include <cmath>

namespace torvex2::tblwrit {

namespace {
// Box widths of the 17 columns in grid order; the branch and loop columns are as wide as their
// headings need.
constexpr std::array<int, kPointColumnCount> kColumnWidths{480, 1200, 720,  720,  720, 480, 840, 480, 960,
                                                           960, 960,  1020, 1020, 600, 480, 600, 720};
constexpr int kHorizontalMargin = 115;
} // namespace

// Sums the widths of the columns before this one: the third column starts at 480 + 1200 = 1680.
int ColumnLeft(PointColumn column) {
    int left = 0;
    for (int c = 0; c < int(column); ++c)
        left += kColumnWidths[std::size_t(c)];
    return left;
}

int ColumnWidth(PointColumn column) {
    return kColumnWidths[std::size_t(column)];
}

QSize GridStripSize() {
    return {ColumnLeft(PointColumn::LPCLR) + ColumnWidth(PointColumn::LPCLR), kPointsPerPage * kRowHeight};
}

QRect BoxRect(PointColumn column, int row) {
    return {ColumnLeft(column), row * kRowHeight, ColumnWidth(column), kRowHeight};
}

int HorizontalScrollMaximum() {
    return std::max(0,
                    GridStripSize().width() + kHorizontalMargin - LayoutForSize(kMinimumSize).viewportWidth);
}

int VerticalScrollMaximum() {
    return std::max(0, GridStripSize().height() - LayoutForSize(kMinimumSize).viewportHeight);
}

// With value 0, start 6000, extent 960, viewport 6600 and margin 115, the end 6960 is hidden and
// the result is 475. The far edge is tested first, so a span larger than the viewport can show its
// end rather than its start. The result is not clamped to the scroll range.
int ScrollToShow(int value, int start, int extent, int viewport, int margin) {
    if (start + extent > viewport + value) return start + extent + margin - viewport;
    if (value > start) return start;
    return value;
}

// Swaps the smallest window's viewport height, 6200 - 3180 = 3020, for the height of all rows;
// this works because the viewport is the window height less a constant.
QSize WholePageSize() {
    const int rowsHeight = GridStripSize().height();
    return KeptWindowSize({kMinimumSize.width(),
                           kMinimumSize.height() - LayoutForSize(kMinimumSize).viewportHeight + rowsHeight});
}

QSize KeptWindowSize(QSize size) {
    return {std::clamp(size.width(), kMinimumSize.width(), kMaximumSize.width()),
            std::clamp(size.height(), kMinimumSize.height(), kMaximumSize.height())};
}

// Sizes are not checked: a height under 3180 gives a negative viewport height.
ResizeLayout LayoutForSize(QSize size) {
    const int w = size.width();
    const int h = size.height();
    ResizeLayout layout{};
    layout.viewportWidth = w - 2300;
    layout.vscrollLeft = w - 600;
    layout.fileReadTop = h - 1515;
    layout.fileWriteTop = h - 1035;
    layout.framesTop = h - 1755;
    layout.hscrollTop = h - 2115;
    layout.viewportHeight = h - 3180;
    return layout;
}

} // namespace torvex2::tblwrit
