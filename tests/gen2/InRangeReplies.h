#pragma once

// Answers of a drive whose values lie inside the program's edit ranges, so that the program takes
// them at once (a value outside its range is asked for again before it counts).
#include "PointTestTexts.h"
#include "Torvex2Fixture.h"
#include "gen2/protocol/InputHelpers.h"
#include "gen2/protocol/PointTable.h"
#include "gen2/protocol/PrmDefinitions.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace torvex2 {

// A reply field as the driver writes it, so that the program reads back the same value.
inline QByteArray BlockField(std::int32_t value) {
    if (value >= 0x8000 && value <= 0xFFFF) return '0' + QByteArray::number(value, 16).toUpper();
    if (value < 0 && value >= -0x8000) return QByteArray::number(std::uint16_t(value), 16).toUpper();
    return QByteArray::number(std::uint32_t(value), 16).toUpper();
}

// "R" with `values` and the block's 16-bit sum (or `sumField` as given), unframed.
inline QByteArray ReadAnswer(const std::vector<std::int32_t>& values,
                             std::optional<QByteArray> sumField = std::nullopt) {
    QByteArray text = "R";
    std::uint16_t sum = 0;
    for (std::int32_t v : values) {
        text += ';' + BlockField(v);
        sum = std::uint16_t(sum + std::uint32_t(v));
    }
    return text + ';' + sumField.value_or(BlockField(std::int16_t(sum)));
}

// The same, framed as the drive sends it.
inline QByteArray ReadReply(const std::vector<std::int32_t>& values,
                            std::optional<QByteArray> sumField = std::nullopt) {
    return Reply(ReadAnswer(values, std::move(sumField)));
}

// Block `block` of a drive whose parameter n holds base + k (k counting from the block's first
// parameter), or the end of n's range nearest to it: the program takes such a block at once.
inline std::vector<std::int32_t> BlockValues(int block, std::int32_t base) {
    const PrmBlock range = PrmBlockOf(block);
    std::vector<std::int32_t> values(std::size_t(range.count));
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int n = range.first + int(k);
        values[k] =
            n < kUserParamCount
                ? std::int32_t(ClampToRange(base + std::int32_t(k), Torvex2Texts().Text(PrmRangeTextId(n))))
                : base + std::int32_t(k);
    }
    return values;
}

// "TBLR2" of a point inside every range, its acceleration time (1/9999) `accel`, unframed.
inline QByteArray PointAnswer(std::int32_t accel = 10) {
    const std::array<std::int32_t, kWordsPerPoint> words{-500, 3000, accel, 10, 256, 0, -1,
                                                         -1,   -1,   0,     0,  0,   -1};
    QByteArray text = "TBLR2";
    for (const std::int32_t word : words)
        text += ';' + QByteArray::number(std::uint32_t(word), 16).toUpper().rightJustified(8, '0');
    return text;
}

} // namespace torvex2
