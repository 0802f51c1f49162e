#include "gen1/protocol/MonitorReply.h"

#include "gen1/protocol/HexField.h"
#include "gen1/protocol/ModuleRecords.h"

#include <charconv>

namespace torvex106 {

namespace {

// A field at a 1-based text position of the frame.
QStringView Field(QStringView frame, int position, int digits) {
    return frame.mid(position - 1, digits);
}

constexpr qsizetype kHeadLength = kReplyHeadLayout.size();
constexpr qsizetype kReadFields = 72;   // text positions 4 to 75
constexpr qsizetype kUnreadFields = 19; // text positions 76 to 94
constexpr qsizetype kWithoutTorquePeak = kHeadLength + kReadFields + kUnreadFields;
constexpr qsizetype kTorquePeakDigits = 4;

// Whether a frame of either length holds what its layout asks: the head, hexadecimal digits where
// fields are read (the torque peak's too, when sent) and no failed byte where they are not. Checked
// a stretch at a time rather than character by character against a layout text: every poll's
// reply comes through here.
bool IsWholeMonitorReply(QStringView frame) {
    return MatchesReplyLayout(frame.first(kHeadLength), kReplyHeadLayout) &&
           AllHexDigits(frame.sliced(kHeadLength, kReadFields)) &&
           !frame.sliced(kHeadLength + kReadFields, kUnreadFields).contains(QChar(0)) &&
           AllHexDigits(frame.sliced(kWithoutTorquePeak));
}

// The decimal text of a value, made a QString once: QString::number costs several times more, for
// every field of every poll.
QString IntegerText(std::int32_t value) {
    std::array<char, 12> digits; // "-2147483648"
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return QString::fromLatin1(digits.data(), end - digits.data());
}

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

// The command of `code` to `axis`, made in one allocation: one follows every poll.
QString CommandToAxis(int axis, QStringView code) {
    QString command;
    command.reserve(1 + code.size());
    command += AxisDigitCharacter(axis);
    command += code;
    return command;
}

} // namespace

QString HundredthsText(std::int32_t value) {
    // The shortest decimal of value / 100 ("12.3", "-0.05", "7"), written from the integer: it is
    // shown for every field of every poll, and a floating-point conversion costs ten times more.
    const std::int64_t magnitude = value < 0 ? -std::int64_t(value) : value;
    std::array<char, 13> text; // "-21474836.48"
    char* end = text.data();
    if (value < 0) *end++ = '-';
    end = std::to_chars(end, text.data() + text.size(), magnitude / 100).ptr;
    if (const int hundredths = int(magnitude % 100)) {
        *end++ = '.';
        *end++ = char('0' + hundredths / 10);
        if (hundredths % 10 != 0) *end++ = char('0' + hundredths % 10);
    }
    return QString::fromLatin1(text.data(), end - text.data());
}

std::optional<MonitorReply> DecodeMonitorReply(QStringView frame) {
    const bool torquePeakSent = frame.size() == kWithoutTorquePeak + kTorquePeakDigits;
    if (!torquePeakSent && frame.size() != kWithoutTorquePeak) return std::nullopt;
    if (!IsWholeMonitorReply(frame)) return std::nullopt;
    MonitorReply reply;
    for (std::size_t i = 0; i < kValueFields.size(); ++i) {
        const ValueField& f = kValueFields[i];
        const std::int32_t value = HexFieldToLong(Field(frame, f.position, f.digits));
        reply.values[i] = f.hundredths ? HundredthsText(value) : IntegerText(value);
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
        next.command = CommandToAxis(axis, u"PR77");
    } else if (alarmCode != 0) {
        next.alarmPending = true;
        next.command = CommandToAxis(axis, u"AD");
    } else {
        // Once the alarm has been reset, commands wait for their replies again.
        next.alarmPending = false;
        if (!pendingCommand.isEmpty()) {
            next.command = pendingCommand;
            next.pendingTaken = true;
        } else if (rtMon) {
            next.command = CommandToAxis(axis, u"ma");
        }
    }
    return next;
}

} // namespace torvex106
