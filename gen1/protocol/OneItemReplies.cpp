/*
 * Decodes the replies to one-item reads and to the driver-version query. Each frame is matched
 * against a full layout before a field is read, so a damaged or cut reply gives no value.
 */
#include "gen1/protocol/OneItemReplies.h"

#include "gen1/protocol/HexField.h"
#include "gen1/protocol/PointTableReplyFields.h"

#include <QString>
#include <limits>

namespace torvex106 {

namespace {
constexpr qsizetype kFirstField = 3; // 0-based: after the axis digit and the code
} // namespace

std::optional<std::int32_t> DecodeOneItemValue(QStringView frame, int digits) {
    // The layout also fixes the length, so the rest of the frame after the head is exactly
    // `digits` hexadecimal digits.
    if (!MatchesReplyLayout(frame, kReplyHeadLayout.toString() + QString(digits, u'h'))) return std::nullopt;
    const std::int32_t value = HexFieldToLong(frame.mid(kFirstField));
    return digits == 4 ? std::int16_t(value) : value;
}

std::optional<PointRow> DecodePointRead(QStringView frame) {
    const QString whole = kReplyHeadLayout.toString() + kPointRowLayout.toString();
    if (!MatchesReplyLayout(frame, whole) && !MatchesReplyLayout(frame, whole.chopped(1)))
        return std::nullopt;
    // The row decoder takes a 1-based text position, hence the added 1.
    return DecodePointRow(frame, kFirstField + 1);
}

std::optional<int> DecodeDriverVersion(QStringView frame) {
    const auto value = DecodeOneItemValue(frame, 8);
    // "0000006E" gives 110, version 1.10; "00008000" reads as 32768 and is refused.
    if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return *value;
}

} // namespace torvex106
