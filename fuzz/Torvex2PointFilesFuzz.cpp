// Arbitrary bytes as the point-table editor meets them: lines of a first-generation point or
// command table, and text typed into any grid column, stored into a point.
#include "gen2/protocol/OldPointImport.h"
#include "gen2/protocol/PointFieldRules.h"
#include "gen2/protocol/PointTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex2;
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto points = ParseOldPointTable(lines);
    const auto commands = ParseOldCommandTable(lines);
    PointTableWords words{};
    if (points && commands) ApplyOldPointTable(*points, *commands, words);

    PointRowTexts row;
    for (int c = 0; c < kPointColumnCount; ++c)
        row[std::size_t(c)] = ApplyPointFieldRule(PointColumn(c), text, QStringLiteral("-1/1255"));
    StorePointRow(row, std::span<std::int32_t, kWordsPerPoint>(words.data(), kWordsPerPoint));
    row.fill(text);
    StorePointRow(row, std::span<std::int32_t, kWordsPerPoint>(words.data(), kWordsPerPoint));
    return 0;
}
