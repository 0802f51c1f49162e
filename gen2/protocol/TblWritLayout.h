#pragma once

#include "gen2/protocol/PointTable.h"

#include <QRect>
#include <QSize>

namespace torvex2 {

// Geometry of the point-table editor, in twips (15 twips = 1 pixel).
namespace tblwrit {

constexpr int kRowHeight = 300;
constexpr int kHeadingHeight = 600;
constexpr int kRowLabelWidth = 1080;
constexpr int kScrollBarThickness = 255;
constexpr int kGridTop = 1020;  // top of the row labels and the boxes
constexpr int kGridLeft = 1200; // left of the headings and the boxes
constexpr int kHeadingTop = kGridTop - kHeadingHeight;
constexpr int kMarginLeft = 120;

constexpr QSize kMinimumSize{8900, 6200};
constexpr QSize kMaximumSize{13500, 14000};
constexpr QSize kLoadSize{8900, 5500};

// Position of a column's box inside the box strip, and the strip's size.
int ColumnLeft(PointColumn column);
int ColumnWidth(PointColumn column);
QSize GridStripSize();
QRect BoxRect(PointColumn column, int row);

// The fixed scroll ranges: enough to bring every box into view in the smallest window.
int HorizontalScrollMaximum();
int VerticalScrollMaximum();

// The scroll value that brings the span [start, start + extent) of the strip into a viewport of
// `viewport` twips now scrolled to `value`: past the right (lower) edge it scrolls so the span ends
// `margin` before it; left of (above) the visible part it scrolls to the span's start.
int ScrollToShow(int value, int start, int extent, int viewport, int margin);

// The smallest window size that shows all 32 rows of a page without scrolling.
QSize WholePageSize();

// The window size the resize rule keeps: within the minimum and maximum in the normal state.
QSize KeptWindowSize(QSize size);

// Where the resize rule puts the controls that follow the window size.
struct ResizeLayout {
    int viewportWidth;  // HScroll1, Picture6, Picture7
    int vscrollLeft;    // VScroll1
    int fileReadTop;    // CmdFile(0)
    int fileWriteTop;   // CmdFile(1), CmdFlash
    int framesTop;      // Frame1, Frame2
    int hscrollTop;     // HScroll1
    int viewportHeight; // VScroll1, Picture5, Picture6
};
ResizeLayout LayoutForSize(QSize size);

} // namespace tblwrit
} // namespace torvex2
