/*
 * Unpacks alarm, history and I/O words and whole replies into flags and display texts. The
 * functions share no state and need no order of calls. DecodeMonitorValues leaves its I/O word
 * undecoded, in the layout that DecodeIoWord splits.
 */
#include "gen2/protocol/MonitorReplyTexts.h"

#include "gen2/protocol/DriveReplies.h"
#include "platform/NumberText.h"

namespace torvex2 {

namespace {

QString Hex(std::int32_t value) {
    return platform::Hex32(value);
}

} // namespace

std::array<bool, kAlarmCount> PresentAlarms(std::int32_t alarmWord) {
    std::array<bool, kAlarmCount> present{};
    for (int i = 0; i < kAlarmCount; ++i)
        present[std::size_t(i)] = WordBit(alarmWord, i);
    return present;
}

HistoryEntry DecodeHistoryEntry(std::int32_t mask) {
    if (mask == 0) return {};
    for (int i = 0; i < kAlarmCount; ++i) {
        // Returning at the first set bit makes the lowest alarm win: mask 6 gives alarm 1.
        if (WordBit(mask, i)) return {HistoryEntry::Alarm, i};
    }
    return {HistoryEntry::Unknown, 0};
}

IoStates DecodeIoWord(std::int32_t word) {
    IoStates states;
    for (int i = 0; i < kIoTerminals; ++i) {
        states.inputs[std::size_t(i)] = WordBit(word, 16 + i);
        states.outputs[std::size_t(i)] = WordBit(word, i);
    }
    return states;
}

QString IoStateText(bool open) {
    return open ? QStringLiteral(": OPEN") : QStringLiteral(": CLOSE");
}

bool IoStateShownOpen(const QString& caption) {
    return caption == QLatin1String(": OPEN");
}

MonitorValuesTexts DecodeMonitorValues(std::span<const std::int32_t> fields) {
    // A field past the end of the span reads as 0 instead of being indexed.
    const auto field = [&](std::size_t n) { return n < fields.size() ? fields[n] : 0; };
    MonitorValuesTexts texts;
    for (std::size_t i = 0; i < 4; ++i) {
        texts.dump1[i] = Hex(field(i));
        texts.dump2[i] = Hex(field(i + 4));
    }
    // Labels do not follow field order: values 0 to 5 take fields 8 to 13, values 6 to 8 fields 16
    // to 18, and value 9 field 19.
    for (std::size_t i = 0; i <= 5; ++i)
        texts.values[i] = platform::DecimalText(field(i + 8));
    texts.values[9] = platform::DecimalText(field(19));
    for (std::size_t i = 6; i <= 8; ++i)
        texts.values[i] = Hex(field(i + 10));
    texts.ioWord = field(15);
    return texts;
}

QString MonitorItemValueText(std::int32_t item, std::int32_t value) {
    const bool stateWord = item == 14 || item == 16 || item == 17 || item == 18;
    return stateWord ? Hex(value) : QString::number(value);
}

QString MonitorRemainderText(std::int32_t value) {
    constexpr std::int32_t kTurn = 8000;
    const std::int32_t remainder = value % kTurn;
    // The % operator keeps the sign of the dividend, so -1 stays -1 and becomes 7999 here.
    return QString::number(remainder < 0 ? remainder + kTurn : remainder);
}

} // namespace torvex2
