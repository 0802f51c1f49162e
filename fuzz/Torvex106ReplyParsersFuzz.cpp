// Arbitrary bytes as the first-generation link meets them: collected into frames on both
// connections, each frame decoded as a monitor reply and its fields read as hexadecimal.
#include "gen1/protocol/HexField.h"
#include "gen1/protocol/MonitorReply.h"
#include "gen1/protocol/ReplyCollector.h"

#include <cstddef>
#include <cstdint>

namespace {
void DecodeFrame(const QString& frame) {
    using namespace torvex106;
    DecodeMonitorReply(frame);
    for (qsizetype start = 0; start < frame.size(); start += 7) {
        HexFieldToLong(QStringView(frame).mid(start, 9));
        HexFieldToLongUnsigned(QStringView(frame).mid(start, 9));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex106;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ReplyAssembly usb;
    for (char c : bytes)
        if (CollectUsbCharacter(usb, c)) DecodeFrame(std::exchange(usb.RxBuffer, QString()));
    ReplyAssembly rs232c;
    // The first byte chooses the chunk size, as the serial driver would deliver them.
    const qsizetype chunk = bytes.isEmpty() ? 1 : 1 + std::uint8_t(bytes[0]) % 64;
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        if (CollectRs232cBytes(rs232c, bytes.mid(at, chunk)))
            DecodeFrame(std::exchange(rs232c.RxBuffer, QString()));
    return 0;
}
