// Arbitrary bytes as the first-generation link meets them: collected into frames on both
// connections, each frame decoded as a monitor reply, as every table, capture, one-item and version
// reply, and its fields read as hexadecimal. A reply judged whole is one that decodes exactly:
// written again from what was decoded, it gives back every character that is read.
#include "gen1/link/ParameterReplies.h"
#include "gen1/protocol/HexField.h"
#include "gen1/protocol/MonitorReply.h"
#include "gen1/protocol/OneItemReplies.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "gen1/protocol/ReplyCollector.h"
#include "gen1/protocol/WaveAlarmDecoders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace torvex106;

// Upper-case hexadecimal in exactly `digits` characters (two's complement for negative values).
QString Hex(std::int64_t value, int digits) {
    const auto bits = std::uint64_t(value) & ((std::uint64_t(1) << (4 * digits)) - 1);
    return QString::number(bits, 16).toUpper().rightJustified(digits, u'0');
}

// The frame with the letters a-f in upper case, as the decoders read hexadecimal digits in either
// case; every other character stays as it is and where it is (a whole-text upper case would turn
// some characters into two and shift every later position).
QString FoldHexLetters(QString frame) {
    for (QChar& c : frame)
        if (c >= u'a' && c <= u'f') c = QChar(c.unicode() - u'a' + u'A');
    return frame;
}

// Whether the decoded fields, written again, are the frame's characters at their places (the case
// of hexadecimal letters aside); what is not read is not compared: a ';' in `text` stands for a
// separator, which may be any character.
class ExactCheck {
public:
    explicit ExactCheck(const QString& frame) : frame_(FoldHexLetters(frame)) {}
    void expect(int at, const QString& text) {
        if (at + text.size() > frame_.size()) std::abort();
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] != u';' && frame_[at + i] != text[i]) std::abort();
    }

private:
    QString frame_;
};

QString PointRowText(const PointRow& r) {
    return Hex(r.Mode, 4) + u';' + Hex(r.Position, 8) + u';' + Hex(r.Velocity, 1) + u';' +
           Hex(r.AccConst, 1) + u';' + Hex(r.WaitTime, 4);
}

void CheckTableAndCaptureReplies(const QString& frame) {
    ExactCheck exact(frame);
    if (const auto values = DecodeAllParameters(frame)) {
        if (frame.size() != kAllParametersReplyLength) std::abort();
        for (int i = 0; i < kParameterCount; ++i)
            exact.expect(3 + 9 * i, Hex((*values)[std::size_t(i)], 8) + u';');
    }
    if (const auto rows = DecodeAllPoints(frame)) {
        if (frame.size() != kAllPointsReplyLength) std::abort();
        for (int p = 0; p < kPointCount; ++p) {
            const PointRow& r = (*rows)[std::size_t(p)];
            exact.expect(3 + kPointRowReplyLength * p, PointRowText(r) + u';');
        }
    }
    if (const auto com = DecodeAllComTable(frame)) {
        if (frame.size() != kAllComTableReplyLength) std::abort();
        for (int i = 0; i < kComVelocityCount; ++i)
            exact.expect(3 + 5 * i, Hex(com->velocity[std::size_t(i)], 4) + u';');
        for (int i = 0; i < kComAtcCount; ++i)
            exact.expect(53 + 9 * i, Hex(com->atc[std::size_t(i)], 8) + u';');
        for (int i = 1; i <= kComTorqueCount; ++i)
            exact.expect(143 + 5 * i, Hex(com->torque[std::size_t(i)], 4) + u';');
    }
    if (const auto wave = DecodeWaveData(frame)) {
        if (frame.size() != kWaveDataTextLength) std::abort();
        for (int i = 0; i < WaveMonCapture::kSamples; ++i)
            exact.expect(3 + 12 * i, Hex(wave->samples[std::size_t(i)][0], 4) +
                                         Hex(wave->samples[std::size_t(i)][1], 4) +
                                         QString::number(wave->logic[std::size_t(i)]));
    }
    if (const auto alarms = DecodeAlarmData(frame)) {
        QString text = Hex(alarms->presentBits, 2);
        for (int digit : alarms->history)
            text += u';' + QString::number(digit);
        exact.expect(3, text);
        if (frame.size() != 3 + text.size()) std::abort();
    }
}

void CheckOneItemReplies(const QString& frame) {
    ExactCheck exact(frame);
    for (int digits : {4, 8})
        if (const auto value = DecodeOneItemValue(frame, digits)) {
            if (frame.size() != 3 + digits) std::abort();
            exact.expect(3, Hex(*value, digits));
        }
    if (const auto row = DecodePointRead(frame)) {
        if (frame.size() != 3 + kPointRowReplyLength && frame.size() != 2 + kPointRowReplyLength)
            std::abort();
        exact.expect(3, PointRowText(*row));
    }
    if (const auto version = DecodeDriverVersion(frame)) {
        if (*version < -32768 || *version > 32767) std::abort();
        exact.expect(3, Hex(*version, 8));
    }
}

void DecodeFrame(const QString& frame) {
    // A monitor reply is 98 characters, or 94 from a driver that sends no torque peak.
    if (DecodeMonitorReply(frame) && frame.size() != 98 && frame.size() != 94) std::abort();
    CheckTableAndCaptureReplies(frame);
    CheckOneItemReplies(frame);
    for (qsizetype start = 0; start < frame.size(); start += 7) {
        HexFieldToLong(QStringView(frame).mid(start, 9));
        HexFieldToLongUnsigned(QStringView(frame).mid(start, 9));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ReplyAssembly usb;
    for (QByteArrayView rest(bytes); !rest.isEmpty();) {
        const UsbCollected collected = CollectUsbCharacters(usb, rest);
        rest = rest.sliced(collected.taken);
        if (collected.complete) DecodeFrame(std::exchange(usb.RxBuffer, QString()));
    }
    ReplyAssembly rs232c;
    // The first byte chooses the chunk size, as the serial driver would deliver them.
    const qsizetype chunk = bytes.isEmpty() ? 1 : 1 + std::uint8_t(bytes[0]) % 64;
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        if (CollectRs232cBytes(rs232c, bytes.mid(at, chunk)))
            DecodeFrame(std::exchange(rs232c.RxBuffer, QString()));
    // The whole input as one frame text: the seeds hold whole replies that mutations damage.
    CheckTableAndCaptureReplies(QString::fromLatin1(bytes));
    CheckOneItemReplies(QString::fromLatin1(bytes));
    return 0;
}
