#pragma once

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

// Sizes the frame to what its window's contents and its whole title need, within `room`: smaller
// as well as larger.
void SizeFrameToContents(QMdiSubWindow& frame, QSize room);

} // namespace platform
