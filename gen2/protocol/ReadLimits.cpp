/*
 * Lists the values read from the driver, each with an item number and whether it lies within its
 * range. Parameters take items 0 to 109 and point columns follow.
 */
#include "gen2/protocol/ReadLimits.h"

#include "gen2/protocol/InputHelpers.h"
#include "gen2/protocol/PointFieldRules.h"
#include "gen2/protocol/PrmDefinitions.h"

namespace torvex2 {

namespace {

constexpr int kFirstPointItem = kParamCount;

bool InRange(double value, QStringView range) {
    const RangeEnds ends = ParseRange(range);
    return value >= ends.minimum && value <= ends.maximum;
}

} // namespace

ReadValues ParamBlockReads(int block, std::span<const std::int32_t> fields,
                           const platform::StringTable& texts) {
    const PrmBlock range = PrmBlockOf(block);
    ReadValues reads;
    // Stops at the block's count, so a trailing sum field is not listed, and at the end of a short
    // reply.
    for (int k = 0; k < range.count && std::size_t(k) < fields.size(); ++k) {
        const int n = range.first + k;
        const std::int32_t value = fields[std::size_t(k)];
        // Service parameters, 80 and up, count as in range without a lookup.
        reads.push_back({n, value, n >= kUserParamCount || InRange(value, texts.Text(PrmRangeTextId(n)))});
    }
    return reads;
}

ReadValues PointReads(int point, PointWordsView words, const platform::StringTable& texts) {
    // Going through the grid texts splits the flags word into its columns, so each is checked
    // against its own range.
    const PointRowTexts row = PointRowDisplay(words);
    ReadValues reads;
    for (int c = 0; c < kPointColumnCount; ++c) {
        const QString& text = row[std::size_t(c)];
        const std::int32_t value = text == kUnusedPointText ? -1 : PointTextValue(text);
        const QString range = texts.Text(PointColumnRuleOf(PointColumn(c)).rangeId);
        // Each point takes 17 items: point 2, column 3 is 110 + 34 + 3 = 147.
        reads.push_back({kFirstPointItem + point * kPointColumnCount + c, value, InRange(value, range)});
    }
    return reads;
}

} // namespace torvex2
