#pragma once

// What the replies to the monitor windows' polls show, as plain values and texts: decoded here
// without any window so that every field a drive may send can be checked on its own.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace torvex2 {

inline constexpr int kAlarmCount = 15;  // alarm bits 0 to 14 of the alarm word
inline constexpr int kHistoryCount = 8; // history entries, newest first
inline constexpr int kIoTerminals = 5;  // inputs and outputs each

// Bit i set: alarm i is present.
std::array<bool, kAlarmCount> PresentAlarms(std::int32_t alarmWord);

// What one history entry shows.
struct HistoryEntry {
    enum Kind { Empty, Alarm, Unknown };
    Kind kind = Empty;
    int alarm = 0; // the lowest alarm bit set, for Kind Alarm
};
// 0 is an empty entry; otherwise the lowest of bits 0 to 14 names the alarm; a mask without any
// of them names no alarm this program knows, and the label keeps what it showed.
HistoryEntry DecodeHistoryEntry(std::int32_t mask);

// The I/O word: outputs 1 to 5 in bits 0 to 4, inputs 1 to 5 in bits 16 to 20. True is open.
struct IoStates {
    std::array<bool, kIoTerminals> inputs{};
    std::array<bool, kIoTerminals> outputs{};
};
IoStates DecodeIoWord(std::int32_t word);
// ": OPEN" or ": CLOSE".
QString IoStateText(bool open);
// Any caption but ": OPEN" counts as closed.
bool IoStateShownOpen(const QString& caption);

// The texts of a "VV" reply, by the label they go to.
struct MonitorValuesTexts {
    std::array<QString, 4> dump1;   // LblDmp1(0..3): memory at the first address
    std::array<QString, 4> dump2;   // LblDmp2(0..3): memory at the second address
    std::array<QString, 10> values; // LblDt(0..9): 0-5 and 9 decimal, 6-8 hexadecimal
    std::int32_t ioWord = 0;        // field 15, handled as an "IO" reply
};
// `fields` holds at least the 20 fields of the reply (missing ones read as 0 in the parser).
MonitorValuesTexts DecodeMonitorValues(std::span<const std::int32_t> fields);

// The monitor item's value: hexadecimal for the state words (items 0E, 10, 11, 12), else plain
// decimal.
QString MonitorItemValueText(std::int32_t item, std::int32_t value);
// The value modulo 8000, always 0 to 7999, as plain decimal.
QString MonitorRemainderText(std::int32_t value);

} // namespace torvex2
