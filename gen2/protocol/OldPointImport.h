#pragma once

#include "gen2/protocol/PointTable.h"
#include "platform/TextFileLines.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace torvex2 {

// First-generation files that the point-table editor imports: the point-table text file (64 points
// of seven lines) and the command-table file whose velocities, acceleration times and torques
// the points refer to by number.
inline const QString kOldPointTableHeader = QStringLiteral("Zanth-Servo point table data file");
inline const QString kOldCommandTableHeader = QStringLiteral("Zanth-Servo v/a/t commands file");
constexpr int kOldPointCount = 64;

struct OldCommandTable {
    std::array<std::int32_t, 10> velocity{};  // rpm
    std::array<std::int32_t, 10> accelTime{}; // ms, at most 9999
    std::array<std::int32_t, 8> torque{};     // entries 1 to 7, in % (the file holds % x 100)
};

struct OldPoint {
    std::int16_t posTor = 0; // 0 position, 1 to 7 torque entry
    std::int16_t absInc = 0;
    std::int32_t position = 0;
    std::int16_t velocity = 0; // entry 0 to 9
    std::int16_t accConst = 0; // entry 0 to 9
    std::int32_t waitTime = 0;
    std::int16_t nextStart = 0;
};
using OldPointTable = std::array<OldPoint, kOldPointCount>;

using platform::ReadTextFileLines;

// The lines each file holds: the header and the values.
constexpr int kOldPointTableLines = 1 + 7 * 64;
constexpr int kOldCommandTableLines = 1 + 10 + 10 + 7;

// Each reads the value lines that follow the header line; nothing when a line is missing, is not a
// number or does not fit its field.
std::optional<OldCommandTable> ParseOldCommandTable(const QStringList& lines);
std::optional<OldPointTable> ParseOldPointTable(const QStringList& lines);

// Writes old points 0 to 63 into points 0 to 63; the other points stay as they are.
void ApplyOldPointTable(const OldPointTable& points, const OldCommandTable& commands,
                        std::span<std::int32_t, kPointWordCount> data);

} // namespace torvex2
