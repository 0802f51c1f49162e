#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QMdiSubWindow;

namespace platform {

// How much wider the frame must be for its title bar to show the whole title as the frame's style
// draws it (a style may elide it short of its label's edge); 0 when it does.
int TitleShortfall(const QMdiSubWindow& frame);

// The texts the frame's title bar draws as it stands, as its style shows them (elided or whole).
QString DrawnTitle(QMdiSubWindow& frame);

// Grows the frame so that its window's contents and its whole title show, within `room`. A
// frame only takes its content's size hint when it is added; its title and later texts are not
// counted.
void FitFrameToContents(QMdiSubWindow& frame, QSize room);

// Where a frame of `size` overlaps the frames `taken` least within `room` (the top-most, then
// left-most such place on a grid of `step` pixels): the place a frame takes when nothing places it.
QPoint LeastOverlapPlace(QSize size, const QList<QRect>& taken, QSize room, int step);

} // namespace platform
