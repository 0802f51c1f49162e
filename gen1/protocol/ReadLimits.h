#pragma once

#include "gen1/protocol/ModuleRecords.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "platform/ValuesOutsideLimits.h"

#include <cstdint>
#include <span>
#include <vector>

namespace torvex106 {

// The values a reply read from the drive brings, each judged by the limits that typed values and
// files already apply to its item: a parameter's `ParamMin`/`ParamMax`, a point column's and a
// command-table cell's limits. One number space for the items of the three tables.
using ReadValues = std::vector<platform::ReadValue>;

// Parameters `first` on, one value each.
ReadValues ParameterReads(const ParameterTable& table, int first, std::span<const std::int32_t> values);
// The seven columns of point row `point` (the mode's parts always lie inside their limits).
ReadValues PointRowReads(int point, const PointRow& row);
ReadValues PointTableReads(const PointRows& rows);
// Command-table cell `cell` (0 to 27).
ReadValues ComCellReads(int cell, std::int32_t value);
ReadValues ComTableReads(const ComTableReply& reply);

} // namespace torvex106
