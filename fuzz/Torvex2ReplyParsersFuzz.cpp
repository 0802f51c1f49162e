// Arbitrary bytes as the link meets them: a collected reply split into its name and fields, the
// command word of a frame, single fields and parameter texts, and typed values clamped to ranges.
#include "gen2/protocol/InputHelpers.h"
#include "gen2/protocol/ReplyParsing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex2;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ReplyBuffer reply;
    reply.RxText = bytes;
    QByteArray name;
    ParseReply(reply, name);
    CommandWord(bytes);
    ParseHexField(bytes);
    const QString text = QString::fromLatin1(bytes);
    SignedHexToLong(text);
    ClampDecimalText(text, text);
    ClampHexText(text, QStringLiteral("-99999999/99999999"));
    ClampToRange(1.0, text);
    return 0;
}
