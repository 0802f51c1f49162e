#pragma once

#include "gen1/protocol/CellCheck.h"
#include "gen1/protocol/PointTables.h"

#include <QString>
#include <array>
#include <vector>

namespace torvex106 {

// The seven value columns of the point table, in window and file order.
enum class PointColumn { PosTor, AbsInc, Position, Velocity, AccConst, WaitTime, NextStart };
constexpr int kPointColumnCount = 7;

struct PointColumnRule {
    const char* boxName = nullptr; // the text boxes' control name
    int typingLimit;     // characters the user may type
    CellLimits limits;
    FileLineWidth fileWidth; // the field's type, as a file line converts to it
};
const PointColumnRule& RuleOf(PointColumn column);

std::int32_t FieldValue(const PointRow& row, PointColumn column);
// `value` must fit the field's type (the column's limits or its file width).
void SetFieldValue(PointRow& row, PointColumn column, std::int32_t value);

// Mode = PosTor + 8 x AbsInc + 16 x NextStart.
void PackPointMode(PointRow& row);
// PosTor, AbsInc and NextStart from bits 0-2, 3 and 4-5 of Mode; the other bits are ignored.
void UnpackPointMode(PointRow& row);

// The write command of one point, unframed: axis digit, "TW" (non-volatile) or "TT" (RAM only),
// the point number, then mode, position, velocity select, acceleration select and wait time, each
// after a ";", all in upper-case hexadecimal (a negative position in 8 digits). It sends Mode as
// stored: PackPointMode must have run for the row.
QString BuildPointRowWriteCommand(const PointRow& row, int point, int axis, bool nonVolatile);

// The point table text file (.tbl): the header, then the seven fields of points 0 to 63.
inline const QString kPointTableHeader = QStringLiteral("Zanth-Servo point table data file");
constexpr int kPointTableFileValues = kPointColumnCount * kPointCount;
constexpr int kPointTableFileLines = 1 + kPointTableFileValues;
std::vector<std::int32_t> PointTableFileValues(const PointRowTable& table);

} // namespace torvex106
