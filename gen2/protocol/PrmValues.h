#pragma once

#include "gen2/protocol/Framing.h"
#include "gen2/protocol/PrmDefinitions.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace torvex2 {

// The fields as the write request takes them: each text with its hexadecimal tag.
std::vector<ParamFieldText> ParamFieldTexts(const PrmTexts& texts);

// The 32-bit value a parameter text stands for: a hexadecimal field by its digits, a decimal
// field read leniently, rounded (halves to even) and limited to 32 bits.
std::int32_t PrmTextValue(int n, QStringView text);

// The text a field shows for a value from the driver or a file: hexadecimal fields upper case
// without leading zeros (negative as eight digits), decimal fields with a leading blank before a
// non-negative value.
QString PrmValueText(int n, std::int32_t value);

// The texts of a block read from the driver, or nothing when the reply does not carry exactly the
// block's values and its sum field, or the sum field does not match the 16-bit sum of the values.
std::optional<std::vector<QString>> DecodeParamReadBlock(int block, std::span<const std::int32_t> fields);

} // namespace torvex2
