/*
 * Turns the motion state and the alarms into the replies to monitor polls, and carries out the
 * resets that belong to them. AnswerMonitorRequest() reads the axis through operations and the
 * alarm bits through Gen2Alarms, which the caller owns. AlarmConsoleCommand() is the way alarms
 * enter from the console: it records one and stops the axis, and the next poll shows both.
 */
#include "tools/drivesim/Gen2Monitors.h"

#include "tools/drivesim/Gen2Fields.h"

#include <QStringList>
#include <cmath>

namespace drivesim {

namespace {

constexpr int kMildAlarmsFrom = 5;
// Valid item numbers run from 0 to 16.
constexpr std::int32_t kMonitorItems = 17;

// A missing, empty or overlong argument yields nothing, so callers can ask for position n without
// checking how many fields arrived.
std::optional<std::uint32_t> HexArgument(const QList<QByteArray>& request, qsizetype n) {
    if (request.size() <= n || request[n].isEmpty() || request[n].size() > 8) return std::nullopt;
    bool ok = false;
    const auto value = std::uint32_t(request[n].toULongLong(&ok, 16));
    return ok ? std::optional(value) : std::nullopt;
}

std::uint32_t Word(double value) {
    // Rounds and goes through the signed type first, since converting a negative double straight
    // to unsigned is undefined. A value of -2.5 becomes -3 and is sent as "FFFFFFFD".
    return std::uint32_t(std::int32_t(std::lround(value)));
}

// Outputs 1-5 in bits 0-4, inputs 1-5 in bits 16-20, for the terminal functions the drive
// reports: inputs SVON, ARST, POT, NOT, EMC; outputs RDY, INP, ALM, P0OUT, P1OUT.
std::uint32_t IoWord(const Gen2TestOperations& operations, const Gen2Alarms& alarms) {
    const Gen2Axis& axis = operations.axis();
    const bool alarm = alarms.present() != 0;
    std::uint32_t word = 0;
    if (operations.servoOn()) word |= 1U << 16;
    if (operations.emergencyStop()) word |= 1U << 20;
    if (!alarm && !operations.emergencyStop()) word |= 1U << 0;
    // In position requires both that the axis stands still and that no target is left to reach.
    if (!axis.moving() && !axis.target) word |= 1U << 1;
    if (alarm) word |= 1U << 2;
    // The two low bits of the point number go to bits 3 and 4. Point 6 leaves 2, which sets bit 4
    // only.
    word |= std::uint32_t(axis.currentPoint & 0x3) << 3;
    return word;
}

// Two memory rows of four words: the first page mirrors the live values, the rest is a pattern
// that tells one address from another.
QByteArray MemoryWords(std::uint32_t address, const Gen2TestOperations& operations) {
    const Gen2Axis& axis = operations.axis();
    if (address == 0xFFFF0000U) {
        return Fields({operations.statusWord(), std::uint32_t(axis.presentPulses()), Word(axis.speed),
                       Word(axis.torque)});
    }
    QByteArray out;
    // The multiplication repeats the low half of the address in the high half. From address 0x10
    // the words are 100010, 140014, 180018 and 1C001C.
    for (std::uint32_t i = 0; i < 4; ++i)
        out += Fields({(address + 4 * i) * 0x00010001U});
    return out;
}

std::int32_t MonitorItem(std::int32_t item, const Gen2TestOperations& operations) {
    const Gen2Axis& axis = operations.axis();
    switch (item) {
    case 0:
        return axis.presentPulses();
    case 1:
        return axis.commandPulses();
    case 2:
        return axis.deviation;
    case 3:
        // The distance still to go, with its sign, or 0 when the axis has no target.
        return axis.target ? std::int32_t(std::lround(*axis.target - axis.position)) : 0;
    case 4:
        return std::int32_t(std::lround(axis.speed));
    case 5:
        return std::int32_t(std::lround(axis.speed));
    case 6:
        return std::int32_t(std::lround(axis.torque));
    case 7:
        return axis.lastMove;
    case 9:
        return std::int32_t(std::lround(axis.torquePeak));
    case 10:
        return axis.currentPoint;
    case 14:
        return std::int32_t(operations.signalWord3());
    case 16:
        return std::int32_t(operations.statusWord());
    // Items 8, 11, 12, 13 and 15 are accepted but have no live value here.
    default:
        return 0;
    }
}

} // namespace

void Gen2Alarms::raise(int alarm) {
    // The alarm must be 1 to 15, as the console command ensures. Alarm 3 sets bit 2, the value 4.
    const std::uint32_t bit = 1U << (alarm - 1);
    present_ |= bit;
    // Shifts the history by one place and drops the oldest entry. The ranges overlap, so the copy
    // has to start at the end; a forward copy would spread the first entry over the rest. An alarm
    // that is already present still gets a new entry.
    std::copy_backward(history_.begin(), history_.end() - 1, history_.end());
    history_[0] = bit;
}

void Gen2Alarms::resetMild() {
    // The mask is 0xF and keeps alarms 1 to 4. With alarms 3 and 6 present, 0x24 becomes 0x04.
    present_ &= (1U << (kMildAlarmsFrom - 1)) - 1;
}

std::optional<QByteArray> AnswerMonitorRequest(const QList<QByteArray>& request,
                                               Gen2TestOperations& operations, Gen2Alarms& alarms) {
    const QByteArray& word = request[0];
    const Gen2Axis& axis = operations.axis();
    if (word == "ALM") {
        const auto& history = alarms.history();
        // The present alarms come first, then the eight history entries, so the reply has nine
        // fields even when no alarm was ever raised.
        QByteArray fields = Fields({alarms.present()});
        for (std::uint32_t entry : history)
            fields += Fields({entry});
        return "ALM" + fields;
    }
    if (word == "ARST") {
        alarms.resetMild();
        return word;
    }
    if (word == "HCL") {
        // Alarms that are present stay so; only the record of past ones goes.
        alarms.clearHistory();
        return word;
    }
    if (word == "TRST") {
        operations.resetTorquePeak();
        return word;
    }
    if (word == "IO") return "IO" + Fields({IoWord(operations, alarms)});
    if (word == "VV") {
        const auto first = HexArgument(request, 1), second = HexArgument(request, 2);
        if (!first || !second) return "ERR";
        // Phases U and V and the thermistor: the currents follow the torque.
        const std::uint32_t current = Word(std::abs(axis.torque) * 4);
        // The two phase currents move in opposite directions around 0x200. A torque of -50 gives
        // 200, so they read 0x2C8 and 0x138.
        return "VV" + MemoryWords(*first, operations) + MemoryWords(*second, operations) +
               Fields({Word(axis.speed), Word(axis.torque), Word(axis.torquePeak),
                       std::uint32_t(axis.presentPulses()), std::uint32_t(axis.commandPulses()),
                       std::uint32_t(axis.deviation), 0, IoWord(operations, alarms), 0x200 + current,
                       0x200 - current, 0x3A8, std::uint32_t(axis.currentPoint)});
    }
    if (word == "MON") {
        const auto item = HexArgument(request, 1);
        // Eight digits can give a negative number once cast, such as "FFFFFFFF" for -1, so both
        // ends are tested.
        if (!item || std::int32_t(*item) < 0 || std::int32_t(*item) >= kMonitorItems) return "ERR";
        return "MON" + Fields({*item, std::uint32_t(MonitorItem(std::int32_t(*item), operations))});
    }
    return std::nullopt;
}

bool AlarmConsoleCommand(const QString& line, Gen2Alarms& alarms, Gen2TestOperations& operations) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2 || words[0] != QLatin1String("alarm")) return false;
    bool numeric = false;
    const int alarm = words[1].toInt(&numeric);
    if (!numeric || alarm < 0 || alarm > 15) return false;
    // Unlike the "ARST" request, this also clears alarms 1 to 4. The history is kept.
    if (alarm == 0) {
        alarms.resetAll();
    } else {
        alarms.raise(alarm);
        operations.stopForAlarm();
    }
    return true;
}

} // namespace drivesim
