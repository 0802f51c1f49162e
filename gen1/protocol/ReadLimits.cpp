/*
 * Turns values read from the drive into a list that pairs each with an item number and a mark
 * telling whether it lies inside its limits. A value outside is kept and marked, neither dropped
 * nor clamped. The whole-table functions are built from the single row and cell functions, so an
 * item has the same number however it was read.
 */
#include "gen1/protocol/ReadLimits.h"

#include "gen1/protocol/ComTableRules.h"
#include "gen1/protocol/PointRowRules.h"

namespace torvex106 {

namespace {

// Items: parameters 0 to 119, then the point table's fields, then the command-table cells.
constexpr int kFirstPointItem = kParameterCount;
// 120 + 64 x 7 = 568, so the cells take 568 to 595.
constexpr int kFirstComItem = kFirstPointItem + kPointCount * kPointColumnCount;

platform::ReadValue Judged(int item, std::int32_t value, CellLimits limits) {
    return {item, value, value >= limits.min && value <= limits.max};
}

void AppendReads(ReadValues& to, const ReadValues& reads) {
    to.insert(to.end(), reads.begin(), reads.end());
}

} // namespace

ReadValues ParameterReads(const ParameterTable& table, int first, std::span<const std::int32_t> values) {
    ReadValues reads;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto n = std::size_t(first) + i;
        // Values past parameter 119 are dropped: four values from 118 on give two reads. A
        // negative first becomes huge as unsigned and gives none.
        if (n >= std::size_t(kParameterCount)) break;
        reads.push_back(Judged(int(n), values[i], {table.ParamMin[n], table.ParamMax[n]}));
    }
    return reads;
}

ReadValues PointRowReads(int point, const PointRow& row) {
    ReadValues reads;
    for (int c = 0; c < kPointColumnCount; ++c) {
        const auto column = PointColumn(c);
        // Column 3 of point 2 is item 120 + 14 + 3 = 137. The point must be 0 to 63; 64 would run
        // into the cells' numbers.
        reads.push_back(Judged(kFirstPointItem + point * kPointColumnCount + c, FieldValue(row, column),
                               RuleOf(column).limits));
    }
    return reads;
}

ReadValues PointTableReads(const PointRows& rows) {
    ReadValues reads;
    for (int p = 0; p < kPointCount; ++p)
        AppendReads(reads, PointRowReads(p, rows[std::size_t(p)]));
    return reads;
}

ReadValues ComCellReads(int cell, std::int32_t value) {
    // Checked first, as the rule lookup and the item number need a real cell.
    if (cell < 0 || cell >= kComCellCount) return {};
    return {Judged(kFirstComItem + cell, value, ComCellRuleOf(cell).limits)};
}

ReadValues ComTableReads(const ComTableReply& reply) {
    ReadValues reads;
    for (const ReadComCell& cell : ComTableReplyCells(reply))
        AppendReads(reads, ComCellReads(cell.cell, cell.value));
    return reads;
}

} // namespace torvex106
