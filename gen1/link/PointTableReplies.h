#pragma once

#include "gen1/state/Context.h"

#include <QString>

namespace torvex106 {

// Handles the point and command tables' replies ("ta", "TR", "TW", "TT", "ca", "VR", "CR", "QR" and their
// writes).
void HandlePointTableReply(Context& context, const QString& code, const QString& frame);

// "ta": all 64 points into the table and the window, every row clean; ends the read. A reply that
// is not exactly whole is refused whole.
void ParseAllPoints(Context& context, const QString& frame);
// "ca": the command table's velocities, acceleration times 0 to 9 and torques 1 to 7, every cell
// clean; ends the read. A reply that is not exactly whole is refused whole.
void ParseAllComTable(Context& context, const QString& frame);

// The row or cell is clean again and shows its plain colour.
void ResetPointRow(Context& context, int point);
void ResetComRow(Context& context, int cell);

// "TR": one point of a running one-item read; asks for the next until point 63.
void ParsePointRead(Context& context, const QString& frame, int& index);
// "TW", "TT": the point is written; sends the next marked point or ends the write.
void OnPointWritten(Context& context, int& index);
// "VR", "CR", "QR": one cell of a running one-item read; asks for the next until cell 27.
void ParseVelocityRead(Context& context, const QString& frame, int& index);
void ParseAccelRead(Context& context, const QString& frame, int& index);
void ParseTorqueRead(Context& context, const QString& frame, int& index);
// "VW", "VT", "CW", "CT", "QW", "QT": the cell is written; sends the next marked cell or ends.
void OnComTableWritten(Context& context, int& index);

} // namespace torvex106
