#pragma once

#include "gen2/tools/PrmDefinitions.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace torvex2 {

// The command texts of the paged parameter transfer (before framing with the axis address).

// "R;00", "R;01" or "R;02"; any block other than 1 or 2 reads block 0.
QString ParamReadCommandText(int block);

// "W;0b;" then each value of the block as hexadecimal followed by ";", then the 16-bit sum of
// the values as 32-bit hexadecimal (so a sum of 32768 or more goes as FFFF....). Any block other
// than 1 or 2 writes block 0.
QString ParamWriteCommandText(int block, const PrmTexts& texts);

inline QString FlashCommandText() {
    return QStringLiteral("FLASH");
}

// The 32-bit value a parameter text stands for: a hexadecimal field by its digits, a decimal
// field read leniently, rounded (halves to even) and limited to 32 bits.
std::int32_t PrmTextValue(int n, QStringView text);

// The text a field shows for a value from the driver or a file: hexadecimal fields upper case
// without leading zeros (negative as eight digits), decimal fields with a leading blank before a
// non-negative value.
QString PrmValueText(int n, std::int32_t value);

// The texts of a block read from the driver, or nothing when the reply's sum field (the field
// after the block's values) does not match the 16-bit sum of its values, or fields are missing.
std::optional<std::vector<QString>> DecodeParamReadBlock(int block, std::span<const std::int32_t> fields);

} // namespace torvex2
