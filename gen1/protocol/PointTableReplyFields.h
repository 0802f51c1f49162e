#pragma once

#include "gen1/protocol/PointTables.h"

#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace torvex106 {

// Text positions below count from 1 after the STX: position 1 is the axis digit, 2 and 3 the code.

// One point row of 23 characters from position `start`: mode (4 digits), position (8), velocity
// select (1), acceleration select (1) and wait time (4, read 0 to 65535), each followed by a
// separator; PosTor, AbsInc and NextStart unpacked from the mode. Missing digits read as 0.
PointRow DecodePointRow(QStringView frame, int start);

// A point row as the drive sends it: the five hexadecimal fields, each followed by a separator.
inline constexpr QStringView kPointRowLayout = u"hhhh.hhhhhhhh.h.h.hhhh.";
constexpr int kPointRowReplyLength = 23;

// "ta": 64 rows from position 4; nothing unless the reply is exactly whole (its length and every
// digit; a separator may be any character).
constexpr int kAllPointsReplyLength = 3 + kPointCount * kPointRowReplyLength;
using PointRows = std::array<PointRow, kPointCount>;
std::optional<PointRows> DecodeAllPoints(QStringView frame);

// "ca": velocities 0 to 9 (4 digits from position 4, every 5), acceleration times 0 to 9 (8 digits
// from 54, every 9) and torques 0 to 7 (4 digits from 144, every 5; entry 0 is not read), each
// followed by a separator; nothing unless the reply is exactly whole.
constexpr int kAllComTableReplyLength =
    3 + 5 * kComVelocityCount + 9 * kComAtcCount + 5 * (kComTorqueCount + 1);
struct ComTableReply {
    std::array<std::int16_t, kComVelocityCount> velocity{};
    std::array<std::int32_t, kComAtcCount> atc{};
    std::array<std::int16_t, kComTorqueCount + 1> torque{}; // entries 1 to 7
};
std::optional<ComTableReply> DecodeAllComTable(QStringView frame);

// The command-table cells a "ca" reply fills, in reply order, with their values.
struct ReadComCell {
    int cell;
    std::int32_t value;
};
std::vector<ReadComCell> ComTableReplyCells(const ComTableReply& reply);

} // namespace torvex106
