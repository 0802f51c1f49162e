/*
 * Decodes the drive's hexadecimal replies from fixed text positions. The two whole-table decoders
 * compare the entire frame with its layout first, so their field reads find every digit in place.
 * DecodePointRow makes no such check itself. A decoded command table can then be flattened into
 * cells by ComTableReplyCells.
 */
#include "gen1/protocol/PointTableReplyFields.h"

#include "gen1/protocol/ComTableRules.h"
#include "gen1/protocol/HexField.h"
#include "gen1/protocol/PointRowRules.h"

namespace torvex106 {

namespace {
// The field of `digits` characters at the 1-based text position; what lies beyond the text is
// not there.
QStringView FieldAt(QStringView frame, int position, int digits) {
    // Positions count from 1 and the view from 0, so position 4 is index 3. Past the end, mid()
    // gives a shorter or empty view.
    return frame.mid(position - 1, digits);
}
} // namespace

// Each offset is the previous one plus that field's digits and its separator: 0, 5, 14, 16, 18,
// and 23 for the next row.
PointRow DecodePointRow(QStringView frame, int s) {
    PointRow row;
    // The narrowing to 16 bits makes FFFF come out as -1, with all bits kept.
    row.Mode = std::int16_t(HexFieldToLong(FieldAt(frame, s, 4)));
    row.Position = HexFieldToLong(FieldAt(frame, s + 5, 8));
    row.Velocity = std::uint8_t(HexFieldToLong(FieldAt(frame, s + 14, 1)));
    row.AccConst = std::uint8_t(HexFieldToLong(FieldAt(frame, s + 16, 1)));
    // Wait times reach 65535, so FFFF must not turn negative here.
    row.WaitTime = HexFieldToLongUnsigned(FieldAt(frame, s + 18, 4));
    // Has to come after Mode is set, since the three parts are taken from it.
    UnpackPointMode(row);
    return row;
}

// Rows follow one another without a gap: point 0 starts at 4, point 1 at 27.
std::optional<PointRows> DecodeAllPoints(QStringView frame) {
    static const QString layout =
        kReplyHeadLayout.toString() + kPointRowLayout.toString().repeated(kPointCount);
    if (!MatchesReplyLayout(frame, layout)) return std::nullopt;
    PointRows rows;
    for (int p = 0; p < kPointCount; ++p)
        rows[std::size_t(p)] = DecodePointRow(frame, 4 + kPointRowReplyLength * p);
    return rows;
}

// The blocks start where the one before ends: 4 + 10 x 5 = 54 and 54 + 10 x 9 = 144. The layout
// counts eight torques, because entry 0 is sent too; the loop skips it and starts at 149.
std::optional<ComTableReply> DecodeAllComTable(QStringView frame) {
    static const QString layout = kReplyHeadLayout.toString() +
                                  QStringLiteral("hhhh.").repeated(kComVelocityCount) +
                                  QStringLiteral("hhhhhhhh.").repeated(kComAtcCount) +
                                  QStringLiteral("hhhh.").repeated(kComTorqueCount + 1);
    if (!MatchesReplyLayout(frame, layout)) return std::nullopt;
    ComTableReply reply;
    for (int i = 0; i < kComVelocityCount; ++i)
        reply.velocity[std::size_t(i)] = std::int16_t(HexFieldToLong(FieldAt(frame, 4 + 5 * i, 4)));
    for (int i = 0; i < kComAtcCount; ++i)
        reply.atc[std::size_t(i)] = HexFieldToLong(FieldAt(frame, 54 + 9 * i, 8));
    for (int i = 1; i <= kComTorqueCount; ++i)
        reply.torque[std::size_t(i)] = std::int16_t(HexFieldToLong(FieldAt(frame, 144 + 5 * i, 4)));
    return reply;
}

// Torque 0 and the hidden cell 20 get no entry, so 10 + 10 + 7 = 27 cells result.
std::vector<ReadComCell> ComTableReplyCells(const ComTableReply& reply) {
    std::vector<ReadComCell> cells;
    for (int i = 0; i < kComVelocityCount; ++i)
        cells.push_back({i, reply.velocity[std::size_t(i)]});
    for (int i = 0; i < kComAtcCount; ++i)
        cells.push_back({kFirstAtcCell + i, reply.atc[std::size_t(i)]});
    for (int i = 1; i <= kComTorqueCount; ++i)
        cells.push_back({kFirstTorqueCell + i, reply.torque[std::size_t(i)]});
    return cells;
}

} // namespace torvex106
