#pragma once

#include <QSize>

class QMdiSubWindow;

namespace platform {

// How much wider the frame must be for its title bar to show the whole title; 0 when it does.
int TitleShortfall(const QMdiSubWindow& frame);

// Grows the frame so that its window's contents and its whole title show, within `room`. A
// frame only takes its content's size hint when it is added; its title and later texts are not
// counted.
void FitFrameToContents(QMdiSubWindow& frame, QSize room);

} // namespace platform
