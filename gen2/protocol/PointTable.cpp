/*
 * Converts points between their 13 stored words and the 17 texts of a grid row, and supplies start
 * and cleared values. The column tables drive both directions: PointRowDisplay and StorePointRow
 * walk the same entries, so a column added to a table is shown and stored alike. The page
 * functions apply these row functions to 32 consecutive points of the caller's table. Nothing is
 * kept between calls.
 */
#include "gen2/protocol/PointTable.h"

#include "gen2/protocol/InputHelpers.h"
#include "gen2/protocol/PointFieldRules.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <limits>

namespace torvex2 {

namespace {

// Works as an array index because the enumerators count up from 0 in grid order.
constexpr int col(PointColumn c) {
    return int(c);
}

// Columns that show one word as its number text.
struct NumberColumn {
    PointColumn column;
    int word;
};
// These 8 columns, the 4 optional ones, the 3 flags, Sense and Mcode make up all 17. A column left
// out of every group would show an empty text.
constexpr std::array<NumberColumn, 8> kNumberColumns{{
    {PointColumn::Locate, kWordMove},
    {PointColumn::Spd, kWordSpeed},
    {PointColumn::KGJit, kWordAccel},
    {PointColumn::Duel, kWordWait},
    {PointColumn::Jump, kWordNext},
    {PointColumn::Loop, kWordLoopCount},
    {PointColumn::JumpLp, kWordLoopBranch},
    {PointColumn::Trq, kWordTorque},
}};

// Columns where -1 (no point) shows as "-- ".
constexpr std::array<NumberColumn, 4> kOptionalPointColumns{{
    {PointColumn::JumpEx1, kWordBranch1},
    {PointColumn::JumpEx2, kWordBranch2},
    {PointColumn::JumpEx3, kWordBranch3},
    {PointColumn::LPCLR, kWordLoopClear},
}};

struct FlagColumn {
    PointColumn column;
    std::int32_t bit;
};
constexpr std::array<FlagColumn, 3> kFlagColumns{{
    {PointColumn::Inc, kFlagIncremental},
    {PointColumn::Renzoku, kFlagContinuous},
    {PointColumn::SLine, kFlagSCurve},
}};

// Takes 64 bits because a shifted field can exceed 32: an Mcode text of 10000000 shifted by 8
// gives 2560000000, which is stored as 2147483647.
std::int32_t saturate(std::int64_t value) {
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::int32_t PointTextValue(const QString& text) {
    return platform::SaturateToInt32(platform::ParseLeadingNumber(text));
}

PointRowTexts PointRowDisplay(PointWordsView point) {
    PointRowTexts row;
    for (const auto& [column, word] : kNumberColumns)
        row[col(column)] = platform::DecimalText(point[word]);
    for (const auto& [column, word] : kOptionalPointColumns)
        row[col(column)] = point[word] == -1 ? kUnusedPointText : platform::DecimalText(point[word]);
    // One word feeds five columns. Flags 0x215 show Inc 1, Renzoku 0, SLine 1, Sense 2 (0x10 >> 3)
    // and Mcode 2 (0x200 >> 8).
    const std::int32_t flags = point[kWordFlags];
    for (const auto& [column, bit] : kFlagColumns)
        row[col(column)] = platform::DecimalText((flags & bit) ? 1 : 0);
    row[col(PointColumn::Sense)] = QString::number((flags & kFlagSenseMask) >> kFlagSenseShift);
    row[col(PointColumn::Mcode)] = QString::number((flags & kFlagMcodeMask) >> kFlagMcodeShift);
    return row;
}

void StorePointRow(const PointRowTexts& row, PointWordsSpan point) {
    for (const auto& [column, word] : kNumberColumns)
        point[word] = PointTextValue(row[col(column)]);
    // Only the exact text "-- ", trailing blank included, stands for unused; anything else is read
    // as a number.
    for (const auto& [column, word] : kOptionalPointColumns)
        point[word] = row[col(column)] == kUnusedPointText ? -1 : PointTextValue(row[col(column)]);
    // The word is rebuilt from zero, not merged with the old one. Texts 1, 0, 1 with Sense 2 and
    // Mcode 2 give 1 + 4 + 16 + 512 = 533, which is 0x215 again.
    std::int64_t flags = 0;
    // Only a value of exactly 1 sets the bit; 2 or -1 leaves it clear.
    for (const auto& [column, bit] : kFlagColumns)
        if (PointTextValue(row[col(column)]) == 1) flags += bit;
    // Sense and Mcode are added without a mask, so they must already lie in 0 to 3 and 0 to 15 to
    // stay within their own bits.
    flags += std::int64_t(PointTextValue(row[col(PointColumn::Sense)])) << kFlagSenseShift;
    flags += std::int64_t(PointTextValue(row[col(PointColumn::Mcode)])) << kFlagMcodeShift;
    point[kWordFlags] = saturate(flags);
}

PointPageTexts PointPageDisplay(std::span<const std::int32_t, kPointWordCount> data, int page) {
    PointPageTexts texts;
    for (int row = 0; row < kPointsPerPage; ++row) {
        const int point = FirstPointOfPage(page) + row;
        // `page` must be 0 to 7, or the subspan leaves the table. Page 2, row 5 is point 69, whose
        // words start at index 69 * 13 = 897.
        texts[row] = PointRowDisplay(data.subspan(PointWordIndex(point, 0)).first<kWordsPerPoint>());
    }
    return texts;
}

// Overwrites the 32 points of this page and leaves the words of the other pages as they were.
void StorePointPage(const PointPageTexts& texts, std::span<std::int32_t, kPointWordCount> data, int page) {
    for (int row = 0; row < kPointsPerPage; ++row) {
        const int point = FirstPointOfPage(page) + row;
        StorePointRow(texts[row], data.subspan(PointWordIndex(point, 0)).first<kWordsPerPoint>());
    }
}

PointRowTexts DesignRowTexts() {
    PointRowTexts row;
    row.fill(QStringLiteral("0"));
    row[col(PointColumn::Spd)] = QStringLiteral("1");
    row[col(PointColumn::KGJit)] = QStringLiteral("1");
    for (const auto& optional : kOptionalPointColumns)
        row[col(optional.column)] = kUnusedPointText;
    return row;
}

PointRowTexts ClearedRowTexts(const platform::StringTable& texts) {
    PointRowTexts row;
    for (int c = 0; c < kPointColumnCount; ++c)
        row[c] = ClampDecimalText(QStringLiteral("0"), texts.Text(PointColumnRuleOf(PointColumn(c)).rangeId));
    // Must follow the clamping loop, which has also written a number into these four columns.
    for (const auto& optional : kOptionalPointColumns)
        row[col(optional.column)] = kUnusedPointText;
    return row;
}

void FillPointStartValues(std::span<std::int32_t, kPointWordCount> data, const platform::StringTable& texts) {
    constexpr int kStartRangeBase = 800;
    std::array<std::int32_t, kWordsPerPoint> start;
    // The branch and loop-clear words start unused; the others at 0 clamped into their start ranges.
    start.fill(-1);
    // Words 6, 7, 8 and 12 are missing from this list and so keep the -1 filled in above. The
    // range text of word w has id 800 + w, for example 811 for the torque.
    for (int word : {kWordMove, kWordSpeed, kWordAccel, kWordWait, kWordNext, kWordFlags, kWordLoopCount,
                     kWordLoopBranch, kWordTorque})
        start[std::size_t(word)] =
            platform::SaturateToInt32(ClampToRange(0, texts.Text(kStartRangeBase + word)));
    for (int point = 0; point < kPointCount; ++point)
        std::copy(start.begin(), start.end(), data.begin() + PointWordIndex(point, 0));
}

QString PointLabelText(int point) {
    return QStringLiteral("POINT") + QString::number(point);
}

} // namespace torvex2
