/*
 * Routes each request to the parts of a simulated second-generation drive and frames what they
 * return. answer() filters by address, replyTo() produces the undisturbed reply, and the fault
 * objects then alter it as the line would. Within replyTo() the handlers are tried in turn, and
 * the first that recognises the request ends the search. Console lines are passed along a similar
 * chain in command(), which changes the state that later replies show.
 */
#include "tools/drivesim/Gen2Drive.h"

#include "tools/drivesim/Gen2Fields.h"
#include "tools/drivesim/StateDump.h"

#include <QList>
#include <QStringList>

namespace drivesim {

Gen2Drive::Gen2Drive(int axis) : address_(AddressOf(axis)), parameters_(axis) {}

QByteArray Gen2Drive::AddressOf(int axis) {
    if (axis == 15) return "9A";
    // Axis 12 becomes "0C". Below, an axis outside the table is clamped to 0 or 9, which keeps the
    // address at two characters.
    if (axis >= 10 && axis <= 14) return "0" + QByteArray(1, char('A' + axis - 10));
    return "0" + QByteArray::number(qBound(0, axis, 9));
}

QByteArray Gen2Drive::reply(const QByteArray& text) const {
    return "\x02" + address_ + ";" + text + "\x03";
}

std::uint32_t Gen2Drive::statusWord() const {
    // The alarms are kept outside operations_, so their summary bit 23 is merged in here.
    return operations_.statusWord() | (alarms_.present() != 0 ? 1U << 23 : 0);
}

std::optional<QByteArray> Gen2Drive::answer(const QByteArray& request) {
    // A request is the axis address, ";", the command word and its ";"-separated arguments.
    if (request.size() < 3 || request[2] != ';') return std::nullopt;
    const QByteArray address = request.left(2);
    // A request to the common address is answered with this drive's own address in the frame.
    if (address != address_ && address != "99") return std::nullopt;
    auto frame = replyTo(request);
    // The value is pushed out of range first, so a line fault acts on the frame that already
    // carries it. A request without a reply skips both.
    if (frame) *frame = faults_.deliver(request.mid(3), outside_.deliver(request.mid(3), *frame));
    return frame;
}

std::optional<QByteArray> Gen2Drive::replyTo(const QByteArray& request) {
    // Tested before any handler, so a busy drive doesn't carry out the request either: "FLASH"
    // saves nothing.
    if (busy_) return reply("ERR");
    const QByteArray command = request.mid(3);
    // FLASH saves all the drive holds in RAM: its points here, its parameters (which answer it) next.
    if (command == "FLASH") points_.flash();
    if (auto points = points_.answer(command)) return reply(*points);
    // Returned as it is, because the parameter store has already put the frame and address around
    // its reply.
    if (auto parameterReply = parameters_.answer(address_, command)) return parameterReply;
    const QList<QByteArray> parts = request.mid(3).split(';');
    const QByteArray& word = parts[0];
    // Runs before the handlers that read operations_, so they see the advanced state. Point and
    // parameter requests have returned by now and don't advance it.
    operations_.advance();
    if (auto answer = operations_.answer(parts, points_, parameters_, alarms_))
        return answer->isEmpty() ? std::nullopt : std::optional(reply(*answer));
    if (auto answer = AnswerMonitorRequest(parts, operations_, alarms_)) return reply(*answer);

    if (word == "CND") {
        // Model, ROM version, input functions 1-5, seven unused fields, output functions 1-5.
        return reply("CND" + Fields({std::uint32_t(model_), std::uint32_t(romVersion_), 5, 6, 8, 9, 1, 0, 0,
                                     0, 0, 0, 0, 0, 1, 2, 3, 4, 5}));
    }
    if (word == "S")
        return reply("S" + Fields({statusWord(), 0, operations_.signalWord2(), operations_.signalWord3()}));
    if (word == "T") {
        const auto block = wave_.answer(parts);
        return block ? std::optional(reply(*block)) : std::nullopt;
    }
    return reply("ERR");
}

QByteArray Gen2Drive::fromAnotherAxis(const QByteArray& frame) const {
    // The frame is STX and the two address characters, then the reply.
    return QByteArray(frame).replace(1, 2, address_ == "01" ? "02" : "01");
}

bool Gen2Drive::dump(const QString& what) const {
    std::vector<std::int32_t> values;
    if (what == QLatin1String("parameters")) {
        for (int n = 0; n < Gen2ParameterStore::kCount; ++n)
            values.push_back(parameters_.value(n));
    } else if (what == QLatin1String("points")) {
        // The points are laid out one after another in a flat list, each with all its fields.
        for (int p = 0; p < Gen2PointStore::kPoints; ++p)
            values.insert(values.end(), points_.point(p).begin(), points_.point(p).end());
    } else {
        return false;
    }
    PrintDump(qPrintable(what), values);
    return true;
}

bool Gen2Drive::command(const QString& line) {
    if (line.startsWith(QLatin1String("dump "))) return dump(line.mid(5));
    // Each handler is offered the line until one returns true, so a word accepted here never
    // reaches the drive's own commands below.
    if (operations_.command(line) || AlarmConsoleCommand(line, alarms_, operations_) ||
        faults_.command(line) || outside_.command(line))
        return true;
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return true;
    const QString value = words.value(1);
    bool numeric = false;
    // Without a numeric argument, "rom" and "model" don't match below, and the line is finally
    // offered to wave_.
    const int number = value.toInt(&numeric);
    if (words[0] == QLatin1String("busy"))
        busy_ = value == QLatin1String("on");
    else if (words[0] == QLatin1String("rom") && numeric)
        romVersion_ = number;
    else if (words[0] == QLatin1String("model") && numeric)
        model_ = number;
    else if (wave_.command(line))
        return true;
    else
        return false;
    return true;
}

} // namespace drivesim
