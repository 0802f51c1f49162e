/*
 * Maps the flat cell numbers of the command table to its velocity, acceleration time and torque
 * arrays, and builds write commands, file values and key steps on that numbering. ComCellRuleOf
 * turns a cell number into a column and item; reading, writing and command building all go through
 * it. The table belongs to the caller, and the only thing kept here is the constant list of file
 * cells.
 */
#include "gen1/protocol/ComTableRules.h"

#include "gen1/protocol/ModuleRecords.h"
#include "platform/NumberText.h"
#include "shared/RowStep.h"

namespace torvex106 {

namespace {
constexpr int kLastAtcCell = 19;
constexpr int kFirstShownTorqueCell = 21;

constexpr CellLimits kVelocityLimits{0, 4500};
constexpr CellLimits kAtcLimits{1, 999999};
constexpr CellLimits kTorqueLimits{0, 15000};
} // namespace

// Cell 20 is both the hidden cell and the torque base, so the order of the tests decides: it comes
// out as acceleration time 10, and cell 21 as torque 1. The item later indexes an array unchecked,
// so the cell must be a valid one.
ComCellRule ComCellRuleOf(int cell) {
    if (cell < kFirstAtcCell) return {ComColumn::Velocity, cell, kVelocityLimits, 4, FileLineWidth::Int16};
    if (cell <= kHiddenComCell)
        return {ComColumn::Atc, cell - kFirstAtcCell, kAtcLimits, 6, FileLineWidth::Int32};
    return {ComColumn::Torque, cell - kFirstTorqueCell, kTorqueLimits, 5, FileLineWidth::Int16};
}

std::int32_t ComCellValue(const ComTable& table, int cell) {
    const ComCellRule rule = ComCellRuleOf(cell);
    const auto item = std::size_t(rule.item);
    switch (rule.column) {
    case ComColumn::Velocity:
        return table.ComVelocity[item];
    case ComColumn::Atc:
        return table.ComAtc[item];
    case ComColumn::Torque:
        return table.ComTorque[item];
    }
    return 0;
}

void SetComCellValue(ComTable& table, int cell, std::int32_t value) {
    const ComCellRule rule = ComCellRuleOf(cell);
    const auto item = std::size_t(rule.item);
    switch (rule.column) {
    case ComColumn::Velocity:
        // The cast keeps only 16 bits; values already clamped to the column's limits fit.
        table.ComVelocity[item] = std::int16_t(value);
        break;
    case ComColumn::Atc:
        table.ComAtc[item] = value;
        break;
    case ComColumn::Torque:
        table.ComTorque[item] = std::int16_t(value);
        break;
    }
}

// The size is kComCellCount less the hidden cell, so the two must change together.
const std::array<int, 27>& ComFileCells() {
    static const std::array<int, 27> cells = [] {
        std::array<int, 27> list{};
        int n = 0;
        for (int cell = 0; cell < kComCellCount; ++cell)
            if (cell != kHiddenComCell) list[std::size_t(n++)] = cell;
        return list;
    }();
    return cells;
}

QString BuildComCellWriteCommand(const ComTable& table, int cell, int axis, bool nonVolatile) {
    // Indexed by ComColumn, so the letters must follow the order of that enum. Cell 22 holding
    // 5000, sent to RAM only, gives "QT", item 2 and the value 1388 in hexadecimal.
    static const std::array<const char*, 3> kCodes{"V", "C", "Q"};
    const ComCellRule rule = ComCellRuleOf(cell);
    const std::int32_t value = ComCellValue(table, cell);
    // Negative values go out in the two's complement of their element's width.
    const QString valueText =
        rule.column == ComColumn::Atc ? platform::Hex32(value) : platform::Hex16(std::int16_t(value));
    return AxisDigit(axis) + QLatin1String(kCodes[std::size_t(rule.column)]) + (nonVolatile ? u'W' : u'T') +
           platform::Hex32(rule.item) + u';' + valueText;
}

std::vector<std::int32_t> ComTableFileValues(const ComTable& table) {
    std::vector<std::int32_t> values;
    for (int cell : ComFileCells())
        values.push_back(ComCellValue(table, cell));
    return values;
}

int NextComCell(int cell, int keyCode) {
    const bool forward = keyCode == rowstep::kKeyEnter || keyCode == rowstep::kKeyDown;
    // Both crossings of the hidden cell come before the plain step, which would land on it: Down
    // at 19 gives 21, Up at 21 gives 19.
    if (forward && cell == kLastAtcCell) return kFirstShownTorqueCell;
    if (keyCode == rowstep::kKeyUp && cell == kFirstShownTorqueCell) return kLastAtcCell;
    return rowstep::StepFieldIndex(cell, keyCode, kComCellCount);
}

} // namespace torvex106
