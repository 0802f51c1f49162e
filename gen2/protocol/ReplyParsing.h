#pragma once

#include "gen2/protocol/ModuleRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>

namespace torvex2 {

// The next field of `text` from reply.Cursor on, up to a ";" or a control character; clears
// reply.MoreFields when the field ended the record. The field is a view of `text`.
QByteArrayView GetNextField(const QByteArray& text, ReplyBuffer& reply);
QByteArrayView GetNextField(QByteArray&& text, ReplyBuffer& reply) = delete;

// Splits reply.RxText into the exchange name and the data fields. A record that ends at a control
// character before the frame's terminator lost that terminator on the line: its last field counts
// as damaged.
void ParseReply(ReplyBuffer& reply, QByteArray& exchangeName);

// The data fields of the last parsed reply when every one of them is 1 to 8 hexadecimal digits, a
// ";" just before the terminator (an empty last field) not counted; nothing when any field is
// damaged. Decoders take their exact field count from here.
std::optional<std::span<const std::int32_t>> WholeFields(const ReplyBuffer& reply);

// The data fields of the last parsed reply when each field at the indices `read` came and is 1 to
// 8 hexadecimal digits; nothing when one of them is damaged or the reply ended before it. The
// fields no decoder reads are not looked at: a drive may send anything there.
std::optional<std::span<const std::int32_t>> ReadFields(const ReplyBuffer& reply, std::span<const int> read);

// The two axis characters of a request or reply frame (after its STX), a view of `frame`.
QByteArrayView AxisCharacters(const QByteArray& frame);
QByteArrayView AxisCharacters(QByteArray&& frame) = delete;

// The command word of a request frame (after STX, two address characters and ";").
QByteArray CommandWord(const QByteArray& frame);

// A reply field: 1-4 digits signed 16-bit; 5-8 digits signed 32-bit, except that a value that
// fits in four digits reads 0-65535; empty, longer or non-hexadecimal fields read 0.
std::int32_t ParseHexField(QByteArrayView field);

// A hexadecimal parameter text: one leading "-" or blank is dropped (without negating), the last
// eight digits count, and a value that fits in four digits reads 0-65535. Non-hexadecimal
// characters make the text read 0.
std::int32_t SignedHexToLong(QStringView text);

} // namespace torvex2
