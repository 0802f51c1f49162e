#pragma once

#include "gen2/protocol/ModuleRecords.h"
#include "platform/StringTable.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace torvex2 {

// The driver's point table: 256 points of 13 signed 32-bit words, shown 32 points a page.
constexpr int kPointCount = 256;
constexpr int kWordsPerPoint = 13;
constexpr int kPointWordCount = kPointCount * kWordsPerPoint;
constexpr int kPointsPerPage = 32;
constexpr int kPointPageCount = kPointCount / kPointsPerPage;
static_assert(PointBuffer::kPoints == kPointCount && PointBuffer::kWordsPerPoint == kWordsPerPoint &&
              PointBuffer::kPages == kPointPageCount);

// Transfer modes of a point transfer: all points, or page n as kXferFirstPage + n.
constexpr int kXferAllPoints = 9;
constexpr int kXferFirstPage = 10;

// The words of one point.
enum PointWord : int {
    kWordMove = 0,    // move amount, pulses
    kWordSpeed = 1,   // rpm
    kWordAccel = 2,   // ms from standstill to 3000 rpm
    kWordWait = 3,    // ms
    kWordNext = 4,    // next point; 256 ends the run
    kWordFlags = 5,   // mode flags, see below
    kWordBranch1 = 6, // input branches 1 to 3, -1 = unused
    kWordBranch2 = 7,
    kWordBranch3 = 8,
    kWordLoopCount = 9, // 0 and 1 = no loop
    kWordLoopBranch = 10,
    kWordTorque = 11,    // % of rated torque, 0 = no limit
    kWordLoopClear = 12, // point whose loop counter is cleared, -1 = unused
};

// Bits of the mode-flags word that have a column; every other bit is dropped when a page is stored.
constexpr std::int32_t kFlagIncremental = 0x1;
constexpr std::int32_t kFlagContinuous = 0x2;
constexpr std::int32_t kFlagSCurve = 0x4;
constexpr std::int32_t kFlagSenseMask = 0x18;
constexpr int kFlagSenseShift = 3;
constexpr std::int32_t kFlagMcodeMask = 0xF00;
constexpr int kFlagMcodeShift = 8;

// The grid's columns, in grid and tab order.
enum class PointColumn : int {
    Inc,
    Locate,
    Spd,
    KGJit,
    Duel,
    Renzoku,
    Jump,
    SLine,
    JumpEx1,
    JumpEx2,
    JumpEx3,
    Loop,
    JumpLp,
    Trq,
    Sense,
    Mcode,
    LPCLR
};
constexpr int kPointColumnCount = 17;

// The text that marks an unused branch or loop-clear point.
inline const QString kUnusedPointText = QStringLiteral("-- ");

using PointRowTexts = std::array<QString, kPointColumnCount>;
using PointPageTexts = std::array<PointRowTexts, kPointsPerPage>;
using PointTableWords = std::array<std::int32_t, kPointWordCount>;
using PointWordsView = std::span<const std::int32_t, kWordsPerPoint>;
using PointWordsSpan = std::span<std::int32_t, kWordsPerPoint>;

// The words of the program's point buffer.
inline std::span<std::int32_t, kPointWordCount> PointWords(PointBuffer& buffer) {
    return std::span<std::int32_t, kPointWordCount>(buffer.PointData.data(), kPointWordCount);
}

constexpr int PointWordIndex(int point, int word) {
    return point * kWordsPerPoint + word;
}
constexpr int PageOfPoint(int point) {
    return point / kPointsPerPage;
}
constexpr int FirstPointOfPage(int page) {
    return page * kPointsPerPage;
}

// The value of a grid text: its leading number, rounded halves to even, saturated to 32 bits.
std::int32_t PointTextValue(const QString& text);

// One point as the grid shows it, and the grid's texts of one row stored back into a point.
PointRowTexts PointRowDisplay(PointWordsView point);
void StorePointRow(const PointRowTexts& row, PointWordsSpan point);

// The 32 rows of a page, shown from and stored into the whole table.
PointPageTexts PointPageDisplay(std::span<const std::int32_t, kPointWordCount> data, int page);
void StorePointPage(const PointPageTexts& texts, std::span<std::int32_t, kPointWordCount> data, int page);

// The texts the grid holds before anything is shown, and those that clearing the page leaves.
PointRowTexts DesignRowTexts();
PointRowTexts ClearedRowTexts(const platform::StringTable& texts);

// Every point gets its start values: each word 0 clamped into its start range, -1 for the
// branch and loop-clear words.
void FillPointStartValues(std::span<std::int32_t, kPointWordCount> data, const platform::StringTable& texts);

// "POINT" and the point number, as the row labels and the CSV export write it.
QString PointLabelText(int point);

} // namespace torvex2
