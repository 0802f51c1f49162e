#pragma once

#include "gen1/protocol/PointTableReplyFields.h"
#include "gen1/state/Context.h"

#include <QString>

namespace torvex106 {

// The handlers of the point and command tables' replies; the index of the item in flight is the
// table's transfer's.

// "ta": all 64 points into the table and the window, every row clean; ends the read.
void ParseAllPoints(Context& context, const PointRows& rows);
// "ca": the command table's velocities, acceleration times 0 to 9 and torques 1 to 7, every cell
// clean; ends the read.
void ParseAllComTable(Context& context, const ComTableReply& reply);

// The row or cell is clean again and shows its plain colour.
void ResetPointRow(Context& context, int point);
void ResetComRow(Context& context, int cell);

// "TR": one point of a running one-item read; asks for the next until point 63.
void ParsePointRead(Context& context, const PointRow& row);
// "TW", "TT": the point is written; sends the next marked point or ends the write.
void OnPointWritten(Context& context);
// "VR", "CR", "QR": one cell of a running one-item read; asks for the next until cell 27.
void ParseVelocityRead(Context& context, std::int32_t value);
void ParseAccelRead(Context& context, std::int32_t value);
void ParseTorqueRead(Context& context, std::int32_t value);
// "VW", "VT", "CW", "CT", "QW", "QT": the cell is written; sends the next marked cell or ends.
void OnComTableWritten(Context& context);

} // namespace torvex106
