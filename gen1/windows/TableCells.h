#pragma once

#include <QColor>
#include <QLineEdit>

namespace torvex106 {

// Back colours of the point and command table cells.
QColor EditedCellColor();     // changed in the window, not yet written
QColor LoadedCellColor();     // taken from a file, not yet written
QColor PlainCellColor(int n); // as on the driver: light pink for odd rows and cells, white for even

// The back colour of a text box or label, kept while the control is disabled.
void SetCellColor(QWidget* cell, const QColor& color);
QColor CellColor(const QWidget* cell);

// Limits what the user types into `box` to `characters` without cutting texts that the program
// writes into it (a driver's value may be longer than anyone may type).
void SetTypingLimit(QLineEdit* box, int characters);

} // namespace torvex106
