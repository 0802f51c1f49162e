// Arbitrary bytes as the link meets them: a collected reply split into its name and fields, the
// command word of a frame, single fields and parameter texts, and typed values clamped to ranges.
// A reply judged whole decodes exactly: every field it counts is 1 to 8 hexadecimal digits between
// separators, read as that field alone reads, and a point reply carries exactly its 13 words.
#include "gen2/protocol/InputHelpers.h"
#include "gen2/protocol/PointReply.h"
#include "gen2/protocol/ReplyParsing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The fields after the name as the bytes hold them: from position 5 on, up to the first control
// character or the end, split at ";".
QList<QByteArray> FieldTexts(const QByteArray& bytes) {
    QByteArray record = bytes.mid(4);
    for (qsizetype i = 0; i < record.size(); ++i)
        if (static_cast<unsigned char>(record[i]) < 32) {
            record.truncate(i);
            break;
        }
    QList<QByteArray> parts = record.split(';');
    parts.removeFirst(); // the name
    return parts;
}

// Only replies as the collectors hand them over: ending in their terminator.
void CheckWholeReply(const torvex2::ReplyBuffer& reply, const QByteArray& bytes) {
    if (bytes.isEmpty() || (bytes.back() != '\x03' && bytes.back() != '\x04')) return;
    const auto whole = torvex2::WholeFields(reply);
    if (!whole) return;
    QList<QByteArray> texts = FieldTexts(bytes);
    if (!texts.isEmpty() && texts.back().isEmpty()) texts.removeLast(); // ";" before the terminator
    if (std::size_t(texts.size()) != whole->size()) std::abort();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray& text = texts[i];
        if (text.isEmpty() || text.size() > 8) std::abort();
        for (char c : text)
            if (!IsHexDigit(c)) std::abort();
        if ((*whole)[std::size_t(i)] != torvex2::ParseHexField(text)) std::abort();
    }
    const auto point = torvex2::DecodePointReply(reply);
    if (point.has_value() != (whole->size() == std::size_t(torvex2::kWordsPerPoint))) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex2;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ReplyBuffer reply;
    reply.RxText = bytes;
    QByteArray name;
    ParseReply(reply, name);
    CheckWholeReply(reply, bytes);
    CommandWord(bytes);
    ParseHexField(bytes);
    const QString text = QString::fromLatin1(bytes);
    SignedHexToLong(text);
    ClampDecimalText(text, text);
    ClampHexText(text, QStringLiteral("-99999999/99999999"));
    ClampToRange(1.0, text);
    return 0;
}
