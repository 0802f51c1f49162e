// Arbitrary bytes as the monitor windows meet them: a reply split into its fields and decoded as
// an alarm, monitor-value, I/O and monitor-item reply, shown as the raw-reply label shows it, and
// read as a typed number argument of the test operations.
#include "gen2/protocol/MonitorReplyTexts.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/protocol/TestOperations.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex2;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ReplyBuffer reply;
    reply.RxText = bytes;
    QByteArray name;
    ParseReply(reply, name);
    const auto& fields = reply.Fields;
    PresentAlarms(fields[0]);
    for (std::size_t k = 1; k <= kHistoryCount; ++k)
        DecodeHistoryEntry(fields[k]);
    DecodeMonitorValues(fields);
    DecodeIoWord(fields[0]);
    MonitorItemValueText(fields[0], fields[1]);
    MonitorRemainderText(fields[1]);
    ReadableReplyText(bytes);
    const QString typed = QString::fromLatin1(bytes);
    ZsetCommand(typed);
    EsetCommand(typed);
    PntCommand(typed);
    return 0;
}
