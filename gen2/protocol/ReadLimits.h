#pragma once

#include "gen2/protocol/PointTable.h"
#include "platform/StringTable.h"
#include "platform/ValuesOutsideLimits.h"

#include <cstdint>
#include <span>
#include <vector>

namespace torvex2 {

// The values a reply read from the drive brings, each judged by the edit range that typed values
// already get for its item (the string table's range texts). One number space for parameters and
// points.
using ReadValues = std::vector<platform::ReadValue>;

// The values of parameter block `block` (its fields, the sum field left out or not): a user
// parameter by its range, a service parameter always inside (it has none).
ReadValues ParamBlockReads(int block, std::span<const std::int32_t> fields,
                           const platform::StringTable& texts);

// The words of point `point` as its grid row shows them, each column by its range.
ReadValues PointReads(int point, PointWordsView words, const platform::StringTable& texts);

} // namespace torvex2
