// Arbitrary bytes as the link meets them: a collected reply split into its name and fields, the
// command word of a frame, single fields and parameter texts, and typed values clamped to ranges.
// A reply judged whole decodes exactly: every field it counts is 1 to 8 hexadecimal digits between
// separators, read as that field alone reads, a point reply carries exactly its 13 words, and the
// identification, status, alarm, I/O, monitor-value and monitor-item decoders take a reply exactly
// when the fields they read came whole, whatever the others hold, and read those fields.
#include "gen2/protocol/InputHelpers.h"
#include "gen2/protocol/PointReply.h"
#include "gen2/protocol/PollReplies.h"
#include "gen2/protocol/ReplyParsing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <span>

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The fields after the name as the bytes hold them: from position 5 on, up to the first control
// character or the end, split at ";". A record that ends before the last byte lost its terminator:
// its last field may be cut short and counts as damaged (empty).
QList<QByteArray> FieldTexts(const QByteArray& bytes) {
    QByteArray record = bytes.mid(4);
    bool cut = false;
    for (qsizetype i = 0; i < record.size(); ++i)
        if (static_cast<unsigned char>(record[i]) < 32) {
            cut = i + 1 < record.size();
            record.truncate(i);
            break;
        }
    QList<QByteArray> parts = record.split(';');
    parts.removeFirst(); // the name
    if (cut && !parts.isEmpty()) parts.back().clear();
    return parts;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

bool IsFieldText(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 8) return false;
    for (char c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

// Every field at `read` came and is 1 to 8 hexadecimal digits.
bool FieldsReadCame(const QList<QByteArray>& texts, std::initializer_list<int> read) {
    for (int field : read)
        if (field >= texts.size() || !IsFieldText(texts[field])) return false;
    return true;
}

// Each decoder takes a reply exactly when the fields it reads came whole, whatever the others
// hold, and reads those fields as they read alone.
void CheckPollReplies(const torvex2::ReplyBuffer& reply, const QList<QByteArray>& texts) {
    using namespace torvex2;
    const auto field = [&](int n) { return ParseHexField(texts[n]); };
    const auto condition = DecodeConditionReply(reply);
    Require(condition.has_value() == FieldsReadCame(texts, {0, 1, 2, 3, 4, 5, 6, 14, 15, 16, 17, 18}));
    if (condition) Require(condition->romVersion == field(1) && condition->outputs[4] == field(18));
    const auto status = DecodeStatusReply(reply);
    Require(status.has_value() == FieldsReadCame(texts, {0, 2, 3}));
    if (status) Require(status->statusWord == field(0) && status->signalWord3 == field(3));
    const auto alarm = DecodeAlarmReply(reply);
    Require(alarm.has_value() == FieldsReadCame(texts, {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    if (alarm) Require(alarm->history[7] == field(8));
    const auto io = DecodeIoReply(reply);
    Require(io.has_value() == FieldsReadCame(texts, {0}));
    if (io) Require(*io == field(0));
    const auto values = DecodeMonitorValuesReply(reply);
    Require(values.has_value() ==
            FieldsReadCame(texts, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19}));
    if (values) Require((*values)[15] == field(15));
    const auto item = DecodeMonitorItemReply(reply);
    Require(item.has_value() == FieldsReadCame(texts, {0, 1}));
    if (item) Require(item->value == field(1));
}

// Only replies as the collectors hand them over: ending in their terminator.
void CheckWholeReply(const torvex2::ReplyBuffer& reply, const QByteArray& bytes) {
    if (bytes.isEmpty() || (bytes.back() != '\x03' && bytes.back() != '\x04')) return;
    CheckPollReplies(reply, FieldTexts(bytes));
    const auto whole = torvex2::WholeFields(reply);
    if (!whole) return;
    QList<QByteArray> texts = FieldTexts(bytes);
    if (!texts.isEmpty() && texts.back().isEmpty()) texts.removeLast(); // ";" before the terminator
    if (std::size_t(texts.size()) != whole->size()) std::abort();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray& text = texts[i];
        if (!IsFieldText(text)) std::abort();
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
