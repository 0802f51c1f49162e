#pragma once

#include "gen1/protocol/PointTables.h"

#include <QStringView>
#include <cstdint>
#include <optional>

namespace torvex106 {

// The replies of the one-item reads and of the driver-version query, each decoded only when it is
// exactly whole: the axis digit, the code, then the item's hexadecimal digits and nothing more.

// "PR" and "CR" carry 8 digits, "VR" and "QR" 4 (read as a signed 16-bit value).
std::optional<std::int32_t> DecodeOneItemValue(QStringView frame, int digits);

// "TR": one point row laid out as a row of "ta"; its last separator may be there or not.
std::optional<PointRow> DecodePointRead(QStringView frame);

// The answer to "PR77": the driver version x 100, which must fit a 16-bit value.
std::optional<int> DecodeDriverVersion(QStringView frame);

} // namespace torvex106
