#include "gen1/protocol/MonitorReply.h"

#include "gen1/protocol/HexField.h"
#include "gen1/protocol/ModuleRecords.h"

namespace torvex106 {

namespace {

// A field at a 1-based text position of the frame.
QStringView Field(QStringView frame, int position, int digits) {
    return frame.mid(position - 1, digits);
}

constexpr int kReadFields = 72;   // text positions 4 to 75
constexpr int kUnreadFields = 19; // text positions 76 to 94

struct ValueField {
    int position;
    int digits;
    bool hundredths;
};

constexpr std::array<ValueField, 12> kValueFields{{{4, 8, false},
                                                   {12, 8, false},
                                                   {20, 8, false},
                                                   {28, 8, false},
                                                   {36, 4, false},
                                                   {40, 4, false},
                                                   {44, 4, true},
                                                   {48, 2, false},
                                                   {50, 2, false},
                                                   {52, 2, false},
                                                   {54, 4, true},
                                                   {58, 8, false}}};

} // namespace

QString HundredthsText(std::int32_t value) {
    // The shortest decimal of value / 100 ("12.3", "-0.05", "7"), written from the integer: it is
    // shown for every field of every poll, and a floating-point conversion costs ten times more.
    const std::int64_t magnitude = value < 0 ? -std::int64_t(value) : value;
    QString text = QString::number(magnitude / 100);
    if (const int hundredths = int(magnitude % 100)) {
        text += u'.';
        text += QChar(u'0' + hundredths / 10);
        if (hundredths % 10 != 0) text += QChar(u'0' + hundredths % 10);
    }
    return value < 0 ? u'-' + text : text;
}

std::optional<MonitorReply> DecodeMonitorReply(QStringView frame) {
    static const QString withoutTorquePeak =
        kReplyHeadLayout.toString() + QString(kReadFields, u'h') + QString(kUnreadFields, u'.');
    static const QString withTorquePeak = withoutTorquePeak + QStringLiteral("hhhh");
    const bool torquePeakSent = MatchesReplyLayout(frame, withTorquePeak);
    if (!torquePeakSent && !MatchesReplyLayout(frame, withoutTorquePeak)) return std::nullopt;
    MonitorReply reply;
    for (std::size_t i = 0; i < kValueFields.size(); ++i) {
        const ValueField& f = kValueFields[i];
        const std::int32_t value = HexFieldToLong(Field(frame, f.position, f.digits));
        reply.values[i] = f.hundredths ? HundredthsText(value) : QString::number(value);
    }
    reply.ioWord = std::int16_t(HexFieldToLong(Field(frame, 66, 4)));
    reply.statusWord = std::uint32_t(HexFieldToLongUnsigned(Field(frame, 70, 4)));
    reply.alarmCode = HexFieldToLong(Field(frame, 74, 2));
    if (torquePeakSent) reply.torquePeak = HundredthsText(HexFieldToLong(Field(frame, 95, 4)));
    return reply;
}

std::array<QString, 16> StatusCaptions(std::uint32_t statusWord) {
    std::array<QString, 16> captions;
    for (int i = 0; i < 16; ++i) {
        const bool set = (statusWord >> i) & 1u;
        if (i == 10)
            captions[i] = set ? QStringLiteral(": 1") : QStringLiteral(": 0");
        else
            captions[i] = set ? QStringLiteral(": ON") : QStringLiteral(": OFF");
    }
    return captions;
}

QString TerminalCaption(bool closed) {
    return closed ? QStringLiteral(": CLOSE") : QStringLiteral(": OPEN");
}

NextRequest ChooseNextRequest(int axis, bool rtMon, bool linked, int alarmCode,
                              const QString& pendingCommand) {
    NextRequest next;
    if (rtMon && !linked) {
        next.command = AxisDigit(axis) + QStringLiteral("PR77");
    } else if (alarmCode != 0) {
        next.alarmPending = true;
        next.command = AxisDigit(axis) + QStringLiteral("AD");
    } else {
        // Once the alarm has been reset, commands wait for their replies again.
        next.alarmPending = false;
        if (!pendingCommand.isEmpty()) {
            next.command = pendingCommand;
            next.pendingTaken = true;
        } else if (rtMon) {
            next.command = AxisDigit(axis) + QStringLiteral("ma");
        }
    }
    return next;
}

} // namespace torvex106
