#include "gen2/protocol/ReplyParsing.h"

#include "gen2/protocol/Framing.h"

#include <QString>
#include <algorithm>
#include <cctype>

namespace torvex2 {

namespace {

// The value of up to eight hexadecimal digits, which the caller has checked.
std::uint32_t HexDigitsValue(QByteArrayView digits) {
    std::uint32_t value = 0;
    for (char c : digits)
        value = value * 16 + std::uint32_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return value;
}

bool IsHexDigits(QByteArrayView text) {
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Eight hexadecimal digits; when the first four are zero the last four read as 0 to 65535.
std::int32_t EightDigitValue(QByteArrayView digits) {
    return std::int32_t(HexDigitsValue(digits));
}

// The field that starts at the 1-based `cursor`, up to the next ";" or control character; the
// cursor moves past that separator, and `moreFields` falls when it was a control character. The
// end of `text` counts as a terminator.
QByteArrayView NextField(const QByteArray& text, int& cursor, bool& moreFields) {
    // The cursor standing on the last character (the terminator) counts as the end.
    if (cursor >= text.size()) {
        moreFields = false;
        return {};
    }
    const qsizetype start = cursor - 1;
    qsizetype end = start;
    while (end < text.size() && text[end] != ';' && static_cast<unsigned char>(text[end]) >= 32)
        ++end;
    if (end == text.size() || text[end] != ';') moreFields = false;
    cursor = int(end) + 2;
    return QByteArrayView(text).sliced(start, end - start);
}
// The record, from the name on, ends at a control character other than the frame's last one.
bool RecordEndsBeforeTerminator(const QByteArray& text) {
    constexpr qsizetype kNameStart = 4;
    for (qsizetype i = kNameStart; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 32) return true;
    return false;
}
} // namespace

QByteArrayView GetNextField(const QByteArray& text, ReplyBuffer& reply) {
    return NextField(text, reply.Cursor, reply.MoreFields);
}

void ParseReply(ReplyBuffer& reply, QByteArray& exchangeName) {
    reply.Cursor = 5;
    reply.MoreFields = true;
    exchangeName = GetNextField(reply.RxText, reply).toByteArray();
    std::size_t count = 0;
    int malformed = 0;
    reply.EmptyLastField = false;
    reply.Malformed.clear();
    while (reply.MoreFields) {
        const QByteArrayView field = GetNextField(reply.RxText, reply);
        reply.EmptyLastField = field.isEmpty();
        const bool damaged = field.isEmpty() || field.size() > 8 || !IsHexDigits(field);
        reply.Malformed.push_back(damaged);
        if (damaged) ++malformed;
        if (count >= reply.Fields.size()) reply.Fields.resize(count + 1, 0);
        reply.Fields[count++] = ParseHexField(field);
    }
    // A record that ends before the frame's last character lost its terminator on the line and
    // runs into what came next: its last field may be cut short, however whole it reads.
    if (count > 0 && RecordEndsBeforeTerminator(reply.RxText)) {
        reply.EmptyLastField = false;
        if (!reply.Malformed.back()) {
            reply.Malformed.back() = true;
            ++malformed;
        }
    }
    reply.ReceivedFields = int(count);
    reply.MalformedFields = malformed;
    reply.FieldCount = exchangeName == "TBLR2" ? int(count) : 0;
}

std::optional<std::span<const std::int32_t>> WholeFields(const ReplyBuffer& reply) {
    int count = std::clamp(reply.ReceivedFields, 0, int(reply.Fields.size()));
    int damaged = reply.MalformedFields;
    if (count > 0 && reply.EmptyLastField) {
        --count;
        --damaged;
    }
    if (damaged != 0) return std::nullopt;
    return std::span(reply.Fields).first(std::size_t(count));
}

std::optional<std::span<const std::int32_t>> ReadFields(const ReplyBuffer& reply, std::span<const int> read) {
    const int count = std::clamp(reply.ReceivedFields, 0, int(reply.Fields.size()));
    const int judged = std::min(count, int(reply.Malformed.size()));
    for (int field : read)
        if (field >= judged || reply.Malformed[std::size_t(field)]) return std::nullopt;
    return std::span(reply.Fields).first(std::size_t(count));
}

QByteArrayView AxisCharacters(const QByteArray& frame) {
    if (frame.size() <= 1) return {};
    return QByteArrayView(frame).sliced(1, std::min<qsizetype>(2, frame.size() - 1));
}

QByteArray CommandWord(const QByteArray& frame) {
    int cursor = 5;
    bool moreFields = true;
    return NextField(frame, cursor, moreFields).toByteArray();
}

std::int32_t ParseHexField(QByteArrayView field) {
    if (field.isEmpty() || field.size() >= 9 || !IsHexDigits(field)) return 0;
    if (field.size() <= 4) return std::int16_t(std::uint16_t(HexDigitsValue(field)));
    return EightDigitValue(field);
}

std::int32_t SignedHexToLong(QStringView text) {
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u' ')) text = text.mid(1);
    if (text.size() > 8) text = text.right(8);
    const QByteArray digits = text.toLatin1();
    if (!IsHexDigits(digits)) return 0;
    return EightDigitValue(digits);
}

} // namespace torvex2
