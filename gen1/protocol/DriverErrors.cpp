/*
 * Builds the message shown when a driver refuses a command. The kind character selects the main
 * text; for kind 3 the last command and the status word are also matched to find a likely reason.
 * Wording comes from the caller's `text` function, so this code deals only in string-table
 * numbers.
 */
#include "gen1/protocol/DriverErrors.h"

#include <QStringList>

namespace torvex106 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

constexpr std::uint32_t kServoOn = 1u << 0;
constexpr std::uint32_t kAlarm = 1u << 1;
constexpr std::uint32_t kEmergencyStop = 1u << 2;
constexpr std::uint32_t kPointMove = 1u << 13;
constexpr std::uint32_t kZeroReturnFinished = 1u << 15;

// The text number of the reason, or 0 when none applies.
int ReasonTextNumber(const QString& code, std::uint32_t status) {
    static const QStringList motionCodes{"ON", "OF", "ZO", "ZF", "VO", "VF", "PJ",
                                         "NJ", "JF", "S0", "S1", "S2", "S3"};
    if (code == u"SO") {
        // The alarm is tested first, so with both bits set the alarm text is the one given.
        if (status & kAlarm) return 1816;
        if (status & kEmergencyStop) return 1812;
        return 0;
    }
    if (motionCodes.contains(code)) {
        // Servo off outranks a running move. For "JF", status 0x2001 (bits 0 and 13) gives 1814,
        // and 0x2000 gives 1813.
        if (!(status & kServoOn)) return 1813;
        if (status & kPointMove) return 1814;
        return 0;
    }
    if (code == u"TP") return (status & kZeroReturnFinished) ? 0 : 1815;
    if (code == u"RT") return (status & kServoOn) ? 1817 : 0;
    return 0;
}

} // namespace

QString ExecutionFailureReason(const RefusalCircumstances& at, const std::function<QString(int)>& text) {
    if (!at.linked || !at.rtMon) return {};
    // Skips the axis digit in front of the code; a command too short to hold a code matches no
    // case and yields 0.
    const int reason = ReasonTextNumber(at.lastCommand.mid(1, 2), at.statusWord);
    return reason != 0 ? kCrLf + kCrLf + text(reason) : QString();
}

QString DriverErrorText(const QString& kind, const RefusalCircumstances& at,
                        const std::function<QString(int)>& text) {
    QString message = text(1799) + QLatin1Char(' ') + kind + QLatin1Char(':') + kCrLf;
    if (kind == u"0") return message + text(1800);
    if (kind == u"1") return message + text(1801);
    if (kind == u"2") return message + text(1802) + kCrLf + kCrLf + text(1811);
    if (kind == u"3") return message + text(1803) + ExecutionFailureReason(at, text);
    // An empty or unknown kind ends here, with the heading line alone.
    return message;
}

} // namespace torvex106
