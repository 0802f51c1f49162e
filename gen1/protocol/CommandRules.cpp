/*
 * Classifies command texts by their two-letter code and axis, frames them for the line and works
 * out how many timer ticks to wait for an answer. The functions keep no state between calls: the
 * classifying ones read the code through CodeOf, and the wait for the slowest driver adds up
 * TransmitTimeMs for both frames.
 */
#include "gen1/protocol/CommandRules.h"

#include "platform/NumberText.h"

#include <QByteArray>
#include <algorithm>

namespace torvex106 {

namespace {
bool StartsWithF(const QString& text) {
    return text.startsWith(u'f') || text.startsWith(u'F');
}

// A character's byte as QString::toLatin1 writes it: "?" for one beyond Latin-1.
char Latin1Byte(QChar c) {
    return c.unicode() > 0xFF ? '?' : char(c.unicode());
}
} // namespace

bool IsAllAxesCommand(const QString& text, int axis) {
    // A command leads with its axis as one hexadecimal digit, so a text starting with F goes to
    // axis 15 whatever `axis` says.
    return axis == kAllAxes || StartsWithF(text);
}

bool LocksInterface(const QString& text, int axis) {
    const QStringView code = CodeOf(text);
    const bool free = code == u"RT" || code == u"wm" || code == u"ma";
    return !(free || IsAllAxesCommand(text, axis));
}

bool AwaitsReply(const QString& text, int axis, bool alarmPending) {
    const QStringView code = CodeOf(text);
    if (IsAllAxesCommand(text, axis) || code == u"RT" || code == u"ma") return false;
    return !alarmPending;
}

bool IsQuietCode(QStringView code) {
    // Both bounds are strict: "ma" and "ta" are quiet, while upper-case codes and codes starting
    // with "a" or "z" are not.
    return !code.isEmpty() && code[0] > u'a' && code[0] < u'z';
}

QByteArray FrameRequest(const QString& text) {
    // Written into one allocation: every poll sends a frame.
    QByteArray frame;
    frame.reserve(text.size() + 2);
    frame += '\x02';
    for (QChar c : text)
        frame += Latin1Byte(c);
    frame += '\x04';
    return frame;
}

int TransmitTimeMs(int textLength, int baud) {
    if (baud <= 0) return 0;
    return int(platform::RoundHalfEven((textLength + 3) * 10000.0 / baud));
}

int RetryTickLimit(const QString& code, int intervalMs) {
    if (code != u"pa" && code != u"ta" && code != u"ca") return 1;
    return intervalMs > 0 ? int(platform::RoundHalfEven(2000.0 / intervalMs)) : 1;
}

int TicksToOutwaitSlowestDriver(int requestLength, int replyLength, int baud, int intervalMs) {
    const int ms =
        kLongestReplyWaitMs + TransmitTimeMs(requestLength, baud) + TransmitTimeMs(replyLength, baud);
    const int interval = std::max(intervalMs, 1);
    // Rounds up so that the ticks cover the whole wait: 1109 ms at 100 ms a tick gives 12, not 11.
    return (ms + interval - 1) / interval;
}

} // namespace torvex106
