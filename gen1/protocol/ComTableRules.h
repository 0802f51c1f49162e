#pragma once

#include "gen1/protocol/CellCheck.h"
#include "gen1/protocol/PointTables.h"

#include <QString>
#include <array>
#include <vector>

namespace torvex106 {

// The first cell of each column, and the hidden cell: acceleration time 10, never shown, edited,
// saved or marked.
constexpr int kFirstAtcCell = 10;
constexpr int kHiddenComCell = 20;
constexpr int kFirstTorqueCell = 20; // the cell of the unused torque entry 0; torques start at 21

enum class ComColumn { Velocity, Atc, Torque };

// Where a cell's value lives and what it accepts.
struct ComCellRule {
    ComColumn column;
    int item; // velocity 0 to 9, acceleration time 0 to 10, torque 1 to 7
    CellLimits limits;
    int typingLimit;
    FileLineWidth fileWidth;
};
ComCellRule ComCellRuleOf(int cell);

std::int32_t ComCellValue(const ComTable& table, int cell);
// `value` must fit the cell's element (16 bits for velocities and torques).
void SetComCellValue(ComTable& table, int cell, std::int32_t value);

// The cells a command-table file holds, in file order: velocities, acceleration times 0 to 9,
// torques 1 to 7.
const std::array<int, 27>& ComFileCells();

// The write command of one cell, unframed: axis digit, "VW"/"CW"/"QW" (non-volatile) or
// "VT"/"CT"/"QT" (RAM only) by the cell's column, the item number, ";", the value, in upper-case
// hexadecimal.
QString BuildComCellWriteCommand(const ComTable& table, int cell, int axis, bool nonVolatile);

// The cell that Enter, Down or Up leads to: the next or previous cell, wrapping at the ends, and
// stepping over the hidden cell; any other key stays.
int NextComCell(int cell, int keyCode);

// The command table text file (.sct): the header, then the values of the file cells.
inline const QString kComTableHeader = QStringLiteral("Zanth-Servo v/a/t commands file");
constexpr int kComTableFileLines = 28;
std::vector<std::int32_t> ComTableFileValues(const ComTable& table);

} // namespace torvex106
